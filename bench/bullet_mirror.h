#pragma once
// The engine's physics stepped beside a plain Bullet world holding the same bodies, in the same
// run. The mirror copies every body of the engine's dynamics world into its own
// btDiscreteDynamicsWorld (the same shapes, masses, inertia, transforms, velocities, sleeping
// states, filters, gravity and damping) and keeps it in step with the engine's bodies before
// every fixed step: bodies that came or went, and bodies the engine moved, woke or put to sleep
// are copied again, outside the timing. Then both step the same fixed step, the order swapped
// every step so neither always runs on the other's warm cache.
//
// What is compared: the raw side is one `stepSimulation` of the fixed step and nothing else;
// the engine's side is PhysicsWorld::step, the physics share of the frame: building pending
// bodies, pushing moved Transforms into Bullet, the same `stepSimulation`, writing awake bodies
// back into their Transforms, and reading the contacts into enter/exit callbacks (the
// behaviours' callback code included). Behaviours' updates, queries and rendering are outside
// both.
#include "bench/play_measures.h"
#include "runtime/physics/physics_world.h"
#include "runtime/scene/world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sh::bench {

class BulletMirror {
public:
    struct Totals {
        double engineUs = 0, rawUs = 0;
        std::vector<double> engineSteps, rawSteps;
        long steps = 0;
        double ratio() const { return rawUs > 0 ? engineUs / rawUs : 0; }
    };

    // Takes over the world's physics stage: from here on every fixed step is timed both ways.
    explicit BulletMirror(World& world) : world_(world), engine_(world.module<PhysicsWorld>()) {
        raw_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
        raw_->setForceUpdateAllAabbs(false);
        engineStep_ = std::move(world.stages.physicsStep);
        world.stages.physicsStep.clear();
        world.stages.physicsStep.push_back([this] { step(); });
    }
    ~BulletMirror() {
        world_.stages.physicsStep = std::move(engineStep_);
        // Every pair in one pass, then the bodies from the front of Bullet's own lists, so a
        // hundred thousand leave without each searching the rest.
        struct Every final : btOverlapCallback {
            bool processOverlap(btBroadphasePair&) override { return true; }
        } every;
        raw_->getPairCache()->processAllOverlappingPairs(&every, &dispatcher_);
        auto& moving = raw_->getNonStaticRigidBodies();
        while (moving.size() > 0) raw_->removeRigidBody(moving[0]);
        btCollisionObjectArray& all = raw_->getCollisionObjectArray();
        while (all.size() > 0) raw_->removeCollisionObject(all[all.size() - 1]);
    }
    BulletMirror(const BulletMirror&) = delete;
    BulletMirror& operator=(const BulletMirror&) = delete;

    // Timing on or off (set-up frames run both worlds untimed).
    bool timing = true;
    Totals totals;
    std::size_t rawBodies() const { return copies_.size(); }
    std::size_t peakBodies() const { return peak_; }
    // Manifolds holding points in the raw world: the pairs at rest in contact.
    std::size_t touchingPairs() const {
        std::size_t n = 0;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i)
            if (dispatcher_.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++n;
        return n;
    }

private:
    struct Copy {
        std::unique_ptr<btRigidBody> body;
        const btCollisionShape* shape;
        btTransform pose;
        int activation;
        int flags;
        unsigned seen;
    };

    static btTransform moved(const btRigidBody& b) { return b.getWorldTransform(); }

    static bool same(const btTransform& a, const btTransform& b) {
        return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
               a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
    }

    void copyState(const btRigidBody& from, btRigidBody& to) {
        to.setCollisionFlags(from.getCollisionFlags());
        to.setWorldTransform(from.getWorldTransform());
        to.setInterpolationWorldTransform(from.getInterpolationWorldTransform());
        to.setLinearVelocity(from.getLinearVelocity());
        to.setAngularVelocity(from.getAngularVelocity());
        to.setInterpolationLinearVelocity(from.getInterpolationLinearVelocity());
        to.setInterpolationAngularVelocity(from.getInterpolationAngularVelocity());
        to.setDamping(from.getLinearDamping(), from.getAngularDamping());
        to.setSleepingThresholds(from.getLinearSleepingThreshold(), from.getAngularSleepingThreshold());
        to.setFriction(from.getFriction());
        to.setRollingFriction(from.getRollingFriction());
        to.setRestitution(from.getRestitution());
        to.setCcdMotionThreshold(from.getCcdMotionThreshold());
        to.setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
        to.setDeactivationTime(from.getDeactivationTime());
        to.forceActivationState(from.getActivationState());
        to.setGravity(from.getGravity());
        if (!to.isStaticOrKinematicObject()) raw_->updateSingleAabb(&to);
    }

    void add(btRigidBody& from) {
        btScalar inverse = from.getInvMass();
        btVector3 invInertia = from.getInvInertiaDiagLocal();
        auto invert = [](btScalar v) { return v > 0 ? 1 / v : btScalar(0); };
        btRigidBody::btRigidBodyConstructionInfo info(
            invert(inverse), nullptr, const_cast<btCollisionShape*>(from.getCollisionShape()),
            btVector3(invert(invInertia.x()), invert(invInertia.y()), invert(invInertia.z())));
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setCollisionFlags(from.getCollisionFlags());
        const btBroadphaseProxy* proxy = from.getBroadphaseHandle();
        raw_->addRigidBody(copy.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
        copyState(from, *copy);
        raw_->updateSingleAabb(copy.get());
        copies_[&from] = Copy{std::move(copy),           from.getCollisionShape(), from.getWorldTransform(),
                              from.getActivationState(), from.getCollisionFlags(), generation_};
    }

    // Bodies that came or went, and any the engine moved, woke, put to sleep or re-flagged.
    void sync() {
        ++generation_;
        raw_->setGravity(engine_.dynamics().getGravity());
        const btCollisionObjectArray& objects = engine_.dynamics().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            auto* from = btRigidBody::upcast(objects[i]);
            if (!from) continue;
            auto it = copies_.find(from);
            if (it != copies_.end() && it->second.shape != from->getCollisionShape()) {
                raw_->removeRigidBody(it->second.body.get());
                copies_.erase(it);
                it = copies_.end();
            }
            if (it == copies_.end()) {
                add(*from);
                continue;
            }
            Copy& c = it->second;
            c.seen = generation_;
            if (same(c.pose, from->getWorldTransform()) && c.activation == from->getActivationState() &&
                c.flags == from->getCollisionFlags())
                continue;
            copyState(*from, *c.body);
            c.pose = from->getWorldTransform();
            c.activation = from->getActivationState();
            c.flags = from->getCollisionFlags();
        }
        for (auto it = copies_.begin(); it != copies_.end();) {
            if (it->second.seen != generation_) {
                raw_->removeRigidBody(it->second.body.get());
                it = copies_.erase(it);
            } else {
                ++it;
            }
        }
        peak_ = std::max(peak_, copies_.size());
    }

    void step() {
        const float dt = static_cast<float>(world_.clock.fixedDeltaTime);
        // The engine builds what is pending at the start of its step; do it first here so both
        // step the same bodies (the engine's own flush inside the step then finds nothing).
        engine_.flush();
        sync();
        auto runRaw = [&] {
            const double t0 = threadCpuMicroseconds();
            raw_->stepSimulation(dt, 0, dt);
            return threadCpuMicroseconds() - t0;
        };
        auto runEngine = [&] {
            const double t0 = threadCpuMicroseconds();
            for (auto& f : engineStep_) f();
            return threadCpuMicroseconds() - t0;
        };
        double raw = 0, engine = 0;
        if (totals.steps % 2 == 0) {
            raw = runRaw();
            engine = runEngine();
        } else {
            engine = runEngine();
            raw = runRaw();
        }
        ++totals.steps;
        if (!timing) return;
        totals.rawUs += raw;
        totals.engineUs += engine;
        totals.rawSteps.push_back(raw);
        totals.engineSteps.push_back(engine);
    }

    World& world_;
    PhysicsWorld& engine_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> raw_;
    std::vector<std::function<void()>> engineStep_;
    std::unordered_map<const btRigidBody*, Copy> copies_;
    unsigned generation_ = 0;
    std::size_t peak_ = 0;
};

} // namespace sh::bench
