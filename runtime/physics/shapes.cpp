/*
 * Turns a collider component into a Bullet shape with the object's scale baked in. buildShape
 * picks the case by collider type and hands the shape to the caller's ShapeSet, which owns it, so
 * the returned pointer lasts until that set is cleared. Convex meshes go through a cache of
 * reduced hulls keyed by content, which prepareHull can fill ahead of time. The cache is a
 * function-local static without a lock, so calls that reach it must not overlap.
 */
#include "runtime/physics/shapes.h"

#include "platform/engine/component_cast.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "runtime/physics/bullet_math.h"
#include "runtime/physics/hull_points.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace sh {

namespace {

constexpr float minimumSize = 1e-4f;
// The upper limit in marginFor: a half extent of 0.025 gets 0.005, and from 0.2 upwards the full
// 0.04 applies.
constexpr float defaultMargin = 0.04f;

// Bullet keeps a collision margin inside boxes and hulls; on a 5 cm chunk the default
// would swallow the whole shape, so small shapes get a margin to match their size.
float marginFor(float smallestHalfExtent) { return std::clamp(smallestHalfExtent * 0.2f, 0.001f, defaultMargin); }

btCollisionShape* capsule(float radius, float height, Axis axis, ShapeSet& into) {
    // Bullet's capsule height is only the cylinder between the caps, while ours is the whole
    // length. Height 2 with radius 0.5 leaves a cylinder of 1; height 0.6 with the same radius
    // would go negative, so it stops at 0 and the capsule is a sphere.
    float cylinder = std::max(0.0f, height - 2 * radius);
    radius = std::max(radius, minimumSize);
    switch (axis) {
    case Axis::X:
        return into.keep(std::make_unique<btCapsuleShapeX>(radius, cylinder));
    case Axis::Z:
        return into.keep(std::make_unique<btCapsuleShapeZ>(radius, cylinder));
    default:
        return into.keep(std::make_unique<btCapsuleShape>(radius, cylinder));
    }
}

// Every shard of a broken prop is a copy of the same few meshes, so a hull is reduced once per
// distinct point set (by content, at its scale) and the corners reused when the next prop breaks.
const std::vector<btVector3>& reducedHull(const std::vector<btVector3>& points) {
    // The reference returned points into this map. It survives later insertions but not the
    // clear() below, so use it before calling again.
    static std::unordered_map<std::uint64_t, std::vector<btVector3>> byContent;
    std::uint64_t key = 1469598103934665603ull; // FNV-1a over the scaled coordinates
    for (const btVector3& p : points)
        for (int i = 0; i < 3; ++i) {
            // The coordinate is hashed by its bit pattern, narrowed to float first so that it fits
            // 32 bits however wide btScalar is. Points in another order give another key, which
            // costs one more reduction.
            std::uint32_t bits;
            const float f = p[i];
            std::memcpy(&bits, &f, sizeof bits);
            key = (key ^ bits) * 1099511628211ull;
        }
    key ^= points.size();
    if (auto it = byContent.find(key); it != byContent.end()) return it->second;
    // A level's props make a few hundred distinct shards; never let it grow past that.
    if (byContent.size() >= 2048) byContent.clear();
    std::vector<btVector3> kept = hullPoints(points);
    if (kept.empty()) kept.emplace_back(0, 0, 0); // no finite vertex: a point, not an empty hull
    return byContent.emplace(key, std::move(kept)).first->second;
}

std::vector<btVector3> scaledPoints(const std::vector<Vector3>& vertices, const Vector3& scale, Vector3& lo,
                                    Vector3& hi) {
    std::vector<btVector3> points;
    points.reserve(vertices.size());
    // The bounds start inside out so that the first vertex sets both. With no vertices they would
    // stay that way, which is why both callers turn empty meshes away first.
    lo = Vector3(1e30f);
    hi = Vector3(-1e30f);
    for (const Vector3& v : vertices) {
        Vector3 p = v * scale;
        points.push_back(toBt(p));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return points;
}

btCollisionShape* mesh(const MeshCollider& m, const Vector3& scale, bool forceConvex, ShapeSet& into) {
    const auto& vertices = m.vertices();
    const auto& indices = m.indices();
    if (vertices.empty()) return nullptr;
    bool convex = m.convex() || forceConvex;
    if (!convex) {
        if (indices.empty() || indices.size() % 3 != 0) {
            Log::error("MeshCollider on \"" + m.name() + "\": " + std::to_string(indices.size()) +
                       " indices is not a whole number of triangles; it collides with nothing");
            return nullptr;
        }
        // Every index is checked before anything is built, because the loop that adds triangles
        // reads the vertices without a bounds check.
        for (std::size_t i = 0; i < indices.size(); ++i)
            if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
                Log::error("MeshCollider on \"" + m.name() + "\": index " + std::to_string(i) + " (" +
                           std::to_string(indices[i]) + ") is outside the " + std::to_string(vertices.size()) +
                           " vertices; it collides with nothing");
                return nullptr;
            }
        auto triangles = std::make_unique<btTriangleMesh>();
        for (std::size_t i = 0; i < indices.size(); i += 3)
            triangles->addTriangle(toBt(vertices[static_cast<std::size_t>(indices[i])] * scale),
                                   toBt(vertices[static_cast<std::size_t>(indices[i + 1])] * scale),
                                   toBt(vertices[static_cast<std::size_t>(indices[i + 2])] * scale));
        // The shape keeps a plain pointer to the triangle data, so the set must take both. Moving
        // the unique_ptr leaves the data itself where it is, and the pointer stays good.
        auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        into.meshes.push_back(std::move(triangles));
        return into.keep(std::move(shape));
    }
    // Bullet walks every point of a hull for each contact it looks for, so the shape keeps
    // only the hull's own corners, not every vertex of the mesh inside it.
    Vector3 lo, hi;
    const std::vector<btVector3> points = scaledPoints(vertices, scale, lo, hi);
    auto hull = std::make_unique<btConvexHullShape>();
    const std::vector<btVector3>& kept = reducedHull(points);
    // The false puts off updating the bounds for each point; the recalcLocalAabb() after the loop
    // does it once for all of them.
    for (const btVector3& p : kept) hull->addPoint(p, false);
    hull->recalcLocalAabb();
    Vector3 half = (hi - lo) * 0.5f;
    // The thinnest side decides: a plate 0.02 thick has a half extent of 0.01 there and gets a
    // margin of 0.002.
    hull->setMargin(marginFor(std::min({half.x, half.y, half.z})));
    return into.keep(std::move(hull));
}

} // namespace

// The shape lives on the heap, so the pointer handed out stays valid when the vector grows.
btCollisionShape* ShapeSet::keep(std::unique_ptr<btCollisionShape> shape) {
    parts.push_back(std::move(shape));
    return parts.back().get();
}

// Call this only once no Bullet object uses the shapes any more. Shapes go before the triangle
// data, since mesh shapes point into it.
void ShapeSet::clear() {
    root = nullptr;
    compound = nullptr;
    parts.clear();
    meshes.clear();
}

btCollisionShape* buildShape(const Collider& collider, const Vector3& rawScale, bool forceConvex, ShapeSet& into,
                             Vector3& center) {
    // Mirrored objects have negative scale, but sizes must be positive: (-2, 1, 1) sizes a shape
    // as (2, 1, 1) does.
    Vector3 scale = glm::abs(rawScale);
    center = Vector3(0);
    if (auto* box = componentAs<BoxCollider>(&collider)) {
        center = box->center();
        // Bullet takes half extents: a size of 1 at scale 3 gives 1.5. The floor keeps a flat box
        // from having no thickness at all.
        Vector3 half = glm::max(glm::abs(box->size()) * scale * 0.5f, Vector3(minimumSize));
        auto shape = std::make_unique<btBoxShape>(toBt(half));
        shape->setMargin(marginFor(std::min({half.x, half.y, half.z})));
        return into.keep(std::move(shape));
    }
    if (auto* sphere = componentAs<SphereCollider>(&collider)) {
        center = sphere->center();
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes
        // 1.5.
        float r = std::max(std::abs(sphere->radius()) * std::max({scale.x, scale.y, scale.z}), minimumSize);
        return into.keep(std::make_unique<btSphereShape>(r));
    }
    if (auto* cap = componentAs<CapsuleCollider>(&collider)) {
        center = cap->center();
        // The direction doubles as an index into the scale. Height follows that axis and radius
        // the larger of the other two: a capsule along Y at scale (1, 2, 3) gets its height
        // doubled and its radius tripled.
        int along = static_cast<int>(cap->direction());
        float across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != along) across = std::max(across, scale[i]);
        return capsule(std::abs(cap->radius()) * across, std::abs(cap->height()) * scale[along], cap->direction(),
                       into);
    }
    if (auto* m = componentAs<MeshCollider>(&collider)) return mesh(*m, scale, forceConvex, into);
    if (auto* cc = componentAs<CharacterController>(&collider)) {
        center = cc->center();
        return into.keep(controllerCapsule(*cc));
    }
    return nullptr;
}

void prepareHull(const MeshCollider& m, const Vector3& scale) {
    if (m.vertices().empty()) return;
    Vector3 lo, hi;
    // Only the cache entry is wanted, so the result is dropped. The scale loses its signs just as
    // in buildShape; otherwise the key would differ and the later build would miss the entry.
    reducedHull(scaledPoints(m.vertices(), glm::abs(scale), lo, hi));
}

std::unique_ptr<btCapsuleShape> controllerCapsule(const CharacterController& c) {
    float radius = std::max(c.radius(), minimumSize);
    return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, c.height() - 2 * radius));
}

} // namespace sh
