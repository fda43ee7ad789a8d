// Each layer includes only what it may see; the check names the file and line that does not.
#include "tests/layers/layer_includes.h"

#include "tests/settings/temp_dir.h"

#include <gtest/gtest.h>

namespace sh::testing {
namespace {

// Puts each fault on its own line for a failure message; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// Runs the check on the real tree. An include that breaks the rules anywhere in a layer fails this
// test, and the output lists every such include at once, not just the first.
TEST(LayerIncludes, SourceTreeKeepsEveryLayerToWhatItMaySee) {
    const auto faults = layerIncludeFaults(SH_SOURCE_DIR);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(LayerIncludes, NamesTheFileAndLineOfEachForbiddenInclude) {
    // `file` is relative to the temporary root and its first folder picks the rule that applies.
    // `include` is the whole line as written to the file, and `fault` the complete expected
    // message, so changing the wording in fault() means changing these rows.
    struct Case {
        const char* file;
        const char* include;
        const char* fault; // "" when the include is allowed
    };
    // The rows go through each way fault() can answer, with both bracket styles, odd spacing and a
    // commented-out line. The tests/ row passes because no rule names that folder, so its file is
    // never opened.
    const Case cases[] = {
        {"game/level/peek.h", R"(#include "runtime/scene/world.h")",
         R"(game/level/peek.h:2: includes "runtime/scene/world.h": game/ sees only game/, platform/)"},
        {"game/level/peek.h", "#include <runtime/scene/world.h>",
         "game/level/peek.h:2: includes <runtime/scene/world.h>: game/ sees only game/, platform/"},
        {"game/menus/save.cpp", "#include <nlohmann/json.hpp>",
         "game/menus/save.cpp:2: includes <nlohmann/json.hpp>: game/ sees no library but the standard one and GLM"},
        {"game/menus/save.cpp", R"(#include "kit/player/rig_bob.h")",
         R"(game/menus/save.cpp:2: includes "kit/player/rig_bob.h": game/ sees only game/, platform/)"},
        {"game/menus/save.cpp", R"(  #  include "../runtime/scene/world.h")",
         R"(game/menus/save.cpp:2: includes "../runtime/scene/world.h": a path out of the include root)"},
        {"game/menus/save.cpp", "#include SOME_HEADER",
         "game/menus/save.cpp:2: includes SOME_HEADER: game/ names its headers, never a macro"},
        {"game/menus/save.cpp", R"(// #include "runtime/scene/world.h")", ""},
        {"game/menus/save.cpp", R"(#include "platform/engine.h")", ""},
        {"game/menus/save.cpp", "#include <vector>", ""},
        {"game/menus/save.cpp", "#include <glm/gtc/matrix_transform.hpp>", ""},
        {"kit/player/rig.cpp", R"(#include "game/weaponkit/firearm.h")", ""},
        {"kit/player/rig.cpp", R"(#include "content/art/weapons/guns.h")",
         R"(kit/player/rig.cpp:2: includes "content/art/weapons/guns.h": kit/ sees only kit/, game/, platform/)"},
        {"content/art/box.cpp", R"(#include "game/level/level.h")",
         R"(content/art/box.cpp:2: includes "game/level/level.h": content/ sees only content/, platform/)"},
        {"platform/engine.h", R"(#include "runtime/scene/world.h")",
         R"(platform/engine.h:2: includes "runtime/scene/world.h": platform/ sees only platform/)"},
        {"platform/engine.h", "#include <spdlog/spdlog.h>",
         "platform/engine.h:2: includes <spdlog/spdlog.h>: platform/ sees no library but the standard one and GLM"},
        {"runtime/physics/world.cpp", R"(#include "game/level/level.h")",
         R"(runtime/physics/world.cpp:2: includes "game/level/level.h": runtime/ sees only runtime/, platform/)"},
        {"runtime/physics/world.cpp", R"(#include "kit/player/rig_bob.h")",
         R"(runtime/physics/world.cpp:2: includes "kit/player/rig_bob.h": runtime/ sees only runtime/, platform/)"},
        {"runtime/physics/world.cpp", "#include <btBulletDynamicsCommon.h>", ""},
        {"runtime/text/font.cpp", "#include FT_FREETYPE_H", ""},
        {"tests/level/peek_test.cpp", R"(#include "runtime/scene/world.h")", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " with " + c.include);
        // A fresh root for each row: a file left by an earlier one, such as game/level/peek.h,
        // would be scanned again and add its fault to this result.
        test::TempDir root;
        const auto file = root.path() / c.file;
        // The folders have to exist before the file can be written into them.
        std::filesystem::create_directories(file.parent_path());
        test::writeBytes(file, std::string("#pragma once\n") + c.include + "\n");
        const auto faults = layerIncludeFaults(root.path());
        // Reads the first character, which is the terminator for "". Comparing against a whole
        // one-element list also catches a fault reported twice or an extra one.
        if (*c.fault)
            EXPECT_EQ(faults, std::vector<std::string>{c.fault});
        else
            EXPECT_TRUE(faults.empty()) << joined(faults);
    }
}

} // namespace
} // namespace sh::testing
