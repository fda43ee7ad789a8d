/*
 * Passes settings, velocities, forces and sleep calls between a Rigidbody component and the Bullet
 * body the physics world keeps for it. Most setters store the value in the component and then tell
 * the world; the velocity setters also write to the body itself. Velocity getters prefer the live
 * body and fall back on the stored value. Forces, torques, waking and sleeping act on the body
 * alone, so without a dynamic body they do nothing and are not remembered.
 */
#include "platform/physics/rigidbody.h"

#include "runtime/physics/bullet_math.h"
#include "runtime/physics/physics_world.h"

#include <algorithm>

namespace sh {

namespace {

// Null when there is no world or the world has no body for this component, so callers must test
// the result.
btRigidBody* simulated(const Rigidbody& r) {
    PhysicsWorld* w = PhysicsWorld::existing();
    return w ? w->bodyFor(r) : nullptr;
}

void changed(Rigidbody& r) {
    if (PhysicsWorld* w = PhysicsWorld::existing()) w->rigidbodyChanged(r);
}

// Takes null as well, so one test covers both a missing body and one that forces cannot move.
bool movable(const btRigidBody* o) { return o && !o->isStaticOrKinematicObject(); }

// Force and torque modes reduce to "force over the step" or "impulse now", by mass or not.
btVector3 scaled(const btVector3& v, ForceMode mode, btScalar mass) {
    // Bullet divides by mass when it applies a force, so the mass-free modes multiply by it first:
    // a velocity change of 3 on a 2 kg body becomes an impulse of 6, and 6 / 2 gives 3 again.
    return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? v * mass : v;
}
bool instant(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }

} // namespace

void Rigidbody::reflect(Reflection<Rigidbody>& r) {
    r.field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("collisionDetection", &Rigidbody::collisionDetection_)
        .method("WakeUp", &Rigidbody::wakeUp)
        .method("Sleep", &Rigidbody::sleep);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current("Rigidbody")) w->rigidbodyEnabled(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::existing()) w->rigidbodyDisabled(*this);
}

void Rigidbody::setMass(float kilograms) {
    // Bullet takes zero mass to mean a static body, so the floor keeps setMass(0) from asking for
    // one.
    mass_ = std::max(kilograms, 1e-4f);
    changed(*this);
}
void Rigidbody::setDrag(float d) {
    drag_ = std::max(d, 0.0f);
    changed(*this);
}
void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    changed(*this);
}
void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    changed(*this);
}
void Rigidbody::setKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    changed(*this);
}
void Rigidbody::setCollisionDetection(CollisionDetectionMode mode) {
    collisionDetection_ = mode;
    changed(*this);
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* o = simulated(*this);
    return o ? toVec(o->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    // Stored even when there is no body, so that velocity() has an answer until one exists.
    velocity_ = v;
    if (btRigidBody* o = simulated(*this); movable(o)) {
        o->setLinearVelocity(toBt(v));
        // Bullet does not wake a sleeping body when its velocity is written; activating it also
        // restarts its count of still time.
        o->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* o = simulated(*this);
    return o ? toVec(o->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (btRigidBody* o = simulated(*this); movable(o)) {
        o->setAngularVelocity(toBt(w));
        o->activate(true);
    }
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
    btRigidBody* o = simulated(*this);
    if (!movable(o)) return;
    btVector3 f = scaled(toBt(force), mode, mass_);
    if (instant(mode))
        o->applyCentralImpulse(f);
    else
        o->applyCentralForce(f);
    o->activate(true);
}

void Rigidbody::addRelativeForce(const Vector3& force, ForceMode mode) {
    addForce(transform().rotation() * force, mode);
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* o = simulated(*this);
    if (!movable(o)) return;
    // scaled() won't do here: resistance to turning differs by axis, so it takes a matrix and not
    // the mass.
    btVector3 t = toBt(torque);
    // Mass-free modes mean an angular acceleration: scale by the inertia the body has now.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
        t = o->getInvInertiaTensorWorld().inverse() * t;
    if (instant(mode))
        o->applyTorqueImpulse(t);
    else
        o->applyTorque(t);
    o->activate(true);
}

void Rigidbody::addRelativeTorque(const Vector3& torque, ForceMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* o = simulated(*this);
    if (!movable(o)) return;
    btVector3 f = scaled(toBt(force), mode, mass_);
    // Bullet wants the arm from the centre of mass, in world axes. A force of (0, 10, 0) applied 1
    // m along x gives a torque of (0, 0, 10); through the centre the arm is zero and nothing
    // turns.
    btVector3 arm = toBt(position) - o->getCenterOfMassPosition();
    if (instant(mode))
        o->applyImpulse(f, arm);
    else
        o->applyForce(f, arm);
    o->activate(true);
}

void Rigidbody::setStillBeforeSleep(float seconds) {
    // Read by the world after each step; nothing to rebuild.
    stillBeforeSleep_ = std::max(seconds, 0.0f);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* o = simulated(*this);
    return movable(o) && o->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (btRigidBody* o = simulated(*this); movable(o)) o->activate(true);
}

void Rigidbody::sleep() {
    btRigidBody* o = simulated(*this);
    if (!movable(o)) return;
    // Sleeping does not clear velocities, so without this the body would move off at its old speed
    // when woken.
    o->setLinearVelocity(btVector3(0, 0, 0));
    o->setAngularVelocity(btVector3(0, 0, 0));
    o->setActivationState(ISLAND_SLEEPING);
}

SH_REFLECT(Rigidbody);

} // namespace sh
