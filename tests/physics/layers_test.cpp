// The layer file: names, the ignore list, and files that must be refused whole.
#include "runtime/physics/layers.h"
#include "tests/physics/physics_fixture.h"

namespace sh::testing {
namespace {

// Loads layer settings from fixture files and inline text, then checks names, ignored pairs and
// the exact error messages. The failure tests also look at the state after a refused load, because
// a file must take effect completely or not at all. The last test puts ignored layers to work in a
// stepped world.
const std::filesystem::path fixtures = std::filesystem::path(SH_SOURCE_DIR) / "tests/physics/fixtures";

TEST(PhysicsLayers, FileNamesLayersAndListsIgnoredPairs) {
    PhysicsLayers layers;
    ASSERT_TRUE(layers.load(fixtures / "layers.json"));
    EXPECT_EQ(layers.layerOf("Breakable"), 13);
    EXPECT_EQ(layers.name(12), "Debris");
    EXPECT_EQ(layers.layerOf("Nope"), -1);
    // A layer can ignore itself, and an ignored pair leaves the other pairs of both layers alone:
    // 8 ignores 12 but still meets 8, and 12 still meets 0.
    EXPECT_FALSE(layers.collides(12, 12));
    EXPECT_FALSE(layers.collides(8, 12));
    EXPECT_TRUE(layers.collides(8, 8));
    EXPECT_TRUE(layers.collides(0, 12));
}

TEST(PhysicsLayers, BadFilesAreReportedAndLeaveTheDefaults) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {R"({"layers": {"Default": 0, "Debris": 32}})", "f.json: /layers/Debris: layer 32 is outside 0..31"},
        {R"({"layers": {"A": 3, "B": 3}})", "f.json: /layers/B: layer 3 is already named \"A\""},
        {R"({"ignore": [[0]]})", "f.json: /ignore/0: expected a pair [layer, layer]"},
        {R"({"ignore": [[0, true]]})", "f.json: /ignore/0/1: expected a layer name or number"},
        {R"({"matrix": []})", "f.json: /: unknown key \"matrix\""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        PhysicsLayers layers;
        // A setting made before the load serves as a marker: if a refused file reset the matrix, 1
        // and 2 would collide again.
        layers.setCollides(1, 2, false);
        EXPECT_FALSE(layers.loadText(c.text, "f.json")) << c.text;
        // Comparing the whole list also proves that a bad file logs exactly one error.
        EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{c.error + "; default physics layers are used"});
        EXPECT_FALSE(layers.collides(1, 2)) << "nothing of a bad file is applied";
        EXPECT_EQ(layers.layerOf("Breakable"), 13);
    }
}

TEST(PhysicsLayers, UnknownNameInAFileIsReportedWithItsPath) {
    LogCapture log;
    PhysicsLayers layers;
    EXPECT_FALSE(layers.load(fixtures / "layers_bad_pair.json"));
    auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], (fixtures / "layers_bad_pair.json").string() +
                             ": /ignore/1/1: unknown layer \"Plaer\"; default physics layers are used");
    // The error is in the second pair, after the first was accepted. Layer 12 still colliding with
    // itself and "Debris" still being unknown show that nothing read earlier was kept.
    EXPECT_TRUE(layers.collides(12, 12));
    EXPECT_EQ(layers.layerOf("Debris"), -1);
}

TEST(PhysicsLayers, InvalidJsonIsReported) {
    LogCapture log;
    PhysicsLayers layers;
    EXPECT_FALSE(layers.loadText("{\"layers\": ", "f.json"));
    auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Only the prefix is compared, since the rest is the JSON parser's own wording. `rfind` with
    // position 0 returns 0 only when the text starts with it.
    EXPECT_EQ(errors[0].rfind("f.json: invalid JSON: ", 0), 0u) << errors[0];
}

using LayerMatrix = PhysicsTest;

TEST_F(LayerMatrix, IgnoredLayersPassThroughEachOther) {
    EXPECT_EQ(Physics::layerName(13), "Breakable");
    EXPECT_EQ(Physics::nameToLayer("Breakable"), 13);
    floor()->setLayer(5);
    GameObject* b = box({0, 2, 0});
    b->setLayer(6);
    Physics::ignoreLayerCollision(5, 6);
    // Asked with the layers swapped, because the setting has to hold in both orders.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(6, 5));
    stepSeconds(1);
    EXPECT_LT(b->transform().position().y, 0);
    Physics::ignoreLayerCollision(5, 6, false);
    // Set 3 to the side and dropped only after the pair collides again, so it lands on the same
    // floor the first box fell through.
    GameObject* c = box({3, 2, 0});
    c->setLayer(6);
    stepSeconds(2);
    EXPECT_NEAR(c->transform().position().y, 0.5f, 0.02f);
}

} // namespace
} // namespace sh::testing
