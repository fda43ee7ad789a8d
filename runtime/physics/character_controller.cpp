/*
 * Moves a character's capsule through the physics world and keeps what came of it. The motion goes
 * to a CharacterMotor built for that one call, which returns the new centre and the collision
 * flags; the transform, velocity and grounded state are then set from them. The grounded state
 * goes into the next move, so each result depends on the one before. The setters keep the height
 * at no less than twice the radius before they report the new shape.
 */
#include "platform/physics/character_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "runtime/physics/bullet_math.h"
#include "runtime/physics/character_motor.h"
#include "runtime/physics/physics_world.h"

#include <algorithm>

namespace sh {

CollisionFlags CharacterController::move(const Vector3& motion) {
    PhysicsWorld* w = PhysicsWorld::current("CharacterController::move");
    PhysicsBody* body = w && isActiveAndEnabled() ? w->holderOf(*this) : nullptr;
    if (!body || !body->object) return CollisionFlags::None;
    Transform& t = transform();
    // Game code may have moved us since the last move or step.
    w->placeController(*body);
    Vector3 offset = t.rotation() * center_;
    // The motor works on the capsule's centre, so the turned offset is added here and taken off
    // again before the transform is set.
    Vector3 start = t.position() + offset;
    auto* capsule = static_cast<const btConvexShape*>(body->object->getCollisionShape());
    CharacterMotor motor(w->dynamics(), *body->object, *capsule, w->layers().mask(gameObject().layer()), *this);
    Vector3 end = motor.move(start, motion, grounded_, flags_);
    t.setPosition(end - offset);
    w->placeController(*body);
    float dt = Time::deltaTime();
    // Taken from the path really covered, not the motion asked for: 0.1 units in 0.02 s reads as
    // 5, and pushing straight into a wall reads as about zero.
    velocity_ = dt > 0 ? (end - start) / dt : Vector3(0);
    grounded_ = any(flags_ & CollisionFlags::Below);
    return flags_;
}

void CharacterController::setHeight(float h) {
    height_ = std::max(h, 2 * radius_);
    shapeChanged();
}

void CharacterController::setRadius(float r) {
    radius_ = std::max(r, 0.001f);
    height_ = std::max(height_, 2 * radius_);
    shapeChanged();
}

void CharacterController::setCenter(const Vector3& c) {
    center_ = c;
    shapeChanged();
}

void CharacterController::reflect(Reflection<CharacterController>& r) {
    r.field("height", &CharacterController::height_)
        .field("radius", &CharacterController::radius_)
        .field("center", &CharacterController::center_)
        .field("stepOffset", &CharacterController::stepOffset_)
        .field("slopeLimit", &CharacterController::slopeLimit_)
        .field("skinWidth", &CharacterController::skinWidth_);
}

SH_REFLECT(CharacterController);

} // namespace sh
