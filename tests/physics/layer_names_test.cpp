// The layer numbers the code uses against the names the game's physics file gives them, and
// the layers the scenes and templates put their objects on.
#include "platform/physics/layers.h"
#include "runtime/physics/layers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace sh::testing {
namespace {

// Checks that layer numbers agree across the code's constants, the physics file and the JSON
// assets. One test compares the constants with the file in both directions; the other walks the
// scene and resource folders and looks up every integer layer it collects. Both rely on
// `hasConstant` to tell whether a number is named in code.
const std::filesystem::path assets = std::filesystem::path(SH_SOURCE_DIR) / "assets";

bool hasConstant(int layer) {
    return std::any_of(Layers::named.begin(), Layers::named.end(),
                       [&](const Layers::Named& n) { return n.layer == layer; });
}

TEST(LayerNames, CodeAndPhysicsFileNameTheSameLayers) {
    PhysicsLayers file;
    // Has to stop the test on failure, since the comparisons below would otherwise run against
    // names that did not come from the file.
    ASSERT_TRUE(file.load(assets / "physics.json"));
    for (const Layers::Named& n : Layers::named) EXPECT_EQ(file.name(n.layer), n.name) << "layer " << n.layer;
    // The reverse direction: a layer named only in the file has no constant and is caught here.
    // Unnamed numbers are skipped.
    for (int layer = 0; layer < PhysicsLayers::count; ++layer) {
        if (file.name(layer).empty()) continue;
        EXPECT_TRUE(hasConstant(layer)) << "\"" << file.name(layer) << "\" (" << layer << ") has no constant";
    }
}

// An object's "layer" anywhere in the file, with its JSON pointer.
void collectLayers(const nlohmann::json& j, const std::string& at, std::vector<std::pair<std::string, int>>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Only an integer counts as a layer number. A "layer" key holding an object or array
            // is searched like any other value, and one holding a string or other scalar ends the
            // recursion without adding anything.
            if (it.key() == "layer" && it.value().is_number_integer())
                out.emplace_back(at + "/layer", it.value().get<int>());
            else
                collectLayers(it.value(), at + "/" + it.key(), out);
        }
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) collectLayers(j[i], at + "/" + std::to_string(i), out);
    }
}

TEST(LayerNames, ScenesAndTemplatesUseOnlyNamedLayers) {
    int seen = 0;
    for (const auto& folder : {assets / "scenes", assets / "resources"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            std::vector<std::pair<std::string, int>> layers;
            // The root's pointer is the empty string, so a layer in the third element of a
            // top-level array is reported as /2/layer. Malformed JSON throws here and fails the
            // test.
            collectLayers(nlohmann::json::parse(in), "", layers);
            for (const auto& [at, layer] : layers) {
                ++seen;
                EXPECT_TRUE(hasConstant(layer)) << entry.path().string() << ": " << at << ": unnamed layer " << layer;
            }
        }
    }
    EXPECT_GT(seen, 0) << "no scene object sets its layer: the walk found nothing to check";
}

} // namespace
} // namespace sh::testing
