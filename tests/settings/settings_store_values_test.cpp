// What goes into the store comes back out unchanged, with its type, on disk and in memory.
#include "runtime/core/log_setup.h"
#include "runtime/settings/settings_store.h"
#include "tests/settings/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace sh {
namespace {

// Writes values through a SettingsStore, reopens it and checks what comes back, running each
// fixture test once on a file and once in memory. SetUp creates the store through reopen(), and
// most tests call reopen() again between writing and reading, so a file store has to answer from
// disk. TearDown closes the store and requires an empty error log, which makes silence part of
// every fixture test. The last two tests manage their own stores, to check where the file is
// created and that memory stores share nothing.
enum class Kind { File, Memory };

// Appends rather than "k" + std::to_string(n), which trips a false -Wrestrict in GCC 12 at -O2.
template <typename Number>
std::string numbered(const char* prefix, Number n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

class SettingsStoreValues : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { reopen(); }

    void TearDown() override {
        // Closed before the log is read, so an error raised while closing counts as well.
        store_.reset();
        EXPECT_EQ(log_.texts(LogLevel::Error), std::vector<std::string>{});
    }

    // Closes and opens the file again so reads come from disk; a memory store has nothing to
    // reopen, so it keeps its values and only the first open creates it.
    void reopen() {
        if (GetParam() == Kind::Memory) {
            if (!store_) store_ = SettingsStore::openInMemory();
            return;
        }
        // Must come before the open: a plain assignment would open the second store while the
        // first still held the file.
        store_.reset();
        store_ = SettingsStore::open(dir_.path());
    }

    // For a file store, reopen() destroys the object behind this reference, so the tests call
    // store() afresh instead of keeping it.
    SettingsStore& store() { return *store_; }

    // Members are destroyed in reverse order, so the folder, declared first, is removed only after
    // the store is gone.
    test::TempDir dir_;
    LogCapture log_;
    std::unique_ptr<SettingsStore> store_;
};

INSTANTIATE_TEST_SUITE_P(, SettingsStoreValues, ::testing::Values(Kind::File, Kind::Memory),
                         [](const auto& info) { return info.param == Kind::File ? "File" : "Memory"; });

TEST_P(SettingsStoreValues, EmptyStoreAnswersWithTheCallersDefault) {
    EXPECT_FALSE(store().hasKey("volume"));
    EXPECT_EQ(store().getInt("volume", 7), 7);
    // Without a caller's default the getters fall back to zero or an empty string.
    EXPECT_EQ(store().getInt("volume"), 0);
    EXPECT_EQ(store().getFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(store().getFloat("volume"), 0.0f);
    EXPECT_EQ(store().getString("volume", "loud"), "loud");
    EXPECT_EQ(store().getString("volume"), "");
}

enum class ValueType { Int, Float, Text };

// The three values are deliberately close: a store that converted between types would read the
// text "42" as the integer 42 instead of giving the default.
void setAs(SettingsStore& store, ValueType type, const std::string& key) {
    switch (type) {
    case ValueType::Int:
        store.setInt(key, 42);
        break;
    case ValueType::Float:
        store.setFloat(key, 42.5f);
        break;
    case ValueType::Text:
        store.setString(key, "42");
        break;
    }
}

// Reads the key as `type` with a default no written value equals; true when the default came back.
bool readsAsDefault(const SettingsStore& store, ValueType type, const std::string& key) {
    switch (type) {
    case ValueType::Int:
        return store.getInt(key, -9) == -9;
    case ValueType::Float:
        return store.getFloat(key, -9.5f) == -9.5f;
    case ValueType::Text:
        return store.getString(key, "default") == "default";
    }
    // Each enumerator returns above; this covers the path the compiler still sees after the
    // switch.
    return false;
}

TEST_P(SettingsStoreValues, KeyReadAsAnotherTypeGivesTheDefault) {
    const ValueType types[] = {ValueType::Int, ValueType::Float, ValueType::Text};
    for (ValueType written : types)
        for (ValueType read : types) {
            // Gives each of the nine pairs its own key: written as Float (1) and read as Text (2)
            // makes "k12".
            const std::string key = numbered("k", int(written) * 10 + int(read));
            setAs(store(), written, key);
            reopen();
            SCOPED_TRACE(key);
            // The default must come back exactly when the types differ, so the three matching
            // pairs also prove that the value was stored.
            EXPECT_EQ(readsAsDefault(store(), read, key), written != read);
        }
}

TEST_P(SettingsStoreValues, RewritingAKeyWithAnotherTypeReplacesTheType) {
    store().setInt("mode", 3);
    store().setString("mode", "windowed");
    reopen();
    EXPECT_EQ(store().getInt("mode", -1), -1);
    EXPECT_EQ(store().getString("mode"), "windowed");
    store().setInt("mode", 2);
    // Two writes of the same type in a row: the later one must win.
    store().setInt("mode", 5);
    reopen();
    EXPECT_EQ(store().getInt("mode"), 5);
    EXPECT_EQ(store().getString("mode", "none"), "none");
}

TEST_P(SettingsStoreValues, IntsRoundTripAcrossTheirRange) {
    const int values[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int value : values) store().setInt(numbered("i", value), value);
    reopen();
    // The default is none of the tested values, so a lost key cannot pass for a stored one, not
    // even for 0.
    for (int value : values) EXPECT_EQ(store().getInt(numbered("i", value), 12345), value);
}

TEST_P(SettingsStoreValues, FloatsRoundTripBitForBit) {
    const float values[] = {
        0.1f,
        1.0f / 3.0f,
        -0.0f,
        123456.789f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::nextafter(1.0f, 2.0f),
    };
    // The key is built from the bit pattern because decimal text would collide: std::to_string
    // gives "0.000000" for both the smallest normal and the smallest denormal float. By bits the
    // latter becomes "f1".
    for (float value : values) store().setFloat(numbered("f", std::bit_cast<std::uint32_t>(value)), value);
    store().setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    reopen();
    for (float value : values) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        // Compares bits because -0.0f == 0.0f holds, so a lost sign would go unnoticed in a float
        // comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store().getFloat(numbered("f", bits), 5.0f)), bits) << value;
    }
    // NaN equals nothing, itself included, so it is kept out of the list. Only its being NaN is
    // checked, not its exact bits.
    EXPECT_TRUE(std::isnan(store().getFloat("nan", 5.0f)));
}

TEST_P(SettingsStoreValues, StringsRoundTripByteForByte) {
    // The explicit length 12 counts "before", the NUL and "after" (6 + 1 + 5); without it the
    // string would end at the NUL. The large case is 1,048,576 bytes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"utf8", "Spieler \xc3\xa4 \xe2\x82\xac \xf0\x9f\x8e\xae"},
        {"embedded nul", std::string("before\0after", 12)},
        {"newlines", "line one\nline two\r\n"},
        {"large", std::string(1 << 20, 'x')},
    };
    for (const auto& [key, value] : cases) store().setString(key, value);
    // A default-constructed view has no data pointer at all; it is still an empty string.
    store().setString("null view", std::string_view{});
    reopen();
    // A default other than the empty string separates a stored empty value from a missing key.
    for (const auto& [key, value] : cases) EXPECT_EQ(store().getString(key, "default"), value) << key;
    EXPECT_TRUE(store().hasKey("null view"));
    EXPECT_EQ(store().getString("null view", "default"), "");
}

TEST_P(SettingsStoreValues, KeysAreDataNeverSql) {
    const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "a;b",
        "'); DROP TABLE settings; --",
        "\"); DELETE FROM settings; --",
        "%",
        "_",
        "a%",
        "?1",
        "key with spaces",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
        "",
    };
    // Each key gets its own number, so two keys treated as one would show up. The fourth key, at
    // index 3, holds 103, which is checked again after the deletes.
    for (std::size_t i = 0; i < keys.size(); ++i) store().setInt(keys[i], int(i) + 100);
    store().setInt("plain", 1);
    reopen();
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store().getInt(keys[i], -1), int(i) + 100) << keys[i];
    EXPECT_EQ(store().getInt("plain"), 1);

    // Wildcard-looking keys delete only themselves.
    store().deleteKey("%");
    store().deleteKey("_");
    reopen();
    EXPECT_FALSE(store().hasKey("%"));
    EXPECT_FALSE(store().hasKey("_"));
    EXPECT_TRUE(store().hasKey("a%"));
    // As a LIKE pattern "%" matches every key, so this one would be gone if deletion matched
    // patterns.
    EXPECT_TRUE(store().hasKey("plain"));
    EXPECT_EQ(store().getInt("'); DROP TABLE settings; --", -1), 103);
}

TEST_P(SettingsStoreValues, DeletesRemoveExactlyWhatTheyName) {
    store().setInt("a", 1);
    store().setFloat("b", 2.0f);
    store().setString("c", "3");
    store().deleteKey("b");
    // Deleting an absent key must pass quietly; TearDown would report any error logged for it.
    store().deleteKey("never written");
    reopen();
    EXPECT_TRUE(store().hasKey("a"));
    EXPECT_FALSE(store().hasKey("b"));
    EXPECT_EQ(store().getFloat("b", -1.0f), -1.0f);
    EXPECT_TRUE(store().hasKey("c"));

    store().deleteAll();
    reopen();
    EXPECT_FALSE(store().hasKey("a"));
    EXPECT_FALSE(store().hasKey("c"));
    // Clearing everything must leave a store that still accepts writes.
    store().setInt("a", 4);
    EXPECT_EQ(store().getInt("a"), 4);
}

TEST_P(SettingsStoreValues, SaveKeepsEverythingReadable) {
    for (int i = 0; i < 50; ++i) store().setInt(numbered("k", i), i);
    // Writes on both sides of the save are read back, so saving must neither lose earlier values
    // nor stop later ones.
    store().save();
    store().setInt("after save", 9);
    reopen();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(store().getInt(numbered("k", i), -1), i);
    EXPECT_EQ(store().getInt("after save"), 9);
}

TEST(SettingsStoreFile, LivesInTheDataFolderWhichIsCreated) {
    test::TempDir dir;
    // Neither level exists yet, so the open has to create both folders.
    const auto dataDir = dir.path() / "nested" / "data";
    auto store = SettingsStore::open(dataDir);
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->file(), dataDir / "settings.sqlite");
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "settings.sqlite"));
}

TEST(SettingsStoreFile, InMemoryStoresAreIndependent) {
    auto first = SettingsStore::openInMemory();
    auto second = SettingsStore::openInMemory();
    // Both stores are open at the same time, so a database shared between them would reveal this
    // key in the second.
    first->setInt("shared", 1);
    EXPECT_TRUE(first->inMemory());
    EXPECT_FALSE(second->hasKey("shared"));
}

} // namespace
} // namespace sh
