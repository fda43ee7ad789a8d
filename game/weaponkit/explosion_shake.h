#pragma once
// The jolt a blast gives the view of a player near it: the main camera's object turns a little
// this way and that every frame, less and less, and is put back as it was at the end.
#include "platform/engine.h"

namespace sh {

class ExplosionShake final : public Behaviour {
public:
    float amplitude = 0; // degrees at the start
    float duration = 0.5f;

    // Shakes the main camera for a blast of `radius` at `centre`: hard close by, fading to
    // nothing at three times the radius. A shake already running takes the stronger of the two.
    static void nearBlast(const Vector3& centre, float radius);

    void update() override;
    void onDisable() override;

private:
    void restart(float degrees);
    bool started_ = false;
    Quaternion rest_{1, 0, 0, 0};
    float age_ = 0;
};

} // namespace sh
