// Boxes are most of the furniture: however finely a bevel is rounded, the box keeps its size,
// stays closed and stays on its rounded shape, and the cases still hold their books. The finely
// rounded boxes cast through a sharp stand-in whose shadow falls where theirs did.
#include "art_support.h"

#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"

#include <map>
#include <tuple>

namespace sh::art {
namespace {

using testing::load;

TEST(ArtShapes, BevelledBoxesKeepTheirSizeStayClosedAndFollowTheRound) {
    struct Case {
        const char* what;
        Vector3 size;
        float bevel;
        int steps;
        float stray; // how far inward from the round an edge's middle may fall, of the radius
    };
    const Case cases[] = {{"a book", {0.03f, 0.3f, 0.2f}, 0.002f, 1, 0.15f},
                          {"a pallet board", {1.2f, 0.08f, 0.1f}, 0.005f, 1, 0.15f},
                          {"a gun's receiver", {0.036f, 0.05f, 0.2f}, 0.005f, 2, 0.06f},
                          {"a sofa cushion", {0.52f, 0.14f, 0.62f}, 0.05f, 2, 0.06f},
                          {"a bevel clamped by a thin board", {0.6f, 0.004f, 0.3f}, 0.04f, 2, 0.06f},
                          {"a sharp box", {0.5f, 0.2f, 0.1f}, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Mesh m = box(c.size, c.bevel, c.steps);
        const Bounds b = m.bounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(b.min[i], -c.size[i] / 2, 1e-5f);
            EXPECT_NEAR(b.max[i], c.size[i] / 2, 1e-5f);
        }
        const Vector3 h = c.size * 0.5f;
        const float r = std::min({c.bevel, h.x * 0.95f, h.y * 0.95f, h.z * 0.95f});
        const Vector3 inner = h - Vector3(r);
        // Every corner is on the rounded box with its normal square to it; every edge's middle
        // strays inward from the round by no more than the case allows (the silhouette's error,
        // worst at the corners).
        auto fromCore = [&](Vector3 p) { return glm::length(p - glm::clamp(p, -inner, inner)); };
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            const Vector3 p = m.positions[i];
            if (r > 0) {
                ASSERT_NEAR(fromCore(p), r, 1e-5f);
                ASSERT_LT(glm::length(m.normals[i] - (p - glm::clamp(p, -inner, inner)) / r), 1e-3f);
            }
        }
        // Closed: every edge, by where its ends are, is shared by two triangles turned apart
        // (so no face or strip of one is missing), and every triangle faces out.
        using Point = std::tuple<float, float, float>;
        auto key = [](Vector3 p) { return Point{p.x, p.y, p.z}; };
        std::map<std::pair<Point, Point>, int> edges;
        for (const auto& sub : m.submeshes)
            for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
                const Vector3 a = m.positions[sub[t]], bb = m.positions[sub[t + 1]], cc = m.positions[sub[t + 2]];
                const Vector3 n = glm::cross(bb - a, cc - a);
                if (glm::length(n) < 1e-12f) continue; // a corner's sliver where the grid folds to a point
                const Vector3 centre = (a + bb + cc) / 3.0f;
                EXPECT_GT(glm::dot(n, m.normals[sub[t]] + m.normals[sub[t + 1]] + m.normals[sub[t + 2]]), 0);
                EXPECT_GE(glm::dot(n, centre), 0);
                const Vector3 corners[] = {a, bb, cc};
                for (int e = 0; e < 3; ++e) {
                    const Vector3 from = corners[e], to = corners[(e + 1) % 3];
                    if (r > 0) {
                        EXPECT_GE(fromCore((from + to) * 0.5f), r * (1 - c.stray));
                    }
                    if (key(from) == key(to)) continue;
                    ++edges[{key(from), key(to)}];
                }
            }
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1);
            ASSERT_EQ(edges.count({edge.second, edge.first}), 1u) << "an open edge";
        }
    }
}

TEST(ArtShapes, BookcasesKeepTheirSizeAndTheirShelvesFullOfBooks) {
    struct Case {
        const char* recipe;
        Vector3 size;
        std::vector<float> shelfMiddles; // heights half way up each row of books
        float front;                     // where the case's front is
    };
    const Case cases[] = {{"gen:bookshelf", {0.9f, 1.8f, 0.3f}, {0.2f, 0.55f, 0.89f, 1.24f, 1.58f}, 0.15f},
                          {"gen:villaBookcase?seed=1",
                           {1.26f, 2.4f, 0.42f},
                           {0.28f, 0.65f, 1.02f, 1.39f, 1.75f, 2.12f},
                           0.21f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        auto model = load<Model>(c.recipe);
        ASSERT_NE(model, nullptr);
        const Vector3 size = testing::boundsOf(*model).size();
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(size[i], c.size[i], 1e-3f);
        const ModelPart* books = model->root.find("painted");
        ASSERT_NE(books, nullptr);
        ASSERT_NE(books->mesh, nullptr);
        // Looking in square from the front at each row, at least half the lines of sight meet a spine (the
        // rest go through the gaps).
        for (float y : c.shelfMiddles) {
            int spines = 0;
            const int looks = 20;
            for (int i = 0; i < looks; ++i) {
                const float x = -c.size.x * 0.4f + c.size.x * 0.8f * (i + 0.5f) / looks;
                if (testing::rayHit(*books->mesh, {x, y, c.front + 1}, {0, 0, -1})) ++spines;
            }
            EXPECT_GE(spines, looks / 2) << "row at " << y;
        }
    }
}

// Welding keeps every triangle's corners as they were, attribute by attribute, from fewer
// vertices; corners that differ in anything at all stay apart.
TEST(ArtShapes, WeldedMeshesDrawTheSameTrianglesFromFewerVertices) {
    struct Case {
        const char* what;
        Mesh mesh;
        bool fewer;
    };
    Mesh painted = art::box({0.03f, 0.25f, 0.2f}, 0.002f, 1);
    paint(painted, {0.6f, 0.1f, 0.1f, 1});
    boxUvs(painted);
    Mesh twoColours = painted;
    for (std::size_t i = 0; i < twoColours.colors.size(); i += 2) twoColours.colors[i] = {0.1f, 0.25f, 0.5f, 1};
    Mesh depth;
    depth.positions = art::box({1, 2, 3}).positions;
    depth.submeshes = art::box({1, 2, 3}).submeshes;
    const Case cases[] = {{"a book, painted, its uvs in metres", painted, true},
                          {"every other corner another colour", twoColours, true},
                          {"a sharp box, positions alone", depth, true},
                          {"a sharp box, its faces' normals apart", art::box({1, 2, 3}), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh welded = c.mesh;
        weld(welded);
        EXPECT_EQ(testing::meshFault(welded), "");
        if (c.fewer) {
            EXPECT_LT(welded.vertexCount(), c.mesh.vertexCount());
        } else {
            EXPECT_EQ(welded.vertexCount(), c.mesh.vertexCount());
        }
        ASSERT_EQ(welded.submeshes.size(), c.mesh.submeshes.size());
        for (std::size_t s = 0; s < c.mesh.submeshes.size(); ++s) {
            const auto &was = c.mesh.submeshes[s], &now = welded.submeshes[s];
            ASSERT_EQ(now.size(), was.size());
            for (std::size_t i = 0; i < was.size(); ++i) {
                ASSERT_EQ(welded.positions[now[i]], c.mesh.positions[was[i]]);
                if (!c.mesh.normals.empty()) {
                    ASSERT_EQ(welded.normals[now[i]], c.mesh.normals[was[i]]);
                }
                if (!c.mesh.uvs.empty()) {
                    ASSERT_EQ(welded.uvs[now[i]], c.mesh.uvs[was[i]]);
                }
                if (!c.mesh.colors.empty()) {
                    const Color a = welded.colors[now[i]], b = c.mesh.colors[was[i]];
                    ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a);
                }
            }
        }
    }
    Mesh sharp = depth;
    weld(sharp);
    EXPECT_EQ(sharp.vertexCount(), 8u) << "a box's corners, once each";
}

// A piece with finely rounded boxes casts through its "shadow" part alone: a closed, depth-only
// mesh the size of what casts, hit by every line of light that meets a casting surface and by
// hardly any other (those that graze a rounded edge the sharp box keeps). Glass and plastic
// wrap cast nothing, so they are not in it. Flattened for a prop's mesh, the stand-in is gone.
TEST(ArtShapes, ShadowStandInsCastWhereTheSeenPartsDid) {
    const char* recipes[] = {"gen:villaBookcase?seed=1", "gen:bookshelf", "gen:warehousePalletStack",
                             "gen:warehouseRack?bays=3"};
    for (const char* recipe : recipes) {
        SCOPED_TRACE(recipe);
        auto model = load<Model>(recipe);
        ASSERT_NE(model, nullptr);
        const ModelPart* standIn = nullptr;
        Mesh casting; // what cast before: the seen parts whose materials cast
        std::size_t seenTriangles = 0;
        for (const ModelPart& p : model->root.children) {
            ASSERT_NE(p.mesh, nullptr) << p.name;
            if (p.shadow == PartShadow::CastsOnly) {
                EXPECT_EQ(standIn, nullptr) << "one stand-in";
                standIn = &p;
                continue;
            }
            EXPECT_EQ(p.shadow, PartShadow::DoesNotCast) << p.name << " casts beside its stand-in";
            seenTriangles += p.mesh->triangleCount();
            for (std::size_t s = 0; s < p.mesh->submeshes.size(); ++s)
                if (p.materials[s]->castShadows) {
                    Mesh one = *p.mesh;
                    one.submeshes = {p.mesh->submeshes[s]};
                    append(casting, one, transformOf(p.position, p.rotation, p.scale));
                }
        }
        ASSERT_NE(standIn, nullptr);
        const Mesh& shadow = *standIn->mesh;
        EXPECT_TRUE(shadow.depthOnly);
        EXPECT_TRUE(shadow.normals.empty() && shadow.uvs.empty() && shadow.colors.empty());
        EXPECT_LT(shadow.triangleCount(), casting.triangleCount()) << "a plainer shadow, or none worth having";
        const Bounds a = shadow.bounds(), b = casting.bounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(a.min[i], b.min[i], 1e-4f);
            EXPECT_NEAR(a.max[i], b.max[i], 1e-4f);
        }
        // Closed: corners are shared, so every edge is walked once each way.
        std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
        for (const auto& sub : shadow.submeshes)
            for (std::size_t t = 0; t + 2 < sub.size(); t += 3)
                for (int e = 0; e < 3; ++e) ++edges[{sub[t + e], sub[t + (e + 1) % 3]}];
        for (const auto& [edge, count] : edges) {
            const auto back = edges.find({edge.second, edge.first});
            ASSERT_EQ(count, back == edges.end() ? 0 : back->second) << "an open edge at " << edge.first;
        }

        // Lines of light down and slanting, on a grid over the piece.
        const Vector3 middle = b.center();
        const float reach = glm::length(b.size()) * 0.5f;
        int castBefore = 0, castNow = 0, onlyNow = 0;
        for (Vector3 light : {Vector3(0, -1, 0), glm::normalize(Vector3(0.4f, -1, -0.6f))}) {
            const Vector3 u = glm::normalize(glm::cross(light, Vector3(0, 0, 1) + Vector3(0.3f, 0, 0)));
            const Vector3 v = glm::cross(light, u);
            const int n = 14;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    const Vector3 from = middle - light * (reach * 2) + u * (reach * ((i + 0.5f) * 2 / n - 1)) +
                                         v * (reach * ((j + 0.5f) * 2 / n - 1));
                    const bool before = testing::rayHit(casting, from, light).has_value();
                    const bool now = testing::rayHit(shadow, from, light).has_value();
                    castBefore += before, castNow += now, onlyNow += now && !before;
                    EXPECT_TRUE(now || !before) << "a line of light through the stand-in";
                }
        }
        EXPECT_GT(castBefore, 20);
        EXPECT_LE(onlyNow, castNow / 30) << "a shadow where none fell";

        // A prop's single mesh is what is seen.
        auto flat = load<Mesh>(recipe);
        ASSERT_NE(flat, nullptr);
        EXPECT_EQ(flat->triangleCount(), seenTriangles);
    }
}

} // namespace
} // namespace sh::art
