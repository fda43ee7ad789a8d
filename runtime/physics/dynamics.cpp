/*
 * Takes bodies out of Bullet's world in batches, reorders the broadphase's batch of proxies that
 * have stopped moving, and runs a hook ahead of collision detection. removeBodies marks the
 * leaving bodies, drops their pairs in one pass, then raises pairsCleared so the PairCache
 * overrides skip their own search while Bullet removes each object. That needs the PairCache given
 * to Dynamics to be the one its broadphase uses.
 */
#include "runtime/physics/dynamics.h"

#include <algorithm>
#include <random>

namespace sh {

namespace {

// Bodies being taken out carry this in their third user index for the length of the removal.
constexpr int leavingMark = 0x5e11;

bool leaving(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex3() == leavingMark;
}

// Returning true tells Bullet to remove the pair from the cache.
struct LeavingPairs final : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override { return leaving(pair.m_pProxy0) || leaving(pair.m_pProxy1); }
};

} // namespace

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!pairsCleared) btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!pairsCleared) btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Small batches stay as they are: a shuffle buys nothing below a few hundred.
    constexpr std::size_t worthShuffling = 256;
    // The base call below advances m_stageCurrent by the same formula, then empties this list into
    // the resting tree.
    btDbvtProxy*& head = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT];
    batch_.clear();
    for (btDbvtProxy* p = head; p; p = p->links[1]) batch_.push_back(p);
    if (batch_.size() >= worthShuffling) {
        std::minstd_rand order(20240611u);
        std::shuffle(batch_.begin(), batch_.end(), order);
        btDbvtProxy* previous = nullptr;
        for (btDbvtProxy* p : batch_) {
            // Bullet unlinks each proxy through both links, so both are rewritten, and head too.
            p->links[0] = previous;
            p->links[1] = nullptr;
            if (previous) previous->links[1] = p;
            previous = p;
        }
        head = batch_.front();
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

Dynamics::Dynamics(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, PairCache& pairs,
                   btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), pairs_(pairs) {}

void Dynamics::removeBodies(const std::vector<btRigidBody*>& bodies) {
    if (bodies.empty()) return;
    // The third user index may hold someone else's value; it is kept here in the order of bodies
    // and put back last.
    std::vector<int> marks;
    marks.reserve(bodies.size());
    for (btRigidBody* b : bodies) {
        marks.push_back(b->getUserIndex3());
        b->setUserIndex3(leavingMark);
    }
    // Their pairs go first, with the contact manifolds and algorithms they hold.
    LeavingPairs pairsOfLeaving;
    pairs_.processAllOverlappingPairs(&pairsOfLeaving, getDispatcher());
    int kept = 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getUserIndex3() != leavingMark)
            m_nonStaticRigidBodies[kept++] = m_nonStaticRigidBodies[i];
    m_nonStaticRigidBodies.resize(kept);
    pairs_.pairsCleared = true;
    // Named explicitly: the dynamics world's own version would search m_nonStaticRigidBodies again
    // for each body.
    for (btRigidBody* b : bodies) btCollisionWorld::removeCollisionObject(b);
    // Left on, later removals would leave pairs pointing at destroyed proxies.
    pairs_.pairsCleared = false;
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i]->setUserIndex3(marks[i]);
}

void Dynamics::performDiscreteCollisionDetection() {
    if (beforeNarrowPhase) beforeNarrowPhase(m_predictiveManifolds);
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
}

} // namespace sh
