#pragma once
// A simulated body. Its object's Transform follows the simulation after every fixed step;
// every collider on the object and on its descendants (down to the next Rigidbody) forms
// its shape. A kinematic body is moved by its Transform and pushes dynamic ones.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/math.h"

#include <array>
#include <span>

namespace sh {

enum class ForceMode {
    Force,          // newtons, spread over the step: mass matters
    Acceleration,   // m/s², spread over the step: mass ignored
    Impulse,        // N·s, at once: mass matters
    VelocityChange, // m/s, at once: mass ignored
};

// Continuous: swept against the world every step, for small fast bodies (chunks, spent
// cases) that would otherwise pass through thin walls between two steps.
enum class CollisionDetectionMode { Discrete, Continuous };

inline std::span<const EnumEntry> enumEntries(ForceMode*) {
    static constexpr std::array<EnumEntry, 4> names{
        {{"Force", 0}, {"Acceleration", 1}, {"Impulse", 2}, {"VelocityChange", 3}}};
    return names;
}
inline std::span<const EnumEntry> enumEntries(CollisionDetectionMode*) {
    static constexpr std::array<EnumEntry, 2> names{{{"Discrete", 0}, {"Continuous", 1}}};
    return names;
}

class Rigidbody final : public Component {
public:
    float mass() const { return mass_; }
    void setMass(float kilograms); // > 0
    // Linear and angular damping per second: velocity shrinks by 1 / (1 + drag * dt) each step.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    CollisionDetectionMode collisionDetection() const { return collisionDetection_; }
    void setCollisionDetection(CollisionDetectionMode mode);

    // World space. Setting them wakes the body.
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const; // radians per second
    void setAngularVelocity(const Vector3& w);

    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    // A resting body falls asleep and costs nearly nothing until something touches it. It
    // must lie still (slower than 0.8 m/s and turning slower than a radian a second) this
    // long first; the whole time again if it moves. Loose pieces that
    // nothing stands on can drop off sooner than furniture a player may be leaning on: a body
    // given less than the usual time sleeps that soon only when it truly rests (slower than
    // 5 cm/s and 0.1 rad/s, its weight over what it touches), and not at all while it tips or
    // rocks with nothing under its middle.
    static constexpr float defaultStillBeforeSleep = 2; // seconds
    float stillBeforeSleep() const { return stillBeforeSleep_; }
    void setStillBeforeSleep(float seconds); // at least one step's worth
    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflection<Rigidbody>& r);

private:
    friend struct PhysicsAccess;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    float stillBeforeSleep_ = defaultStillBeforeSleep;
    // Held while the body is not in a simulation (not yet enabled), applied when it joins.
    Vector3 velocity_{0};
    Vector3 angularVelocity_{0};
};

} // namespace sh
