/*
 * Builds the item name list on demand and reads and writes the small player settings, each getter
 * supplying the value for a key not yet stored. The rank is not stored but worked out from the
 * experience at each call.
 */
#include "game/progress/constants.h"

#include "game/progress/saturating.h"

#include "platform/settings.h"

#include <algorithm>

namespace sh {

std::unique_ptr<std::vector<std::string>> Constants::_itemName;

const std::vector<std::string>& Constants::itemName() {
    if (!_itemName) InitialiseItemName();
    return *_itemName;
}

void Constants::InitialiseItemName() {
    auto names = std::make_unique<std::vector<std::string>>();
    // The position is the item kind, so a new name belongs at the end.
    for (const char* n : {"瓶子", "灯", "杯子", "台灯", "笔记本", "瓜", "西瓜", "木托盘", "金属桶", "木桶", "盘子",
                          "植物", "兔子雕像", "女孩雕像", "电视", "液晶显示器", "花瓶", "木箱", "小型花瓶"})
        names->emplace_back(n);
    // A repeated call replaces the vector and ends references that itemName() returned earlier.
    _itemName = std::move(names);
}

int Constants::Coins() { return Settings::getInt("Coins", defaultCoins); }
void Constants::Coins(int value) { Settings::setInt("Coins", std::max(value, 0)); }
bool Constants::IsSound() { return Settings::getInt("Sound", isSound) != 0; }
void Constants::IsSound(bool on) { Settings::setInt("Sound", on ? 1 : 0); }
int Constants::playerXP() { return Settings::getInt("playerXP", 10); }
// The addition starts from 0, not from the 10 a read reports for a new player.
void Constants::playerXP(int value) { Settings::setInt("playerXP", saturatingAdd(Settings::getInt("playerXP", 0), value)); }

int Constants::playerLevel() {
    const int xp = playerXP();
    // The rank is one below the first threshold above xp: 10 is passed by 110 at index 2, giving
    // rank 1. From 5000000 on, no threshold is higher and the last rank, 11, is returned.
    for (int r = 0; r < static_cast<int>(playerLevelExperience.size()); ++r)
        if (playerLevelExperience[r] > xp) return r - 1;
    return static_cast<int>(playerLevelExperience.size()) - 1;
}

int Constants::GetLevelStars(int levelNumber) const {
    return Settings::getInt(levelStarPrefs + std::to_string(levelNumber), 0);
}
int Constants::setLevelStars(int levelNumber, int stars) const {
    // Only the upper end is capped: 5 stars are stored as 3, under "star7" for level 7.
    const int stored = std::min(stars, totalStars);
    Settings::setInt(levelStarPrefs + std::to_string(levelNumber), stored);
    return stored;
}

} // namespace sh
