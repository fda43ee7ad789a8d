#pragma once
// The player's progress in the persistent settings: one static operation per key, each write
// flushed at once. Cash and grenades add: pass a negative amount to spend.
#include <string>

namespace sh {

class PrefsManager {
public:
    // Status strings, compared exactly and case-sensitively wherever they are read.
    static const std::string locked;
    static const std::string unLocked;
    static const std::string completed;
    static const std::string yes;
    static const std::string no;

    static void setLevelsStars(int level, int stars);
    static int getLevelsStars(int level);
    static void setLevelBestTime(int level, int second);
    static int getLevelBestTime(int level);
    static void setFirstTimePlay(const std::string& status);
    static std::string getFirstTimePlay();
    static void setTotalCash(int amount);
    static int getTotalCash();
    static void setCurrentLevel(int index);
    static int getCurrentLevel();
    static void setLevelCompleteStatus(int index, const std::string& status);
    static std::string getLevelCompleteStatus(int index);
    static void setCurrentLevelStatus(int index, const std::string& status);
    static std::string getCurrentLevelStatus(int index);
    static void setSelectedGun(int index);
    static int getSelectedGun();
    static void setGunStatus(int gunID, const std::string& status);
    static std::string getGunStatus(int gunID);
    static void setSelectedSecondary(int index);
    static int getSelectedSecondary();
    static void setSecondaryStatus(int gunID, const std::string& status);
    static std::string getSecondaryStatus(int gunID);
    static void setGrenadesAmount(int amount);
    static int getGrenadesAmount();
};

} // namespace sh
