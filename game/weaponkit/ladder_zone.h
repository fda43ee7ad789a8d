#pragma once
// A ladder: a trigger collider on this object marks the walker inside it as climbing. The
// ladder runs along this object's up axis through `footPoint`, and a climber faces along its
// forward axis. Every frame it hands the walker the point on that line level with the
// walker's feet, so the pull only ever draws the climber onto the rungs, never up or down.
#include "game/weaponkit/playercontroller.h"
#include "platform/engine.h"

#include <vector>

namespace sh {

class LadderZone final : public Behaviour {
public:
    Vector3 footPoint{0}; // a point of the climbing line, in this object's local space

    // Where the climber's feet are drawn to when they stand at `feet`.
    Vector3 pullPoint(const Vector3& feet) const;

    static void reflect(Reflection<LadderZone>& r);
    void update() override;
    void onDisable() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void hold(playercontroller& walker) const;
    std::vector<Ref<playercontroller>> inside_;
};

} // namespace sh
