#pragma once
// A level file's definition as authored, read straight from its JSON (no game code between):
// what the flow tests check the game's results against.
#include "game/level/level.h"
#include "platform/engine/level_files.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>

namespace sh::testing {

struct LevelData {
    std::string type; // LevelTimeTrial or LevelFreeTime
    nlohmann::json fields;
    int cashFor1Star = 0;
    int perHeadShot = 0;
    int perFriendly = 0;
    int friendlies = 0;
};

inline LevelData readLevelData(int number) {
    const auto files = LevelFiles::list();
    if (number < 0 || number >= static_cast<int>(files.size()))
        throw std::runtime_error("no level file " + std::to_string(number));
    std::ifstream in(files[number]);
    const nlohmann::json root = nlohmann::json::parse(in).at("template");
    // Fields the file leaves out keep the level type's own values.
    const LevelTimeTrial defaults;
    for (const auto& c : root.value("components", nlohmann::json::array())) {
        const std::string type = c.at("type");
        if (type != "LevelTimeTrial" && type != "LevelFreeTime") continue;
        LevelData d{type, c.value("fields", nlohmann::json::object())};
        d.cashFor1Star = d.fields.value("cashFor1Star", defaults.cashFor1Star);
        d.perHeadShot = d.fields.value("rewardFor1HeadShot", defaults.rewardFor1HeadShot);
        d.perFriendly = d.fields.value("rewardFor1SavedFriendly", defaults.rewardFor1SavedFriendly);
        for (const auto& wave : d.fields.value("levelsWave", nlohmann::json::array()))
            d.friendlies += wave.value("levelsFriendly", 0);
        return d;
    }
    throw std::runtime_error(files[number] + ": no level definition on its root");
}

} // namespace sh::testing
