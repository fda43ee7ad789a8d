/*
 * Answers ray, sphere sweep and sphere overlap queries against the current world's Bullet world,
 * and reads or changes its gravity, trigger and layer settings. A query first flushes pending
 * bodies, so colliders changed since the last step are seen, then runs a Bullet test through a
 * QueryFilter. What Bullet reports is an object and a child index, which are mapped back to a
 * Collider through the PhysicsBody. Without a running world, queries find nothing, setters do
 * nothing and getters return a fallback.
 */
#include "platform/physics/queries.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/query_filter.h"

#include <algorithm>
#include <cmath>

namespace sh {

namespace {

// "Infinite" queries stop at 10 km: Bullet's hit fractions are floats along the segment.
constexpr float longestQuery = 10000.0f;

// Only infinite or NaN distances become longestQuery: a finite 25000 passes unchanged, and -5
// becomes 0.
float reach(float maxDistance) { return std::isfinite(maxDistance) ? std::max(maxDistance, 0.0f) : longestQuery; }

QueryFilter filterFor(PhysicsWorld& w, int layerMask, QueryTriggerInteraction triggers) {
    QueryFilter f;
    f.layerMask = layerMask;
    // The world-wide flag counts only for UseGlobal; an explicit choice by the caller overrides
    // it.
    f.triggers = triggers == QueryTriggerInteraction::Collide ||
                 (triggers == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
    return f;
}

// Returns false before writing anything when the object has no body or the child no collider, so
// `out` stays as it was. `length` must be that of the segment tested, since the fraction is
// relative to it: 0.25 of a 40 unit segment gives a distance of 10.
bool toHit(const QueryHit& q, float length, RaycastHit& out) {
    PhysicsBody* body = bodyOf(q.object);
    Collider* c = body ? body->colliderAt(q.child) : nullptr;
    if (!c) return false;
    out.collider = c;
    out.gameObject = &c->gameObject();
    out.rigidbody = c->attachedRigidbody();
    out.point = toVec(q.point);
    out.normal = toVec(q.normal);
    out.distance = q.fraction * length;
    return true;
}

// Shared by all the ray queries. The result is ordered nearest first with one entry per collider,
// and holds at most one entry when `all` is false.
std::vector<RaycastHit> cast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers, bool all) {
    std::vector<RaycastHit> out;
    PhysicsWorld* w = PhysicsWorld::current("Physics::raycast");
    float len = glm::length(direction);
    // The direction is divided by its length below, so a near-zero one has to leave here.
    if (!w || len < 1e-8f) return out;
    w->flush();
    float distance = reach(maxDistance);
    // Normalizing first makes `distance` world units whatever the direction's length: (0, 0, 2)
    // with distance 50 ends 50 units along z, not 100.
    btVector3 from = toBt(origin), to = toBt(origin + direction / len * distance);
    RayHits hits(filterFor(*w, layerMask, triggers), all, from, to);
    w->dynamics().rayTest(from, to, hits);
    // Bullet doesn't report hits in order of distance. Both the duplicate check, which keeps the
    // first entry per collider, and the early break rely on this order.
    std::sort(hits.hits.begin(), hits.hits.end(),
              [](const QueryHit& a, const QueryHit& b) { return a.fraction < b.fraction; });
    for (const QueryHit& q : hits.hits) {
        RaycastHit h;
        if (!toHit(q, distance, h)) continue;
        // A triangle mesh may answer once per triangle; keep each collider's nearest.
        if (std::any_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; }))
            continue;
        out.push_back(h);
        if (!all) break;
    }
    return out;
}

} // namespace

// `hit` is written only when something was hit.
bool Physics::raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    auto hits = cast(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return !cast(origin, direction, maxDistance, layerMask, triggers, false).empty();
}

std::vector<RaycastHit> Physics::raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return cast(origin, direction, maxDistance, layerMask, triggers, true);
}

// `hit` keeps its old value whenever this returns false. A radius of zero or less finds nothing.
bool Physics::sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::current("Physics::sphereCast");
    float len = glm::length(direction);
    if (!w || len < 1e-8f || radius <= 0) return false;
    w->flush();
    float distance = reach(maxDistance);
    Vector3 dir = direction / len;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), toBt(origin));
    btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * distance));
    SweepHit sweep(filterFor(*w, layerMask, triggers), toBt(dir), true);
    w->dynamics().convexSweepTest(&sphere, from, to, sweep);
    // A null object means the sweep met nothing the filter accepts.
    if (!sweep.best.object) return false;
    return toHit(sweep.best, distance, hit);
}

// Colliders come back in no particular order, each one once.
std::vector<Collider*> Physics::overlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    PhysicsWorld* w = PhysicsWorld::current("Physics::overlapSphere");
    if (!w || radius <= 0) return out;
    w->flush();
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest only borrows it and the sphere for the
    // duration of the call, so both can live on the stack.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));

    struct Touching : btCollisionWorld::ContactResultCallback {
        QueryFilter filter;
        const btCollisionObject* probe;
        std::vector<Collider*>* out;
        // Replaces Bullet's own group and mask test, so the query filter alone decides what is
        // tested.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            // Bullet also reports points between shapes that are close but still apart. A gap of
            // 0.0005 counts as touching, 0.01 does not.
            if (cp.getDistance() > 1e-3f) return 0;
            // Bullet may pass the probe as either side, so the other object and its child index
            // must be taken from the same, opposite side.
            bool probeIsA = a->getCollisionObject() == probe;
            const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
            PhysicsBody* body = bodyOf(other);
            Collider* c = body ? body->colliderAt(probeIsA ? indexB : indexA) : nullptr;
            // One collider can yield several contact points, hence the search before adding.
            if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } touching;
    touching.filter = filterFor(*w, layerMask, triggers);
    touching.probe = &probe;
    touching.out = &out;
    w->dynamics().contactTest(&probe, touching);
    return out;
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::current("Physics::queriesHitTriggers");
    return w && w->queriesHitTriggers;
}

// Stored on the current world, so it doesn't carry over to another one.
void Physics::setQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = PhysicsWorld::current("Physics::setQueriesHitTriggers")) w->queriesHitTriggers = hit;
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::current("Physics::gravity");
    return w ? toVec(w->dynamics().getGravity()) : Vector3(0, -9.81f, 0);
}

// Bullet's setGravity passes the new value only to bodies that are awake; gravityChanged then
// hands it to the rest, so it must come second.
void Physics::setGravity(const Vector3& g) {
    PhysicsWorld* w = PhysicsWorld::current("Physics::setGravity");
    if (!w) return;
    w->dynamics().setGravity(toBt(g));
    w->gravityChanged();
}

std::string Physics::layerName(int layer) {
    PhysicsWorld* w = PhysicsWorld::current("Physics::layerName");
    return w ? w->layers().name(layer) : std::string();
}

int Physics::nameToLayer(std::string_view name) {
    PhysicsWorld* w = PhysicsWorld::current("Physics::nameToLayer");
    return w ? w->layers().layerOf(name) : -1;
}

// Names that don't resolve are logged and skipped while the others still count: layers 3 and 5
// give 8 | 32 = 40. Without a world each name fails this way and the mask is 0.
int Physics::getMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = nameToLayer(n);
        if (layer < 0)
            Log::error("Physics::getMask: unknown layer \"" + std::string(n) + "\"");
        else
            mask |= 1 << layer;
    }
    return mask;
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld* w = PhysicsWorld::current("Physics::ignoreLayerCollision");
    if (!w) return;
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::error("Physics::ignoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " must be within 0..31");
        return;
    }
    // Re-filtering touches every body, so a pair already in the requested state stops here.
    if (w->layers().collides(a, b) == !ignore) return;
    w->layers().setCollides(a, b, !ignore);
    w->layersChanged();
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::current("Physics::getIgnoreLayerCollision");
    return w && !w->layers().collides(a, b);
}

} // namespace sh
