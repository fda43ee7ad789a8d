#pragma once
// Bullet's collision and dynamics worlds with what the engine needs on top of them: bodies leave in batches
// (Bullet's own removal looks at every pair in the world and every moving body for each body
// it takes out, so a scene of many bodies torn down body by body costs their square), and the
// contacts a step begins are heard as they begin.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <vector>

namespace sh {

// Bullet's hashed pair cache, told when a leaving body's pairs are gone already so it need not
// search them all again.
class PairCache final : public btHashedOverlappingPairCache {
public:
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    bool pairsCleared = false;
};

// Bullet's two-tree broadphase. Bodies that stop moving go over to the tree of resting ones in
// one batch, inserted one by one in the order they were last touched; a row of props all
// coming to rest together in creation order makes that tree a chain, and the move costs the
// square of their number. The batch is shuffled first (the same way every run).
class Broadphase final : public btDbvtBroadphase {
public:
    explicit Broadphase(btOverlappingPairCache* pairs) : btDbvtBroadphase(pairs) {}
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

private:
    std::vector<btDbvtProxy*> batch_;
};

class Dynamics final : public btDiscreteDynamicsWorld {
public:
    Dynamics(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, PairCache& pairs, btConstraintSolver* solver,
             btCollisionConfiguration* configuration);

    // Takes all of `bodies` out of the world: one pass over the pairs and one over the moving
    // bodies, however many leave.
    void removeBodies(const std::vector<btRigidBody*>& bodies);

    // Called once per step after the predictive contacts of fast bodies are made and before the
    // narrow phase, with the velocities still those the bodies brought into the step.
    std::function<void(const btAlignedObjectArray<btPersistentManifold*>& predictive)> beforeNarrowPhase;

protected:
    void performDiscreteCollisionDetection() override;

private:
    PairCache& pairs_;
};

} // namespace sh
