#include "game/level/doors/door_controller.h"

#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace sh {

namespace {

constexpr float widestSwing = 90;    // degrees from the rest position
constexpr float impactLockOut = 1;   // seconds
constexpr float hardlyMoving = 0.1f; // band of the impact speed, either side of 0
constexpr float leanSwing = 3, pushSwing = 0.5f;
constexpr float leanReturn = 5, pushReturn = 3;
// How far in front of each face of the leaf a walking player is felt: more than any
// controller's skin width, less than a stride.
constexpr float controllerReach = 0.1f;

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

// The leaf's thin horizontal axis in its box's own frame.
Vector3 thinAxis(const BoxCollider& leaf) {
    return leaf.size().x <= leaf.size().z ? Vector3(1, 0, 0) : Vector3(0, 0, 1);
}

BoxCollider* solidBox(const GameObject& o) {
    for (BoxCollider* b : o.getComponents<BoxCollider>())
        if (!b->isTrigger()) return b;
    return nullptr;
}

} // namespace

void DoorController::awake() {
    initialRotation = startRotation = transform().rotation();
    // Until the first impact any swing must lead nowhere but the rest position.
    clampedRotation = initialRotation;

    BoxCollider* leaf = solidBox(gameObject());
    if (!leaf) return;
    // A copy of a live door already carries its reach.
    for (BoxCollider* b : gameObject().getComponents<BoxCollider>())
        if (b->isTrigger()) return;
    auto* reach = gameObject().addComponent<BoxCollider>();
    reach->setTrigger(true);
    reach->setCenter(leaf->center());
    // Short of the floor and the lintel, so it only ever overlaps what stands before the leaf.
    Vector3 size = leaf->size() + thinAxis(*leaf) * (2 * controllerReach);
    size.y = std::max(size.y - 2 * controllerReach, size.y * 0.5f);
    reach->setSize(size);
}

void DoorController::onTriggerEnter(Collider& other) {
    auto* walker = componentAs<CharacterController>(&other);
    BoxCollider* leaf = solidBox(gameObject());
    if (!walker || !leaf) return;
    // The face the walker stands before: the contact normal points from it into the door.
    const Transform& t = transform();
    Vector3 face = t.rotation() * thinAxis(*leaf);
    Vector3 leafCentre = t.transformPoint(leaf->center());
    const Transform& w = walker->transform();
    Vector3 walkerCentre = w.position() + w.rotation() * walker->center();
    Vector3 normal = glm::dot(walkerCentre - leafCentre, face) > 0 ? -face : face;

    Collision c;
    c.collider = walker;
    c.gameObject = &walker->gameObject();
    c.rigidbody = walker->attachedRigidbody();
    c.relativeVelocity = -walker->velocity(); // the door itself stands still
    c.contacts.push_back({walkerCentre + normal * walker->radius(), normal, 0, leaf, walker});
    onCollisionEnter(c);
}

void DoorController::onCollisionEnter(const Collision& collision) {
    // A static collider (a wall, a fixed prop) has no body and no speed of its own.
    float otherSpeed = collision.rigidbody ? glm::length(collision.rigidbody->velocity()) : 0;
    float relativeSpeed = glm::length(collision.relativeVelocity);
    Log::debug("---------------");
    Log::debug("1--> " + number(relativeSpeed));
    Log::debug("2--> " + number(otherSpeed));
    Log::debug("3-->" + number(relativeSpeed - otherSpeed));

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
