/*
 * Holds the names of 32 layers and, for each, a mask in which bit b says whether it collides with
 * layer b. loadText builds both tables in locals, reports the first failed check as a thrown
 * LayerError it catches itself, and replaces the members only once the whole document has passed.
 * Each change to the matrix is made in both layers' masks, so collides(a, b) and collides(b, a)
 * agree.
 */
#include "runtime/physics/layers.h"

#include "platform/engine/log.h"
#include "runtime/core/text_file.h"
#include "runtime/scene/load_error.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace sh {

namespace {

using Json = nlohmann::json;

// Thrown while reading and caught in loadText; an empty pointer means the document itself and is
// logged as "/".
struct LayerError {
    std::string pointer;
    std::string what;
};

// A layer named in an "ignore" pair: a known name, or a number 0..31.
int readPairLayer(const Json& v, const std::array<std::string, PhysicsLayers::count>& names, const std::string& at) {
    if (v.is_number_integer()) {
        // Read wide and checked before narrowing: as an int, 4294967296 could turn into layer 0.
        auto n = v.get<long long>();
        if (n < 0 || n >= PhysicsLayers::count)
            throw LayerError{at, "layer " + std::to_string(n) + " is outside 0..31"};
        return static_cast<int>(n);
    }
    if (!v.is_string()) throw LayerError{at, "expected a layer name or number"};
    auto s = v.get<std::string>();
    // Unnamed slots are empty strings, so without the check an empty name would match the first of
    // them.
    for (int i = 0; i < PhysicsLayers::count; ++i)
        if (!s.empty() && names[static_cast<std::size_t>(i)] == s) return i;
    throw LayerError{at, "unknown layer \"" + s + "\""};
}

} // namespace

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    names_[Layers::Breakable] = "Breakable";
    masks_.fill(~0u);
}

bool PhysicsLayers::load(const std::filesystem::path& file) {
    std::string text, why;
    if (!readTextFile(file, text, why)) {
        Log::error(file.string() + ": " + why + "; default physics layers are used");
        return false;
    }
    return loadText(text, file.string());
}

bool PhysicsLayers::loadText(std::string_view text, const std::string& fileName) {
    // These start empty, so built-in names such as "Default" are gone after a load unless the file
    // lists them.
    std::array<std::string, count> names;
    std::array<unsigned, count> masks;
    masks.fill(~0u);
    try {
        Json doc = Json::parse(text);
        if (!doc.is_object()) throw LayerError{"", "expected an object"};
        // A misspelt "ignore" is reported here instead of quietly leaving its pairs colliding.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "layers" && it.key() != "ignore") throw LayerError{"", "unknown key \"" + it.key() + "\""};
        if (doc.contains("layers")) {
            const Json& layers = doc["layers"];
            if (!layers.is_object()) throw LayerError{"/layers", "expected an object of name: number"};
            for (auto it = layers.begin(); it != layers.end(); ++it) {
                std::string at = "/layers/" + pointerToken(it.key());
                if (it.key().empty()) throw LayerError{at, "a layer name cannot be empty"};
                if (!it.value().is_number_integer()) throw LayerError{at, "expected a layer number 0..31"};
                auto n = it.value().get<long long>();
                if (n < 0 || n >= count) throw LayerError{at, "layer " + std::to_string(n) + " is outside 0..31"};
                auto& slot = names[static_cast<std::size_t>(n)];
                if (!slot.empty())
                    throw LayerError{at, "layer " + std::to_string(n) + " is already named \"" + slot + "\""};
                slot = it.key();
            }
        }
        // Read after "layers" whatever their order in the file, since pairs may use the names
        // defined there.
        if (doc.contains("ignore")) {
            const Json& pairs = doc["ignore"];
            if (!pairs.is_array()) throw LayerError{"/ignore", "expected a list of layer pairs"};
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                std::string at = "/ignore/" + std::to_string(i);
                if (!pairs[i].is_array() || pairs[i].size() != 2)
                    throw LayerError{at, "expected a pair [layer, layer]"};
                int a = readPairLayer(pairs[i][0], names, at + "/0");
                int b = readPairLayer(pairs[i][1], names, at + "/1");
                // For [13, 8], mask 13 loses bit 8 and mask 8 loses bit 13; a layer paired with
                // itself clears the same bit twice.
                masks[static_cast<std::size_t>(a)] &= ~(1u << b);
                masks[static_cast<std::size_t>(b)] &= ~(1u << a);
            }
        }
    } catch (const LayerError& e) {
        Log::error(fileName + ": " + (e.pointer.empty() ? std::string("/") : e.pointer) + ": " + e.what +
                   "; default physics layers are used");
        return false;
    } catch (const Json::exception& e) {
        Log::error(fileName + ": invalid JSON: " + e.what() + "; default physics layers are used");
        return false;
    }
    names_ = names;
    masks_ = masks;
    return true;
}

const std::string& PhysicsLayers::name(int layer) const {
    // Gives numbers out of range an empty name that can still be returned by reference.
    static const std::string none;
    return layer >= 0 && layer < count ? names_[static_cast<std::size_t>(layer)] : none;
}

int PhysicsLayers::layerOf(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

bool PhysicsLayers::collides(int a, int b) const {
    if (a < 0 || a >= count || b < 0 || b >= count) return false;
    // With only layer 8 ignored the mask is 0xFFFFFEFF; shifted right by 8 its lowest bit is 0, so
    // no collision.
    return (masks_[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Bodies already in the world keep the mask they were added with until PhysicsWorld::layersChanged
// adds them again.
void PhysicsLayers::setCollides(int a, int b, bool collide) {
    if (a < 0 || a >= count || b < 0 || b >= count) return;
    auto& ma = masks_[static_cast<std::size_t>(a)];
    auto& mb = masks_[static_cast<std::size_t>(b)];
    if (collide) {
        ma |= 1u << b;
        mb |= 1u << a;
    } else {
        ma &= ~(1u << b);
        mb &= ~(1u << a);
    }
}

} // namespace sh
