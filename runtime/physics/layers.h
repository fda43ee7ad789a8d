#pragma once
// Layer names and which layer pairs collide, from assets/physics.json:
//
//   { "layers": { "Default": 0, "Breakable": 13, ... },
//     "ignore": [ ["Debris", "Debris"], ["Debris", 8] ] }
//
// Every pair collides unless listed under "ignore"; a pair names layers by name or number.
// A file that fails any check is reported with its path and the JSON pointer at fault, and
// none of it is used.
#include "platform/physics/layers.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace sh {

class PhysicsLayers {
public:
    static constexpr int count = 32;

    PhysicsLayers(); // the defaults: "Default" 0, "Breakable" 13, everything collides

    // Replaces names and matrix with the file's; false (with an error line) keeps the current ones.
    bool load(const std::filesystem::path& file);
    bool loadText(std::string_view text, const std::string& fileName);

    const std::string& name(int layer) const;
    int layerOf(std::string_view name) const; // -1 when unknown
    bool collides(int a, int b) const;
    void setCollides(int a, int b, bool collide);
    // Bits of the layers `layer` collides with.
    int mask(int layer) const { return static_cast<int>(masks_[static_cast<std::size_t>(layer & 31)]); }

private:
    std::array<std::string, count> names_;
    std::array<unsigned, count> masks_;
};

} // namespace sh
