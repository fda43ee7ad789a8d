// The progress writer the crash trials kill: what it announces must be exactly what the store
// holds once the write is acknowledged, and it may only write keys it reports when it reopens
// a folder, else a lost write under an unreported key would go unnoticed by the trials.
#include "app/save_burst/progress_bursts.h"
#include "game/progress/prefs_manager.h"
#include "platform/settings.h"
#include "runtime/settings/settings_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <sstream>

namespace sh {
namespace {

struct Start {
    const char* what;
    bool newPlayer;
    void (*prepare)();
};

const Start starts[] = {
    {"a new player", true, [] {}},
    {"a returning player near the cash limit", false,
     [] {
         PrefsManager::setFirstTimePlay(PrefsManager::no);
         PrefsManager::setTotalCash(std::numeric_limits<int>::max() - 1000);
         PrefsManager::setCurrentLevel(19);
     }},
    {"a player in debt with no grenades left", false,
     [] {
         PrefsManager::setFirstTimePlay(PrefsManager::no);
         PrefsManager::setTotalCash(std::numeric_limits<int>::min() + 500);
         PrefsManager::setGrenadesAmount(-3);
     }},
};

TEST(SaveBurst, EveryAcknowledgedWriteIsWhatItAnnouncedAndUnderAReportedKey) {
    std::set<std::string> reported;
    for (const ProgressKey& k : burstKeys()) reported.insert(k.key);
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        useSettingsStore(SettingsStore::openInMemory());
        start.prepare();
        std::map<std::string, StoredValue> expected;
        for (const ProgressKey& k : burstKeys()) expected[k.key] = storedValue(k.type, k.key);

        std::vector<std::string> lines;
        ProgressBursts writer(7, [&](std::string_view line) { lines.emplace_back(line); });
        for (int b = 0; b < 300; ++b) writer.burst();
        ASSERT_EQ(lines.size(), 2 * writer.writes());

        // Announced, then acknowledged, one write at a time; replayed over the start, the
        // announced values are what the store now reads.
        std::set<std::string> written;
        for (std::size_t i = 0; i < lines.size(); i += 2) {
            std::istringstream w(lines[i]);
            std::string tag, seq, key, value;
            char type = 0;
            w >> tag >> seq >> type >> key;
            std::getline(w >> std::ws, value);
            ASSERT_EQ(tag, "w") << lines[i];
            ASSERT_EQ(lines[i + 1], "ok " + seq + "\n");
            EXPECT_TRUE(reported.count(key)) << key << " is written but not reported on reopening";
            expected[key] = {type, value};
            written.insert(key);
        }
        for (const ProgressKey& k : burstKeys()) EXPECT_EQ(storedValue(k.type, k.key), expected[k.key]) << k.key;
        // The bursts reach the progress the trials are about, not just one corner of it.
        if (start.newPlayer) {
            for (const char* key : {"PlayerTotalCash", "Grenades", "SelectedGun", "Level5Stars", "CurrentLevel6Status",
                                    "SetGun3Status", "Sensitivity", "FirstTimePlayer"}) {
                EXPECT_TRUE(written.count(key)) << key;
            }
        }
    }
    useSettingsStore(nullptr);
}

} // namespace
} // namespace sh
