// Broken forms: chunks put back together make the whole (same place, same volume), shards
// are many and small, and the slicer keeps a cut solid closed.
#include "art_support.h"

#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/geometry/slicer.h"

namespace sh::art {
namespace {

using testing::load;

bool inside(const Bounds& inner, const Bounds& outer, float slack) {
    return glm::all(glm::greaterThanEqual(inner.min, outer.min - slack)) &&
           glm::all(glm::lessThanEqual(inner.max, outer.max + slack));
}

// The pieces' meshes moved to where their parts sit, as one mesh.
Mesh reassembled(const Model& m) { return flatten(m.root).mesh; }

TEST(ArtBreakage, ChunksReassembleIntoTheWhole) {
    for (const ModelRecipe& r : itemModels()) {
        if (!(r.breakage & Chunks)) continue;
        SCOPED_TRACE(r.name);
        auto whole = load<Model>(std::string("gen:") + r.name);
        auto chunks = load<Model>(std::string("gen:") + r.name + "?chunks=1");
        ASSERT_TRUE(whole && chunks);
        EXPECT_GE(chunks->root.children.size(), 4u);
        const Bounds all = testing::boundsOf(*whole);
        for (const ModelPart& c : chunks->root.children) {
            SCOPED_TRACE(c.name);
            ASSERT_NE(c.mesh, nullptr);
            EXPECT_EQ(testing::meshFault(*c.mesh), "");
            // Each piece is centred on itself, so its part position says where it goes.
            EXPECT_LT(glm::length(c.mesh->bounds().center()), 1e-4f);
            Bounds placed{c.mesh->bounds().min + c.position, c.mesh->bounds().max + c.position};
            EXPECT_TRUE(inside(placed, all, 1e-3f));
        }
        const float before = signedVolume(flatten(whole->root).mesh), after = signedVolume(reassembled(*chunks));
        EXPECT_NEAR(after, before, std::abs(before) * 0.02f);
    }
}

TEST(ArtBreakage, ShatterablesBreakIntoManyShards) {
    for (const char* name : {"bottle", "vase", "smallVase", "plate", "cup"}) {
        SCOPED_TRACE(name);
        auto shards = load<Model>(std::string("gen:") + name + "?fractured=1");
        ASSERT_NE(shards, nullptr);
        EXPECT_GE(shards->root.children.size(), 15u);
        float biggest = 0;
        for (const ModelPart& s : shards->root.children)
            biggest = std::max(biggest, glm::length(s.mesh->bounds().size()));
        EXPECT_LT(biggest, glm::length(testing::boundsOf(*load<Model>(std::string("gen:") + name)).size()) * 0.75f);
    }
    // Screens shatter in their frames: the rest of the set stays whole.
    for (const char* name : {"television", "monitor"}) {
        SCOPED_TRACE(name);
        auto broken = load<Model>(std::string("gen:") + name + "?fractured=1");
        const ModelPart* screen = broken->root.find("screen");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->mesh, nullptr);
        EXPECT_GE(screen->children.size(), 15u);
        EXPECT_NE(broken->root.find(name == std::string("television") ? "cabinet" : "panel")->mesh, nullptr);
    }
}

TEST(ArtBreakage, CutPiecesOfABoxAreSolidAndAddUp) {
    const Mesh cube = box({1, 1, 1});
    const auto pieces = slice(cube, 8, 42, 1);
    ASSERT_EQ(pieces.size(), 8u);
    float total = 0;
    for (const Mesh& p : pieces) {
        EXPECT_EQ(testing::meshFault(p), "");
        EXPECT_GT(signedVolume(p), 0.0f); // caps wound outwards like the rest
        ASSERT_EQ(p.submeshes.size(), 2u);
        total += signedVolume(p);
    }
    EXPECT_NEAR(total, 1.0f, 1e-3f);
    // A plane that misses leaves everything on one side.
    Mesh front, back;
    split(cube, {{0, 1, 0}, 5}, 1, front, back);
    EXPECT_EQ(front.triangleCount(), 0u);
    EXPECT_EQ(back.triangleCount(), cube.triangleCount());
}

TEST(ArtBreakage, TheBrokenBulbAndLampAreTheirOwnShapes) {
    auto bulb = load<Mesh>("gen:ceilingBulb"), broken = load<Mesh>("gen:ceilingBulb?broken=1");
    ASSERT_TRUE(bulb && broken);
    // The glass is gone below the jagged edge, so the broken bulb ends higher up.
    EXPECT_GT(broken->bounds().min.y, bulb->bounds().min.y + 0.02f);
    auto lamp = load<Model>("gen:deskLamp"), fallen = load<Model>("gen:deskLamp?broken=1");
    ASSERT_TRUE(lamp && fallen);
    EXPECT_LT(testing::boundsOf(*fallen).max.y, testing::boundsOf(*lamp).max.y - 0.1f);
    EXPECT_NE(fallen->root.find("shade"), nullptr);
}

} // namespace
} // namespace sh::art
