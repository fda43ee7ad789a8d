// The saved progress: keys, defaults, the additive writes, and the catalogue's own settings.
#include "game/progress/constants.h"
#include "game/progress/item_id.h"
#include "game/progress/prefs_manager.h"
#include "platform/settings.h"
#include "runtime/settings/settings_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace sh {
namespace {

// PrefsManager and Constants both go through the global Settings, so installing a fresh in-memory
// store isolates each test, and removing it afterwards keeps keys from leaking into the next.
class ProgressStore : public ::testing::Test {
protected:
    void SetUp() override { useSettingsStore(SettingsStore::openInMemory()); }
    void TearDown() override { useSettingsStore(nullptr); }
};

// The defaults differ by key: a level's completion reads "Null" when unset, while the unlock
// statuses read as an empty string. Code that tests for "not set" has to use the right one.
TEST_F(ProgressStore, EmptyStoreReadsTheDefaults) {
    EXPECT_EQ(PrefsManager::getSelectedGun(), 1);
    EXPECT_EQ(PrefsManager::getSelectedSecondary(), 0);
    EXPECT_EQ(PrefsManager::getGrenadesAmount(), 3);
    EXPECT_EQ(PrefsManager::getTotalCash(), 0);
    EXPECT_EQ(PrefsManager::getCurrentLevel(), 0);
    EXPECT_EQ(PrefsManager::getLevelsStars(4), 0);
    EXPECT_EQ(PrefsManager::getLevelBestTime(4), 0);
    EXPECT_EQ(PrefsManager::getLevelCompleteStatus(4), "Null");
    EXPECT_EQ(PrefsManager::getCurrentLevelStatus(4), "");
    EXPECT_EQ(PrefsManager::getGunStatus(2), "");
    EXPECT_EQ(PrefsManager::getSecondaryStatus(1), "");
    EXPECT_EQ(PrefsManager::getFirstTimePlay(), "");
}

// These setters add to the stored value instead of replacing it, and a negative amount spends. 100
// - 300 leaves a balance of -200.
TEST_F(ProgressStore, CashAndGrenadesAddAndNeverClamp) {
    PrefsManager::setGrenadesAmount(1);
    EXPECT_EQ(Settings::getInt("Grenades"), 4); // the default 3 plus 1
    PrefsManager::setTotalCash(100);
    PrefsManager::setTotalCash(-300);
    EXPECT_EQ(PrefsManager::getTotalCash(), -200);
}

// The adding writes stop at the ends of a stored integer: a huge credit leaves the richest
// balance there is, a huge debit the poorest, and nothing wraps round to the other sign.
TEST_F(ProgressStore, AddingWritesSaturateInsteadOfWrapping) {
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    // One row per adding write, so that the same limits are checked on all three. Plain function
    // pointers are enough because the lambdas capture nothing.
    struct Adder {
        const char* name;
        void (*add)(int);
        int (*read)();
        const char* key;
    };
    const Adder adders[] = {
        {"cash", PrefsManager::setTotalCash, PrefsManager::getTotalCash, "PlayerTotalCash"},
        {"grenades", PrefsManager::setGrenadesAmount, PrefsManager::getGrenadesAmount, "Grenades"},
        {"experience", [](int v) { Constants::playerXP(v); }, [] { return Constants::playerXP(); }, "playerXP"},
    };
    // The first four rows pass an end of the range and stop there: top - 5 plus 10 would be 5 too
    // many. The last adds both extremes, whose true sum of -1 fits and so must not be clamped.
    const struct {
        int stored, amount, expect;
    } table[] = {
        {top - 5, 10, top},
        {top, top, top},
        {bottom + 5, -10, bottom},
        {bottom, bottom, bottom},
        {-200, top, top - 200}, // in range: the plain sum
        {top, bottom, -1},
    };
    for (const Adder& a : adders)
        for (const auto& row : table) {
            SCOPED_TRACE(std::string(a.name) + " " + std::to_string(row.stored) + " + " + std::to_string(row.amount));
            // Written by key, because going through the setter would add to whatever the previous
            // row left.
            Settings::setInt(a.key, row.stored);
            a.add(row.amount);
            EXPECT_EQ(a.read(), row.expect);
        }
}

// Level 1 and level 10 share a prefix, as do the current level and its status, so each pair is
// written together to show that neither overwrites the other.
TEST_F(ProgressStore, KeysAreFormedWithoutPaddingOrConfusion) {
    PrefsManager::setLevelsStars(1, 2);
    PrefsManager::setLevelsStars(10, 3);
    PrefsManager::setCurrentLevel(7);
    PrefsManager::setCurrentLevelStatus(7, PrefsManager::unLocked);
    PrefsManager::setLevelBestTime(12, 44);
    PrefsManager::setGunStatus(3, PrefsManager::unLocked);
    PrefsManager::setSecondaryStatus(1, PrefsManager::unLocked);
    // Reads the raw keys, not the getters, to pin their spelling. A renamed key would still pass a
    // round trip, but progress saved under the old one would read as the default.
    EXPECT_EQ(Settings::getInt("Level1Stars"), 2);
    EXPECT_EQ(Settings::getInt("Level10Stars"), 3);
    EXPECT_EQ(Settings::getInt("CurrentLevel"), 7);
    EXPECT_EQ(Settings::getString("CurrentLevel7Status"), "Unlocked");
    EXPECT_EQ(Settings::getInt("Level12BestTime"), 44);
    EXPECT_EQ(Settings::getString("SetGun3Status"), "Unlocked");
    EXPECT_EQ(Settings::getString("SetSecondary1Status"), "Unlocked");
}

// The setter keeps the text as given and the comparison is case-sensitive, so "unlocked" does not
// count as unlocked.
TEST_F(ProgressStore, StatusesCompareExactly) {
    PrefsManager::setGunStatus(2, "unlocked");
    EXPECT_NE(PrefsManager::getGunStatus(2), PrefsManager::unLocked);
}

TEST_F(ProgressStore, ExperienceReadsTenButAddsFromZero) {
    EXPECT_EQ(Constants::playerXP(), 10);
    EXPECT_EQ(Constants::playerLevel(), 1);
    // The 10 is only what an empty store reads as; the addition starts from 0. The first gain of 5
    // therefore stores 5, not 15, and the rank visibly falls from 1 to 0.
    Constants::playerXP(5);
    EXPECT_EQ(Constants::playerXP(), 5);
    EXPECT_EQ(Constants::playerLevel(), 0);
}

// A threshold counts as reached when experience equals it: 109 is rank 1 and 110 is rank 2.
// Negative experience gives -1, which must not be used as an index, and the top rank, 11, has no
// upper end.
TEST_F(ProgressStore, RankIsTheLastThresholdReached) {
    const struct {
        int xp, rank;
    } table[] = {{-1, -1}, {0, 0},   {9, 0},      {10, 1},       {109, 1},      {110, 2},
                 {499, 3}, {500, 4}, {20000, 10}, {4999999, 10}, {5000000, 11}, {90000000, 11}};
    for (const auto& row : table) {
        Settings::setInt("playerXP", row.xp);
        EXPECT_EQ(Constants::playerLevel(), row.rank) << "xp " << row.xp;
    }
}

TEST_F(ProgressStore, CoinsSoundAndStars) {
    EXPECT_EQ(Constants::Coins(), 100);
    Constants::Coins(-20);
    // The default of 100 is not the base of this write: the result is 0, not 80. Unlike cash,
    // coins do not go negative.
    EXPECT_EQ(Constants::Coins(), 0);
    EXPECT_TRUE(Constants::IsSound());
    Constants::IsSound(false);
    // The fallback of 1 differs from the expected 0, so this passes only if the key was really
    // written.
    EXPECT_EQ(Settings::getInt("Sound", 1), 0);
    Constants constants;
    // A count of 7 is capped at 3, and the capped value is both returned and stored.
    EXPECT_EQ(constants.setLevelStars(4, 7), 3);
    EXPECT_EQ(Settings::getInt("star4"), 3);
    EXPECT_EQ(constants.GetLevelStars(4), 3);
}

TEST(ItemCatalogue, NamesAreBuiltOnceAndIndexedByKind) {
    // Compares addresses, not contents: repeated calls must hand out the same list.
    const auto* first = &Constants::itemName();
    EXPECT_EQ(first, &Constants::itemName());
    // An ASSERT, so that a shorter list stops the test before the lookups below index past its
    // end.
    ASSERT_EQ(first->size(), 19u);
    // A name's position is its ItemId value, so adding or moving a kind means changing the enum
    // and the list together.
    EXPECT_EQ((*first)[static_cast<int>(ItemId::Desk)], "台灯");
    EXPECT_EQ((*first)[static_cast<int>(ItemId::bottle)], "瓶子");
    EXPECT_EQ((*first)[static_cast<int>(ItemId::smallVase)], "小型花瓶");
    // This gives the enumerator's own spelling for a number, separate from the display names
    // above.
    EXPECT_EQ(itemIdName(8), "MetalBarrell");
}

} // namespace
} // namespace sh
