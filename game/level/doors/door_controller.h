#pragma once
// An impact door: the player's body pushes it open, away from where it was touched and never
// more than 90 degrees from where it rests, and as soon as that swing ends it swings back.
//
// A walking player is a character controller, which stops a skin's width short of what it
// walks into and so never starts a collision with the leaf. The door therefore wakes with a
// trigger a little thicker than its leaf's box and reads a controller arriving in it as a push:
// at the controller's own velocity, on the face of the leaf the controller stands before.
#include "platform/engine.h"

namespace sh {

class DoorController final : public Behaviour {
public:
    void awake() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;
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
