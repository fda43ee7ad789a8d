// Convex mesh colliders: the hull keeps a small number of the mesh's points, still wraps every
// vertex of the mesh, and a body with it rests on the floor where the mesh says it should.
#include "runtime/physics/hull_points.h"
#include "runtime/physics/shapes.h"
#include "tests/physics/physics_fixture.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cmath>
#include <functional>
#include <string>

namespace sh::testing {
namespace {

constexpr float tolerance = 0.002f; // two millimetres

// A 20 cm box with its corners, a grid over every face and a cloud of points inside.
std::vector<Vector3> clutteredBox() {
    std::vector<Vector3> v;
    const float h = 0.1f;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            float a = -h + 2 * h * float(i) / 10, b = -h + 2 * h * float(j) / 10;
            for (float s : {-h, h}) {
                v.push_back({s, a, b});
                v.push_back({a, s, b});
                v.push_back({a, b, s});
            }
        }
    for (int i = 0; i < 400; ++i) {
        float t = float(i);
        v.push_back({std::sin(t * 1.3f) * 0.09f, std::sin(t * 2.1f) * 0.09f, std::cos(t * 0.7f) * 0.09f});
    }
    v.push_back(v[5]); // a vertex twice, as split normals leave them
    v.push_back(v[5] + Vector3(1e-6f, 0, 0));
    return v;
}

// 500 points spread over a ball of 7.5 cm radius (the belly of a vase).
std::vector<Vector3> sphere500() {
    std::vector<Vector3> v;
    const float golden = 2.39996323f;
    for (int i = 0; i < 500; ++i) {
        float y = 1 - 2 * (float(i) + 0.5f) / 500, r = std::sqrt(1 - y * y), a = golden * float(i);
        v.push_back(Vector3(std::cos(a) * r, y, std::sin(a) * r) * 0.075f);
    }
    return v;
}

// A 10 cm shard of a fractured prop: a box whose faces carry a fine grid of points, each raised
// by up to half a millimetre as a break surface's relief leaves them, so nearly every one of
// them is a corner of the exact hull.
std::vector<Vector3> reliefShard() {
    std::vector<Vector3> v;
    const float h = 0.05f;
    int n = 0;
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j) {
            float a = -h + 2 * h * float(i) / 20, b = -h + 2 * h * float(j) / 20;
            for (float s : {-1.0f, 1.0f}) {
                float relief = 0.0005f * (0.5f + 0.5f * std::sin(float(++n) * 12.9898f));
                float out = s * (h + relief);
                v.push_back({out, a, b});
                v.push_back({a, out, b});
                v.push_back({a, b, out});
            }
        }
    return v;
}

// Directions spread over the whole sphere, to probe a shape's support function with.
std::vector<btVector3> probes() {
    std::vector<btVector3> d;
    const float golden = 2.39996323f;
    for (int i = 0; i < 4000; ++i) {
        float y = 1 - 2 * (float(i) + 0.5f) / 4000, r = std::sqrt(1 - y * y), a = golden * float(i);
        d.emplace_back(std::cos(a) * r, y, std::sin(a) * r);
    }
    return d;
}

struct MeshCase {
    const char* name;
    std::function<std::vector<Vector3>()> vertices;
    bool shaped;      // an empty mesh gives no shape at all
    float restHeight; // of the body's origin, on a floor at y = 0
    int mostPoints;   // Bullet walks every point for each contact, so a shard's hull keeps few
};

class HullColliders : public PhysicsTest {
protected:
    static const std::vector<MeshCase>& cases() {
        static const std::vector<MeshCase> table = {
            {"box with interior and surface points", clutteredBox, true, 0.1f, 8},
            {"sphere of 500 vertices", sphere500, true, 0.075f, hullPointCap},
            {"shard with a rough break surface", reliefShard, true, 0.0505f, 32},
            {"flat quad",
             [] {
                 return std::vector<Vector3>{{-0.1f, 0, -0.1f}, {0.1f, 0, -0.1f}, {0.1f, 0, 0.1f}, {-0.1f, 0, 0.1f}};
             },
             true, 0, hullPointCap},
            {"collinear points",
             [] {
                 return std::vector<Vector3>{{-0.1f, 0, 0}, {0, 0, 0}, {0.05f, 0, 0}, {0.1f, 0, 0}};
             },
             true, 0, hullPointCap},
            {"single point",
             [] {
                 return std::vector<Vector3>{{0, 0, 0}};
             },
             true, 0, hullPointCap},
            {"empty mesh", [] { return std::vector<Vector3>{}; }, false, 0, 0},
        };
        return table;
    }
    MeshCollider* hullObject(const MeshCase& c, const Vector3& at, bool dynamic) {
        GameObject* o = GameObject::create(c.name);
        o->transform().setPosition(at);
        auto* m = o->addComponent<MeshCollider>();
        m->setConvex(true);
        m->setMesh(c.vertices(), {});
        if (dynamic) o->addComponent<Rigidbody>();
        return m;
    }
};

TEST_F(HullColliders, KeepFewPointsAndStillWrapEveryVertex) {
    const std::vector<btVector3> directions = probes();
    for (const MeshCase& c : cases()) {
        SCOPED_TRACE(c.name);
        MeshCollider* mesh = hullObject(c, {0, 0, 0}, false);
        ShapeSet set;
        Vector3 center;
        auto* hull = dynamic_cast<btConvexHullShape*>(buildShape(*mesh, Vector3(1), true, set, center));
        if (!c.shaped) {
            EXPECT_EQ(hull, nullptr);
            continue;
        }
        ASSERT_NE(hull, nullptr);
        EXPECT_GE(hull->getNumPoints(), 1);
        EXPECT_LE(hull->getNumPoints(), c.mostPoints);
        // The hull wraps a vertex when, in every direction, it reaches at least as far as the
        // vertex does; it never reaches further than the mesh itself.
        const std::vector<Vector3> vertices = c.vertices();
        int missed = 0;
        float worst = 0, shortest = 0;
        for (const btVector3& d : directions) {
            float mesh = -1e30f;
            for (const Vector3& v : vertices) mesh = std::max(mesh, d.dot(btVector3(v.x, v.y, v.z)));
            float reach = d.dot(hull->localGetSupportingVertexWithoutMargin(d));
            if (reach < mesh - tolerance) ++missed;
            shortest = std::max(shortest, mesh - reach);
            worst = std::max(worst, reach - mesh);
        }
        EXPECT_EQ(missed, 0) << "short by up to " << shortest << " with " << hull->getNumPoints() << " points";
        EXPECT_LT(worst, 1e-4f);
    }
}

TEST_F(HullColliders, BodiesRestOnTheFloorAtTheHeightOfTheirMesh) {
    floor();
    struct Dropped {
        const MeshCase* c;
        Rigidbody* body;
        float margin;
    };
    std::vector<Dropped> bodies;
    float x = 0;
    for (const MeshCase& c : cases()) {
        MeshCollider* mesh = hullObject(c, {x += 1, c.restHeight + 0.01f, 0}, true);
        auto* body = mesh->getComponent<Rigidbody>();
        body->setAngularDrag(10); // a ball or a rod that starts to roll stops where it lands
        ShapeSet set;
        Vector3 center;
        btCollisionShape* shape = buildShape(*mesh, Vector3(1), true, set, center);
        bodies.push_back({&c, body, shape ? shape->getMargin() : 0});
    }
    stepSeconds(2);
    for (const Dropped& d : bodies) {
        SCOPED_TRACE(d.c->name);
        const float y = d.body->transform().position().y;
        if (!d.c->shaped) {
            EXPECT_LT(y, -1.0f); // nothing to collide with, it falls through the floor
            continue;
        }
        // Hulls keep their collision margin outside the points.
        EXPECT_NEAR(y, d.c->restHeight + d.margin, 0.003f);
    }
}

} // namespace
} // namespace sh::testing
