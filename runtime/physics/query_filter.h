#pragma once
// Which bodies a query or a controller sweep may see: by layer mask, by whether triggers
// count, never the asker's own body; sweeps also skip surfaces they are moving away from,
// so a shape resting against a wall can always leave it.
#include "runtime/physics/bullet_math.h"
#include "runtime/physics/physics_body.h"

#include <btBulletCollisionCommon.h>

#include <vector>

namespace sh {

struct QueryFilter {
    int layerMask = allLayers;
    bool triggers = false;
    const btCollisionObject* ignore = nullptr;

    bool accepts(const btCollisionObject* o) const {
        PhysicsBody* b = bodyOf(o);
        if (!b || o == ignore) return false;
        if (b->kind == BodyKind::Trigger && !triggers) return false;
        return (static_cast<unsigned>(layerMask) >> b->anchor().layer()) & 1u;
    }
};

struct QueryHit {
    const btCollisionObject* object = nullptr;
    int child = -1;
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// Collects ray hits; nearest only unless `all`.
struct RayHits : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    bool all = false;
    btVector3 from, to;
    std::vector<QueryHit> hits;

    RayHits(const QueryFilter& f, bool every, const btVector3& a, const btVector3& b)
        : filter(f), all(every), from(a), to(b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({r.m_collisionObject, child, r.m_hitFraction, n.normalized(), from.lerp(to, r.m_hitFraction)});
        m_collisionObject = r.m_collisionObject;
        if (!all) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
};

// The first surface a swept convex shape meets.
struct SweepHit : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    btVector3 direction;
    bool skipStartOverlaps = false;
    QueryHit best;

    SweepHit(const QueryFilter& f, const btVector3& dir, bool skipOverlaps)
        : filter(f), direction(dir), skipStartOverlaps(skipOverlaps) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction) >= 0) return m_closestHitFraction; // moving away from it
        if (skipStartOverlaps && r.m_hitFraction <= 0) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        best = {r.m_hitCollisionObject, child, r.m_hitFraction, n.normalized(), r.m_hitPointLocal};
        return m_closestHitFraction;
    }
};

} // namespace sh
