// sh::Settings is what game code calls; it must reach whichever store the app installed, and
// keep working when none was.
#include "platform/settings.h"
#include "runtime/core/log_setup.h"
#include "runtime/settings/settings_store.h"
#include "tests/settings/temp_dir.h"

#include <gtest/gtest.h>

namespace sh {
namespace {

// The installed store is process-wide; every test leaves none behind.
class SettingsFacade : public ::testing::Test {
protected:
    // Cleared before as well as after, so a store left by other code in the process cannot reach
    // the first test.
    void SetUp() override { useSettingsStore(nullptr); }
    void TearDown() override { useSettingsStore(nullptr); }
};

TEST_F(SettingsFacade, WorksInMemoryWhenNoStoreWasInstalled) {
    LogCapture log;
    Settings::setInt("fov", 90);
    EXPECT_EQ(Settings::getInt("fov"), 90);
    EXPECT_TRUE(currentSettingsStore().inMemory());
    // Three uses without a store, the set, the get and the direct lookup, give one warning between
    // them.
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
}

TEST_F(SettingsFacade, ReachesTheInstalledStore) {
    test::TempDir dir;
    useSettingsStore(SettingsStore::open(dir.path()));
    Settings::setInt("fov", 100);
    Settings::setFloat("sensitivity", 1.25f);
    Settings::setString("name", "Ada");
    // Set and then deleted, so the checks after reopening show that the deletion reached the file
    // too.
    Settings::setString("doomed", "x");
    Settings::deleteKey("doomed");
    Settings::save();
    EXPECT_TRUE(Settings::hasKey("fov"));
    EXPECT_FALSE(Settings::hasKey("doomed"));

    // Replacing the store closes the old one; the values are in its file.
    useSettingsStore(SettingsStore::open(dir.path()));
    EXPECT_EQ(Settings::getInt("fov"), 100);
    EXPECT_EQ(Settings::getFloat("sensitivity"), 1.25f);
    EXPECT_EQ(Settings::getString("name"), "Ada");
    // The key is absent, so the caller's fallback comes back instead of "x".
    EXPECT_EQ(Settings::getString("doomed", "gone"), "gone");

    Settings::deleteAll();
    useSettingsStore(nullptr);
    // Opened directly, past the facade, to show that deleteAll emptied the file and not just the
    // installed store.
    EXPECT_FALSE(SettingsStore::open(dir.path())->hasKey("fov"));
}

TEST_F(SettingsFacade, EveryChangeMovesTheChangeCountAndReadsDoNot) {
    struct Case {
        const char* what;
        // A plain function pointer, so the cases cannot capture anything. They share one store and
        // run in order: deleteKey removes the "a" that setInt wrote, and the reads run on the
        // empty store installed just before them.
        void (*act)();
        bool moves;
    };
    const Case cases[] = {
        {"setInt", [] { Settings::setInt("a", 1); }, true},
        {"setFloat", [] { Settings::setFloat("b", 1.5f); }, true},
        {"setString", [] { Settings::setString("c", "x"); }, true},
        {"deleteKey", [] { Settings::deleteKey("a"); }, true},
        {"deleteAll", [] { Settings::deleteAll(); }, true},
        {"new store", [] { useSettingsStore(SettingsStore::openInMemory()); }, true},
        {"reads", [] { (void)Settings::getInt("a"), (void)Settings::hasKey("b"), (void)Settings::getString("c"); }, false},
        {"save", [] { Settings::save(); }, false},
    };
    // Installed before the loop, so the first case measures its setInt alone.
    useSettingsStore(SettingsStore::openInMemory());
    for (const auto& c : cases) {
        const auto before = Settings::changeCount();
        c.act();
        // Only whether the count moved is compared, not by how much.
        EXPECT_EQ(Settings::changeCount() != before, c.moves) << c.what;
    }
}

} // namespace
} // namespace sh
