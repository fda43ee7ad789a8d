// Templates multiply: a file holding two copies of another that holds two copies of a third
// doubles at every level. One load may make only so many objects, and a file that would make
// more is refused before its objects are built.
#include "runtime/scene/asset_paths.h"
#include "runtime/scene/scene_build.h"
#include "tests/support/test_world.h"

#include <fstream>

namespace sh::testing {
namespace {

class TemplateLimit : public TestWorld {
protected:
    void SetUp() override {
        previousRoot = assetsRoot();
        TestWorld::SetUp();
        setAssetsRoot(dataDir / "assets");
        std::filesystem::create_directories(dataDir / "assets" / "resources" / "Doubling");
    }
    void TearDown() override {
        TestWorld::TearDown();
        setAssetsRoot(previousRoot);
    }
    // Doubling/T0 .. T<levels - 1>, each holding `copies` instances of the next; the last is one
    // object. T0 makes (copies^levels - 1) / (copies - 1) objects.
    void writeChain(int levels, int copies) {
        for (int i = 0; i < levels; ++i) {
            std::string children;
            for (int c = 0; i + 1 < levels && c < copies; ++c)
                children += std::string(c ? ", " : "") + R"({"template": "Doubling/T)" + std::to_string(i + 1) + "\"}";
            std::ofstream(dataDir / "assets" / "resources" / "Doubling" / ("T" + std::to_string(i) + ".json"))
                << R"({"template": {"name": "T)" << i << R"(", "children": [)" << children << "]}}";
        }
    }

    std::filesystem::path previousRoot;
};

TEST_F(TemplateLimit, AFileThatWouldMakeTooManyObjectsIsRefusedUpFront) {
    writeChain(21, 2); // about two million objects
    const std::string scene = R"({"objects": [{"name": "Floor"}, {"template": "Doubling/T0"}]})";
    auto build = SceneBuild::fromText("house.json", scene);
    build->step();            // reads the file
    ASSERT_TRUE(build->step()) << "refused in its first slice of object creation";
    ASSERT_TRUE(build->failed());
    EXPECT_EQ(build->error(), "house.json: /objects/1/template: template \"Doubling/T0\" makes 2097151 objects; "
                              "one load makes at most 200000");
}

TEST_F(TemplateLimit, ManyLoadsUnderTheLimitStillBuild) {
    writeChain(12, 2); // 4095 objects per instance
    std::string objects;
    for (int i = 0; i < 40; ++i) objects += std::string(i ? ", " : "") + R"({"template": "Doubling/T0"})";
    auto build = SceneBuild::fromText("street.json", "{\"objects\": [" + objects + "]}");
    ASSERT_TRUE(build->finish()) << build->error();
    EXPECT_EQ(build->takeRoots().size(), 40u);

    // Together they pass the limit even though each alone is well under it.
    objects.clear();
    for (int i = 0; i < 50; ++i) objects += std::string(i ? ", " : "") + R"({"template": "Doubling/T0"})";
    auto tooMany = SceneBuild::fromText("city.json", "{\"objects\": [" + objects + "]}");
    EXPECT_FALSE(tooMany->finish());
    EXPECT_EQ(tooMany->error(), "city.json: /objects/48/template: template \"Doubling/T0\" makes 4095 objects, "
                                "which brings this load to 200655; one load makes at most 200000");
}

} // namespace
} // namespace sh::testing
