#pragma once
// What the level flow needs of an authored level, checked on the built level before it is
// played: a wave it can finish, clock values it passes in order, head shots someone can give,
// cash that is not negative. A level file that breaks a rule is refused whole, with the field.
#include "game/level/level.h"

#include <string>
#include <vector>

namespace sh {

struct LevelProblem {
    std::string field; // "levelsWave[1].levelsProp"
    std::string what;  // "asks for 7 targets; the wave holds 5"
};

struct WaveCensus {
    int props = 0;      // breakable props
    int enemies = 0;    // characters tagged "Enemy"
    int friendlies = 0; // characters tagged "Friendly"
};

// The targets and characters under a wave's root, active or not.
WaveCensus countWave(const GameObject& waveParent);

// Every rule the level breaks, in field order; empty for a playable level.
std::vector<LevelProblem> checkLevel(Level& level);

} // namespace sh
