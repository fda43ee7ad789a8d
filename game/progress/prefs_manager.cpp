/*
 * Keeps the player's progress directly in the settings store, with no copy of its own, so a getter
 * reads what the store holds at that moment. Keys for a level or gun are built by key(), and
 * writes pass through writeInt or writeString. Cash and grenades are read, added to with
 * saturatingAdd and written back, while the other setters replace the old value.
 */
#include "game/progress/prefs_manager.h"

#include "game/progress/saturating.h"
#include "platform/settings.h"

namespace sh {

const std::string PrefsManager::locked = "Locked";
const std::string PrefsManager::unLocked = "Unlocked";
const std::string PrefsManager::completed = "Completed";
const std::string PrefsManager::yes = "Yes";
const std::string PrefsManager::no = "No";

namespace {

// The number sits between the two parts: "Level", 3 and "Stars" give "Level3Stars". These texts
// are the save format, so changing one leaves values already stored under the old key unread.
std::string key(const char* prefix, int n, const char* suffix) { return prefix + std::to_string(n) + suffix; }
// Every settings write is its own committed transaction, so each one is on disk when the
// call returns: that is the flush. An explicit save() would only checkpoint the journal again.
void writeInt(const std::string& k, int v) { Settings::setInt(k, v); }
void writeString(const std::string& k, const std::string& v) { Settings::setString(k, v); }

} // namespace

void PrefsManager::setLevelsStars(int level, int stars) { writeInt(key("Level", level, "Stars"), stars); }
int PrefsManager::getLevelsStars(int level) { return Settings::getInt(key("Level", level, "Stars"), 0); }
void PrefsManager::setLevelBestTime(int level, int second) { writeInt(key("Level", level, "BestTime"), second); }
int PrefsManager::getLevelBestTime(int level) { return Settings::getInt(key("Level", level, "BestTime"), 0); }
void PrefsManager::setFirstTimePlay(const std::string& status) { writeString("FirstTimePlayer", status); }
std::string PrefsManager::getFirstTimePlay() { return Settings::getString("FirstTimePlayer"); }
// The sum can go below zero: 30 stored and an amount of -50 stores -20. A caller that must not
// overdraw compares with getTotalCash first.
void PrefsManager::setTotalCash(int amount) { writeInt("PlayerTotalCash", saturatingAdd(getTotalCash(), amount)); }
int PrefsManager::getTotalCash() { return Settings::getInt("PlayerTotalCash", 0); }
void PrefsManager::setCurrentLevel(int index) { writeInt("CurrentLevel", index); }
int PrefsManager::getCurrentLevel() { return Settings::getInt("CurrentLevel", 0); }
void PrefsManager::setLevelCompleteStatus(int index, const std::string& status) {
    writeString(key("Level", index, "CompleteStatus"), status);
}
std::string PrefsManager::getLevelCompleteStatus(int index) {
    // A level never written reads as the text "Null", which equals none of the status constants,
    // so it counts as neither locked nor completed.
    return Settings::getString(key("Level", index, "CompleteStatus"), "Null");
}
void PrefsManager::setCurrentLevelStatus(int index, const std::string& status) {
    writeString(key("CurrentLevel", index, "Status"), status);
}
std::string PrefsManager::getCurrentLevelStatus(int index) {
    return Settings::getString(key("CurrentLevel", index, "Status"));
}
void PrefsManager::setSelectedGun(int index) { writeInt("SelectedGun", index); }
// An absent key reads as gun 1 here, while the secondary gun starts from 0.
int PrefsManager::getSelectedGun() { return Settings::getInt("SelectedGun", 1); }
void PrefsManager::setGunStatus(int gunID, const std::string& status) {
    writeString(key("SetGun", gunID, "Status"), status);
}
std::string PrefsManager::getGunStatus(int gunID) { return Settings::getString(key("SetGun", gunID, "Status")); }
void PrefsManager::setSelectedSecondary(int index) { writeInt("SelectedSecondaryGun", index); }
int PrefsManager::getSelectedSecondary() { return Settings::getInt("SelectedSecondaryGun", 0); }
void PrefsManager::setSecondaryStatus(int gunID, const std::string& status) {
    writeString(key("SetSecondary", gunID, "Status"), status);
}
std::string PrefsManager::getSecondaryStatus(int gunID) {
    return Settings::getString(key("SetSecondary", gunID, "Status"));
}
// The first change builds on the getter's default of 3, so adding 2 with nothing stored writes 5,
// and adding -1 writes 2.
void PrefsManager::setGrenadesAmount(int amount) { writeInt("Grenades", saturatingAdd(getGrenadesAmount(), amount)); }
int PrefsManager::getGrenadesAmount() { return Settings::getInt("Grenades", 3); }

} // namespace sh
