#pragma once
// The layers the code relies on by number. assets/physics.json gives the same numbers the
// same names (what collides with what is decided there, not here); tools/scenes/layers.py
// reads that file so the scene generators use them too. Weapon is a drawing layer only: the
// weapon camera draws it on top of the world and the main camera leaves it out.
#include <array>
#include <string_view>

namespace sh {

struct Layers {
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2; // rays and blasts pass through it
    static constexpr int Player = 8;
    static constexpr int Enemy = 9;
    static constexpr int Weapon = 10;
    static constexpr int Debris = 12; // loose pieces: they hit the room, not each other or the player
    static constexpr int Breakable = 13;

    // A layer mask with only `layer` in it.
    static constexpr int bit(int layer) { return 1 << layer; }

    struct Named {
        std::string_view name;
        int layer;
    };
    // Every layer above by its name in assets/physics.json.
    static constexpr std::array<Named, 7> named{{{"Default", Default},
                                                 {"IgnoreRaycast", IgnoreRaycast},
                                                 {"Player", Player},
                                                 {"Enemy", Enemy},
                                                 {"Weapon", Weapon},
                                                 {"Debris", Debris},
                                                 {"Breakable", Breakable}}};
};

} // namespace sh
