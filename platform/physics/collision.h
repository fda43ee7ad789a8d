#pragma once
// What collision callbacks and queries hand to game code. The pointers are valid during the
// callback or right after the query; keep a Ref<> to hold on to anything longer.
#include "platform/math.h"

#include <vector>

namespace sh {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point{0};
    Vector3 normal{0};    // points from the other collider towards this one
    float separation = 0; // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Seen from the receiving side: everything named here is the other party's.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr; // null when the other collider is static
    // Velocity of this body relative to the other, as it was just before the step that
    // brought them together (the impact speed, not what is left after the bounce).
    Vector3 relativeVelocity{0};
    std::vector<ContactPoint> contacts; // empty on exit
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr; // the collider's object
    Rigidbody* rigidbody = nullptr;   // the body the collider belongs to, or null
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
};

} // namespace sh
