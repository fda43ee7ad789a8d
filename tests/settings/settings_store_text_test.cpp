// What the browser test reads of the saved progress: any key's value as text, whatever its type,
// so a number stored by the game reads as the number and an absent key as nothing.
#include "runtime/settings/settings_store.h"

#include <gtest/gtest.h>

#include <limits>

namespace sh {
namespace {

struct Stored {
    const char* what;
    void (*write)(SettingsStore& store);
    const char* text;
};

const Stored stored[] = {
    {"an integer", [](SettingsStore& s) { s.setInt("k", 5000); }, "5000"},
    {"a negative integer", [](SettingsStore& s) { s.setInt("k", std::numeric_limits<int>::min()); }, "-2147483648"},
    {"a float, to the digits that give it back", [](SettingsStore& s) { s.setFloat("k", 0.1f); }, "0.100000001"},
    {"a whole float", [](SettingsStore& s) { s.setFloat("k", 3.0f); }, "3"},
    {"a float that is not a number", [](SettingsStore& s) { s.setFloat("k", std::numeric_limits<float>::quiet_NaN()); },
     "nan"},
    {"text", [](SettingsStore& s) { s.setString("k", "Completed"); }, "Completed"},
    {"Chinese text", [](SettingsStore& s) { s.setString("k", "已完成"); }, "已完成"},
    {"empty text", [](SettingsStore& s) { s.setString("k", ""); }, ""},
    {"text that looks like a number", [](SettingsStore& s) { s.setString("k", "0.5"); }, "0.5"},
    {"nothing", [](SettingsStore&) {}, ""},
    {"a deleted key", [](SettingsStore& s) { s.setInt("k", 1), s.deleteKey("k"); }, ""},
};

TEST(SettingsStoreText, ReadsEveryTypeAsTheTextItWasStoredAs) {
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.what);
        auto store = SettingsStore::openInMemory();
        s.write(*store);
        EXPECT_EQ(store->textOf("k"), s.text);
        EXPECT_EQ(store->textOf("other"), "");
    }
}

} // namespace
} // namespace sh
