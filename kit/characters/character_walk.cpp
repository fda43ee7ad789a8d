/*
 * Every way of walking ends in step(), which adds gravity to the flat velocity, moves the capsule
 * and records whether it was blocked. toward() limits the speed near the target and hands over to
 * along(), which turns and steps; wander() alternates pauses with calls to toward(). Fall speed
 * and stroll state persist between calls, so each character needs its own instance and one
 * movement call a frame.
 */
#include "kit/characters/character_walk.h"

#include "platform/physics/queries.h"

#include <algorithm>
#include <cmath>

namespace sh {
namespace {

constexpr float arrivedWithin = 0.3f;
constexpr float strollGiveUpSeconds = 8;

Vector3 flat(const Vector3& v) { return {v.x, 0, v.z}; }

} // namespace

void CharacterWalk::step(CharacterController& capsule, const Vector3& flatVelocity) {
    const float dt = Time::deltaTime();
    // With no time passed there is nothing to move, and the blocked flag keeps its last value.
    if (dt <= 0) return;
    // Pressed lightly to the floor while standing, so walking down a step keeps contact.
    if (capsule.isGrounded() && fallSpeed_ < 0) fallSpeed_ = -0.5f;
    fallSpeed_ += Physics::gravity().y * dt;
    const CollisionFlags flags = capsule.move(flatVelocity * dt + Vector3(0, fallSpeed_ * dt, 0));
    if (any(flags & CollisionFlags::Below)) fallSpeed_ = std::min(fallSpeed_, 0.0f);
    if (any(flags & CollisionFlags::Above)) fallSpeed_ = std::min(fallSpeed_, 0.0f);
    // Touching a wall is not enough: sliding along it at half the wanted speed or more still
    // counts as walking. At a wanted 3.5 m/s, blocked means moving slower than 1.75 m/s.
    blocked_ = any(flags & CollisionFlags::Sides) &&
               glm::length(capsule.velocity() * Vector3(1, 0, 1)) < 0.5f * glm::length(flatVelocity);
}

void CharacterWalk::turnTowards(Transform& t, const Vector3& flatDirection) {
    if (glm::length(flatDirection) < 1e-4f) return;
    const Vector3 f = t.forward();
    const float current = std::atan2(f.x, f.z);
    const float wanted = std::atan2(flatDirection.x, flatDirection.z);
    // remainder() picks the shorter way round: facing 170 degrees and wanting -170, the raw
    // difference of -340 becomes 20.
    float delta = std::remainder(wanted - current, 2 * glm::pi<float>());
    // At 360 degrees per second and a 0.02 s frame, the turn is at most 7.2 degrees.
    const float most = glm::radians(turnSpeed) * Time::deltaTime();
    delta = std::clamp(delta, -most, most);
    t.setRotation(glm::angleAxis(current + delta, worldUp));
}

float CharacterWalk::toward(CharacterController& capsule, const Vector3& target, float speed) {
    const Vector3 to = flat(target - capsule.transform().position());
    const float left = glm::length(to);
    if (left < 1e-3f) {
        stand(capsule, target);
        return left;
    }
    // Never overshoot: the last step lands on the target.
    const float dt = std::max(Time::deltaTime(), 1e-6f);
    // With 0.05 m left and a 0.02 s frame the cap is 2.5 m/s, whatever higher speed was asked.
    along(capsule, to, std::min(speed, left / dt));
    return left;
}

void CharacterWalk::along(CharacterController& capsule, const Vector3& direction, float speed) {
    const Vector3 d = flat(direction);
    const float l = glm::length(d);
    if (l < 1e-4f) {
        step(capsule, Vector3(0));
        return;
    }
    turnTowards(capsule.transform(), d);
    step(capsule, d / l * speed);
}

void CharacterWalk::stand(CharacterController& capsule, const Vector3& lookAt) {
    turnTowards(capsule.transform(), flat(lookAt - capsule.transform().position()));
    step(capsule, Vector3(0));
    // Standing on purpose is never reported as being blocked, even with a wall at the side.
    blocked_ = false;
}

void CharacterWalk::wander(CharacterController& capsule, const Vector3& home, float radius, float speed) {
    if (!hasStroll_) {
        pause_ -= Time::deltaTime();
        step(capsule, Vector3(0));
        if (pause_ > 0 || radius <= 0) return;
        const float angle = Random::range(0.0f, 2 * glm::pi<float>());
        // The square root spreads the points evenly over the disc; without it they would crowd
        // round home. A draw of 0.25 gives half the radius.
        const float distance = radius * std::sqrt(Random::value());
        strollTo_ = home + Vector3(std::sin(angle), 0, std::cos(angle)) * distance;
        hasStroll_ = true;
        strollTime_ = 0;
        return;
    }
    strollTime_ += Time::deltaTime();
    const float left = toward(capsule, strollTo_, speed);
    // A wall or another body in the way ends the stroll early rather than pushing on at it.
    if (left < arrivedWithin || blocked_ || strollTime_ > strollGiveUpSeconds) {
        hasStroll_ = false;
        pause_ = Random::range(0.5f, 2.0f);
    }
}

} // namespace sh
