/*
 * Produces the stream of progress writes and checks each one by reading it back. burst looks at
 * the stored first-time marker and runs either the new-player set-up or a randomly drawn activity.
 * Those methods work out the value a key should hold afterwards and hand it, with the setter call,
 * to write, which announces, calls, compares and acknowledges. The random choices come from one
 * seeded generator, but values and branches also depend on what is stored, so a seed repeats a run
 * only from the same starting data. burstKeys must cover the keys these methods write.
 */
#include "app/save_burst/progress_bursts.h"

#include "game/progress/constants.h"
#include "game/progress/prefs_manager.h"
#include "game/progress/saturating.h"
#include "platform/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sh {
namespace {

// The level list and the guns on sale, as the shipped scenes have them.
constexpr int levelCount = 20;
constexpr int primaryGuns = 5;   // 1-5, 1 every player owns
constexpr int secondaryGuns = 2; // 0-1, 0 every player owns
constexpr int firstRunCash = 5000;

// The two overloads fix the text form used both for the announced value and for the read-back, so
// write can compare plain strings.
std::string number(int v) { return std::to_string(v); }

std::string number(float v) {
    // Nine significant digits give every float back exactly.
    char text[32];
    // For example 0.3f prints as 0.300000012. Fewer digits could give two different floats the
    // same text and hide a wrong value from the comparison in write.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// levelKey("Level", 3, "Stars") gives "Level3Stars"; guns use it too, as in "SetGun2Status". The
// result has to match the key the setter stores under, or the read-back in write fails.
std::string levelKey(const char* prefix, int n, const char* suffix) { return prefix + number(n) + suffix; }

} // namespace

StoredValue storedValue(char type, const std::string& key) {
    // Asked first because the getters' defaults would make an absent number look like a stored 0.
    if (!Settings::hasKey(key)) return {};
    switch (type) {
    case 'i':
        return {'i', number(Settings::getInt(key, 0))};
    case 'f':
        return {'f', number(Settings::getFloat(key, 0.0f))};
    default:
        return {'s', Settings::getString(key)};
    }
}

const std::vector<ProgressKey>& burstKeys() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The list has 97 entries: 9 single keys, 5 + 2 guns, 20 levels with 3 keys, and
    // 21 level statuses.
    static const std::vector<ProgressKey> keys = [] {
        std::vector<ProgressKey> k{{'s', "FirstTimePlayer"}, {'i', "PlayerTotalCash"}, {'i', "CurrentLevel"},
                                   {'i', "SelectedGun"},     {'i', "SelectedSecondaryGun"},
                                   {'i', "Grenades"},        {'f', "Sensitivity"},
                                   {'s', "Sounds"},          {'i', "Coins"}};
        for (int g = 1; g <= primaryGuns; ++g) k.push_back({'s', levelKey("SetGun", g, "Status")});
        for (int g = 0; g < secondaryGuns; ++g) k.push_back({'s', levelKey("SetSecondary", g, "Status")});
        for (int n = 0; n < levelCount; ++n) {
            k.push_back({'i', levelKey("Level", n, "Stars")});
            k.push_back({'i', levelKey("Level", n, "BestTime")});
            k.push_back({'s', levelKey("Level", n, "CompleteStatus")});
        }
        // Runs one past the last level: completing level 19 unlocks n + 1, which writes
        // "CurrentLevel20Status".
        for (int n = 0; n <= levelCount; ++n) k.push_back({'s', levelKey("CurrentLevel", n, "Status")});
        return k;
    }();
    return keys;
}

ProgressBursts::ProgressBursts(std::uint64_t seed, std::function<void(std::string_view)> out)
    : random_(seed), out_(std::move(out)) {}

void ProgressBursts::write(char type, const std::string& key, const std::string& value,
                           const std::function<void()>& call) {
    // Numbers start at 0 and are used up by the announcement, so a write that never gets its "ok"
    // still has its own number.
    const std::string seq = std::to_string(seq_++);
    out_("w " + seq + " " + type + " " + key + " " + value + "\n");
    // Must stay between the announcement and the "ok". If the process dies in between, a reader
    // sees "w" without "ok" and has to accept either the old or the new value for this key.
    call();
    const StoredValue now = storedValue(type, key);
    // The type is compared as well, so a key that is missing after the call shows up as '-' even
    // when the expected text is empty.
    if (now.type != type || now.text != value) {
        out_("wrong " + seq + " " + now.type + " " + now.text + "\n");
        std::abort();
    }
    out_("ok " + seq + "\n");
}

int ProgressBursts::burst() {
    const std::uint64_t before = seq_;
    // Read from the store every time, so a set-up that was cut short before its marker was written
    // starts again from its first step.
    if (PrefsManager::getFirstTimePlay() != PrefsManager::no) {
        firstRun();
    } else {
        // Out of ten draws, two buy a gun, two use grenades, one changes options and five complete
        // a level.
        switch (std::uniform_int_distribution<int>(0, 9)(random_)) {
        case 0:
        case 1:
            buyGun();
            break;
        case 2:
        case 3:
            grenades();
            break;
        case 4:
            options();
            break;
        default:
            completeLevel();
            break;
        }
    }
    // write raises seq_ by one per call, so the difference is the number of writes in this burst.
    return static_cast<int>(seq_ - before);
}

// The main menu's set-up for a new player, in its order: the marker goes last.
void ProgressBursts::firstRun() {
    const std::string u = PrefsManager::unLocked;
    write('s', "SetGun1Status", u, [&] { PrefsManager::setGunStatus(1, u); });
    write('s', "SetSecondary0Status", u, [&] { PrefsManager::setSecondaryStatus(0, u); });
    write('s', "CurrentLevel0Status", u, [&] { PrefsManager::setCurrentLevelStatus(0, u); });
    write('i', "CurrentLevel", "0", [] { PrefsManager::setCurrentLevel(0); });
    write('i', "SelectedGun", "1", [] { PrefsManager::setSelectedGun(1); });
    write('i', "SelectedSecondaryGun", "0", [] { PrefsManager::setSelectedSecondary(0); });
    // setTotalCash takes an amount to add, while write needs the resulting total, so the sum is
    // worked out from the stored cash before the call. With 0 stored, both are 5000; with 200
    // stored, the announced value is 5200.
    const int cash = saturatingAdd(PrefsManager::getTotalCash(), firstRunCash);
    write('i', "PlayerTotalCash", number(cash), [] { PrefsManager::setTotalCash(firstRunCash); });
    write('s', "FirstTimePlayer", PrefsManager::no, [] { PrefsManager::setFirstTimePlay(PrefsManager::no); });
}

// The shop: pay, own, carry. Owned guns are bought again now and then; the store does not mind.
void ProgressBursts::buyGun() {
    const bool primary = std::uniform_int_distribution<int>(0, 2)(random_) != 0;
    // Starts at 2 for primaries and is fixed at 1 for secondaries, because gun 1 and secondary 0
    // are already given out by firstRun.
    const int gun = primary ? std::uniform_int_distribution<int>(2, primaryGuns)(random_) : 1;
    const int price = std::uniform_int_distribution<int>(1, 25)(random_) * 1000;
    const std::string u = PrefsManager::unLocked;
    // The price goes in as a negative amount: 12000 in cash and a price of 3000 announce 9000 and
    // pass -3000 to the setter.
    const int cash = saturatingAdd(PrefsManager::getTotalCash(), -price);
    write('i', "PlayerTotalCash", number(cash), [&] { PrefsManager::setTotalCash(-price); });
    if (primary) {
        write('s', levelKey("SetGun", gun, "Status"), u, [&] { PrefsManager::setGunStatus(gun, u); });
        write('i', "SelectedGun", number(gun), [&] { PrefsManager::setSelectedGun(gun); });
    } else {
        write('s', levelKey("SetSecondary", gun, "Status"), u, [&] { PrefsManager::setSecondaryStatus(gun, u); });
        write('i', "SelectedSecondaryGun", number(gun), [&] { PrefsManager::setSelectedSecondary(gun); });
    }
}

// The completion dialog's writes, then the next-level button's.
void ProgressBursts::completeLevel() {
    // The stored level may lie outside the list, and n becomes part of the key names, so it is
    // held to 0-19.
    const int n = std::clamp(PrefsManager::getCurrentLevel(), 0, levelCount - 1);
    const int stars = std::uniform_int_distribution<int>(1, 3)(random_);
    const int used = std::uniform_int_distribution<int>(20, 300)(random_);
    const int reward = std::uniform_int_distribution<int>(1, 40)(random_) * 100;
    const int cash = saturatingAdd(PrefsManager::getTotalCash(), reward);
    write('i', "PlayerTotalCash", number(cash), [&] { PrefsManager::setTotalCash(reward); });
    write('s', levelKey("Level", n, "CompleteStatus"), PrefsManager::completed,
          [&] { PrefsManager::setLevelCompleteStatus(n, PrefsManager::completed); });
    const int best = PrefsManager::getLevelBestTime(n);
    // A best time of 0 or less counts as none yet. With 120 stored, 90 is written, while 120 or
    // 150 makes no write.
    if (best <= 0 || used < best)
        write('i', levelKey("Level", n, "BestTime"), number(used), [&] { PrefsManager::setLevelBestTime(n, used); });
    if (PrefsManager::getLevelsStars(n) < stars)
        write('i', levelKey("Level", n, "Stars"), number(stars), [&] { PrefsManager::setLevelsStars(n, stars); });
    // Skipped when already unlocked, as on a replayed level. With the two conditions above, a
    // completion makes between 3 and 6 writes.
    if (PrefsManager::getCurrentLevelStatus(n + 1) != PrefsManager::unLocked)
        write('s', levelKey("CurrentLevel", n + 1, "Status"), PrefsManager::unLocked,
              [&] { PrefsManager::setCurrentLevelStatus(n + 1, PrefsManager::unLocked); });
    // Wraps after the last level: n = 19 gives 20 % 20 = 0, although the status unlocked above was
    // that of level 20.
    const int next = (n + 1) % levelCount;
    write('i', "CurrentLevel", number(next), [&] { PrefsManager::setCurrentLevel(next); });
}

// A few thrown in a level, or one bought in the shop.
void ProgressBursts::grenades() {
    if (std::uniform_int_distribution<int>(0, 1)(random_)) {
        const int thrown = std::uniform_int_distribution<int>(1, 3)(random_);
        for (int i = 0; i < thrown; ++i) {
            // Read again on every pass because the previous write changed it: from 5, three throws
            // announce 4, 3 and 2. The setter takes the change, here -1.
            const int stock = saturatingAdd(PrefsManager::getGrenadesAmount(), -1);
            write('i', "Grenades", number(stock), [] { PrefsManager::setGrenadesAmount(-1); });
        }
        return;
    }
    const int cash = saturatingAdd(PrefsManager::getTotalCash(), -500);
    write('i', "PlayerTotalCash", number(cash), [] { PrefsManager::setTotalCash(-500); });
    const int stock = saturatingAdd(PrefsManager::getGrenadesAmount(), 1);
    write('i', "Grenades", number(stock), [] { PrefsManager::setGrenadesAmount(1); });
}

// The pause dialog's slider, the menu's sound switch and the coin balance.
void ProgressBursts::options() {
    // Gives 0.2 to 1.0 in steps of 0.01; a draw of 30 gives about 0.5. The same float is announced
    // and stored, so rounding in the sum cannot cause a mismatch.
    const float sensitivity = 0.2f + 0.01f * static_cast<float>(std::uniform_int_distribution<int>(0, 80)(random_));
    write('f', "Sensitivity", number(sensitivity), [&] { Settings::setFloat("Sensitivity", sensitivity); });
    const std::string sounds = std::uniform_int_distribution<int>(0, 1)(random_) ? "True" : "False";
    write('s', "Sounds", sounds, [&] { Settings::setString("Sounds", sounds); });
    // Unlike cash and grenades, coins are set to the final balance, not by a change. The floor
    // matters for small balances: 20 coins and a draw of -50 give 0.
    const int coins = std::max(0, Constants::Coins() + std::uniform_int_distribution<int>(-50, 50)(random_));
    write('i', "Coins", number(coins), [&] { Constants::Coins(coins); });
}

} // namespace sh
