/*
 * Gives Level its plain stored clock values and the two concrete kinds their derived ones, and
 * registers the fields under the names scene files use. LevelsController reads the mode, the limit
 * and the star marks through the virtual getters, so the kind of level decides what it gets. Each
 * override writes its value into the protected base field as it returns it, so even a read changes
 * the object.
 */
#include "game/level/level.h"

#include <array>

namespace sh {

std::span<const EnumEntry> enumEntries(LevelMode*) {
    // The returned span only points at the table, so the table has to be static; a local array
    // would be gone once the function returned.
    static constexpr std::array<EnumEntry, 2> names{
        {{"TimeTrial", int(LevelMode::TimeTrial)}, {"FreeTime", int(LevelMode::FreeTime)}}};
    return names;
}

void Wave::reflect(Reflection<Wave>& r) {
    r.field("waveParent", &Wave::waveParent)
        .field("levelsProp", &Wave::levelsProp)
        .field("levelsFriendly", &Wave::levelsFriendly);
}
SH_REFLECT(Wave);

LevelMode Level::mode() { return modeValue; }
void Level::mode(LevelMode value) { modeValue = value; }
int Level::levelTime() { return levelTimeValue; }
void Level::levelTime(int value) { levelTimeValue = value; }
int Level::time3Star() { return time3StarValue; }
void Level::time3Star(int value) { time3StarValue = value; }
int Level::time2Star() { return time2StarValue; }
void Level::time2Star(int value) { time2StarValue = value; }

// The clock entries bind the stored values, not the virtual properties, so filling them runs no
// override. A derived kind replaces them at the first access: in a time trial with a stored
// time3Star of 40 and a timeFor3Star of 30, time3Star() returns 30 and leaves 30 stored.
void Level::reflect(Reflection<Level>& r) {
    r.field("LevelStartMessage", &Level::LevelStartMessage)
        .field("ItemsList", &Level::ItemsList)
        .field("levelsWave", &Level::levelsWave)
        .field("headShotCount", &Level::headShotCount)
        .field("rewardFor1HeadShot", &Level::rewardFor1HeadShot)
        .field("rewardFor1SavedFriendly", &Level::rewardFor1SavedFriendly)
        .field("cashFor1Star", &Level::cashFor1Star)
        .field("playerStartPosition", &Level::playerStartPosition)
        .field("mode", &Level::modeValue)
        .field("levelTime", &Level::levelTimeValue)
        .field("time3Star", &Level::time3StarValue)
        .field("time2Star", &Level::time2StarValue);
}
SH_REFLECT(Level);

// The concrete kinds derive every clock value; reads refresh the stored copy so the base
// fields always agree with what the level reports.
LevelMode LevelTimeTrial::mode() { return modeValue = LevelMode::TimeTrial; }
// The passed mode is ignored, so the type of the object alone fixes which clock runs.
void LevelTimeTrial::mode(LevelMode) { modeValue = LevelMode::TimeTrial; }
int LevelTimeTrial::levelTime() { return levelTimeValue = levelsTime; }
void LevelTimeTrial::levelTime(int) { levelTimeValue = levelsTime; }
int LevelTimeTrial::time3Star() { return time3StarValue = timeFor3Star; }
void LevelTimeTrial::time3Star(int) { time3StarValue = timeFor3Star; }
int LevelTimeTrial::time2Star() { return time2StarValue = timeFor2Star; }
void LevelTimeTrial::time2Star(int) { time2StarValue = timeFor2Star; }

void LevelTimeTrial::reflect(Reflection<LevelTimeTrial>& r) {
    r.field("levelsTime", &LevelTimeTrial::levelsTime)
        .field("timeFor3Star", &LevelTimeTrial::timeFor3Star)
        .field("timeFor2Star", &LevelTimeTrial::timeFor2Star);
}
SH_REFLECT(LevelTimeTrial);

LevelMode LevelFreeTime::mode() { return modeValue = LevelMode::FreeTime; }
void LevelFreeTime::mode(LevelMode) { modeValue = LevelMode::FreeTime; }
// A count-up has no limit; 0 is the elapsed time LevelsController starts from.
int LevelFreeTime::levelTime() { return levelTimeValue = 0; }
void LevelFreeTime::levelTime(int) { levelTimeValue = 0; }
int LevelFreeTime::time3Star() { return time3StarValue = timeFor3Star; }
void LevelFreeTime::time3Star(int) { time3StarValue = timeFor3Star; }
int LevelFreeTime::time2Star() { return time2StarValue = timeFor2Star; }
void LevelFreeTime::time2Star(int) { time2StarValue = timeFor2Star; }

void LevelFreeTime::reflect(Reflection<LevelFreeTime>& r) {
    r.field("timeFor3Star", &LevelFreeTime::timeFor3Star).field("timeFor2Star", &LevelFreeTime::timeFor2Star);
}
SH_REFLECT(LevelFreeTime);

} // namespace sh
