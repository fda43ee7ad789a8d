#pragma once
// An impact door: the player's body pushes it open, away from where it was touched and never
// more than 90 degrees from where it rests, and as soon as that swing ends it swings back.
#include "platform/engine.h"

namespace sh {

class DoorController final : public Behaviour {
public:
    void awake() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    static void reflect(Reflection<DoorController>& r);

private:
    Quaternion initialRotation{1, 0, 0, 0};
    bool isCollision = false;
    bool isStaticCollision = false;
    Quaternion clampedRotation{1, 0, 0, 0};
    float duration = 0.5f;
    float elapsedTime = 0;
    float crashInterval = 0;
    Quaternion startRotation{1, 0, 0, 0};
};

} // namespace sh
