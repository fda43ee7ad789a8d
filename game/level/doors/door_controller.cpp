#include "game/level/doors/door_controller.h"

#include "platform/physics.h"

#include <cmath>
#include <sstream>

namespace sh {

namespace {

constexpr float widestSwing = 90;    // degrees from the rest position
constexpr float impactLockOut = 1;   // seconds
constexpr float hardlyMoving = 0.1f; // band of the impact speed, either side of 0
constexpr float leanSwing = 3, pushSwing = 0.5f;
constexpr float leanReturn = 5, pushReturn = 3;

std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

float degreesBetween(const Quaternion& a, const Quaternion& b) {
    float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2 * std::acos(d));
}

// Close enough to count as the same pose: a rotation read back through a parent is rarely
// bit-identical to the one that was set.
bool samePose(const Quaternion& a, const Quaternion& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-7f; }

} // namespace

void DoorController::awake() {
    initialRotation = startRotation = transform().rotation();
    // Until the first impact any swing must lead nowhere but the rest position.
    clampedRotation = initialRotation;
}

void DoorController::onCollisionEnter(const Collision& collision) {
    // A static collider (a wall, a fixed prop) has no body and no speed of its own.
    float otherSpeed = collision.rigidbody ? glm::length(collision.rigidbody->velocity()) : 0;
    float relativeSpeed = glm::length(collision.relativeVelocity);
    Log::info("---------------");
    Log::info("1--> " + number(relativeSpeed));
    Log::info("2--> " + number(otherSpeed));
    Log::info("3-->" + number(relativeSpeed - otherSpeed));

    if (crashInterval > 0 || !collision.gameObject || !collision.gameObject->compareTag("Player")) return;
    if (collision.contacts.empty()) return;

    // The door turns on its upright hinge: only the level part of the push says which way.
    Vector3 away = -collision.contacts.front().normal;
    away.y = 0;
    if (glm::length(away) < 1e-4f) return;
    Quaternion target = glm::quatLookAtLH(glm::normalize(away), worldUp);

    float angle = degreesBetween(initialRotation, target);
    clampedRotation = angle > widestSwing ? glm::slerp(initialRotation, target, widestSwing / angle) : target;
    crashInterval = impactLockOut;

    float d = relativeSpeed - otherSpeed;
    isStaticCollision = -hardlyMoving < d && d < hardlyMoving;
    duration = isStaticCollision ? leanSwing : pushSwing;
    isCollision = true;
}

void DoorController::update() {
    float dt = Time::deltaTime();
    if (crashInterval > 0) crashInterval -= dt;
    if (isCollision) {
        elapsedTime = 0;
        startRotation = transform().rotation();
        isCollision = false;
        return;
    }
    if (elapsedTime < duration) {
        transform().setRotation(glm::slerp(startRotation, clampedRotation, elapsedTime / duration));
        elapsedTime += dt;
        // Land on the target: stopping one frame short would leave the door a hair off its rest
        // and set off another swing back, and another, for ever.
        if (elapsedTime >= duration) transform().setRotation(clampedRotation);
        return;
    }
    if (samePose(transform().rotation(), initialRotation)) return;
    clampedRotation = initialRotation;
    duration = isStaticCollision ? leanReturn : pushReturn;
    isCollision = true;
}

void DoorController::reflect(Reflection<DoorController>&) {}
SH_REFLECT(DoorController);

} // namespace sh
