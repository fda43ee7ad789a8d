#pragma once
// Static data shared by the level scenes: the item catalogue's display names, and a few
// settings of their own (coins, the sound switch, experience with the rank it gives, stars
// per level). Unlike the progress keys these writes are not flushed explicitly.
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace sh {

class Constants {
public:
    // The build indices of the three scenes.
    enum class Scene { Splash = 0, MainMenu = 1, Gameplay = 2 };

    static constexpr int defaultCoins = 100;
    static constexpr int isSound = 1;
    static constexpr const char* levelStarPrefs = "star";
    static constexpr int totalStars = 3;
    // The experience at which each rank 0..11 begins.
    static constexpr std::array<int, 12> playerLevelExperience{0,    10,   110,   310,   500,   1000,
                                                               2000, 5000, 10000, 15000, 20000, 5000000};

    // The display names in item-kind order, built on the first request and shared after.
    static const std::vector<std::string>& itemName();
    static void InitialiseItemName();

    static int Coins();
    static void Coins(int value); // never stored below 0
    static bool IsSound();
    static void IsSound(bool on);
    static int playerXP();
    static void playerXP(int value); // adds
    static int playerLevel();

    int GetLevelStars(int levelNumber) const;
    int setLevelStars(int levelNumber, int stars) const; // at most totalStars; returns what it stored

private:
    static std::unique_ptr<std::vector<std::string>> _itemName;
};

} // namespace sh
