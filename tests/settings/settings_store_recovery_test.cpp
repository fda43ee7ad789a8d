// A bad settings file costs the player their settings, never the game: the file is moved aside
// where it can still be examined, one error says so, and a fresh store takes its place.
// Leftovers that SQLite copes with on its own must not cost anything.
#include "runtime/core/log_setup.h"
#include "runtime/settings/settings_store.h"
#include "tests/settings/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <map>
#include <ostream>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace sh {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;
using test::writeBytes;

// Prepares a settings folder in a known bad or odd state, opens a SettingsStore on it, and checks
// the logged errors, the files left behind and the values still readable. The two tables pair a
// case name with a function that prepares the folder, and one parameterised test runs over each
// table. Preparation comes before both the LogCapture and the open under test, so the error counts
// belong to that open. The remaining tests cover quarantine names already taken, a folder that
// cannot exist, and writes refused because another connection holds the lock.
const std::string companionSuffixes[] = {"", "-wal", "-shm", "-journal"};

fs::path settingsFile(const fs::path& dir) { return dir / "settings.sqlite"; }
// Appends to the native string because operator/ would insert a separator: "-wal" must give
// "settings.sqlite-wal", the name SQLite looks for beside the database.
fs::path withSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.native() + suffix); }

// A fixed seed yields the same bytes on every run, so a failure can be repeated. Different seeds
// keep the files of one case distinguishable from each other.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// Several pages of rows, closed again so everything sits in the main file.
void writeHealthyStore(const fs::path& dir) {
    auto store = SettingsStore::open(dir);
    // 400 values of 200 bytes are 80,000 bytes before any overhead, enough that halving the file
    // or garbling one page hits real content. The last key, "key.399", is read back by the
    // leftovers test.
    for (int i = 0; i < 400; ++i) store->setString("key." + std::to_string(i), std::string(200, 'v'));
}

void garblePage(const fs::path& file, int page) {
    std::string bytes = readBytes(file);
    // The page size is the big-endian 16-bit field at offset 16 of the header.
    const std::size_t pageSize = (std::size_t(std::uint8_t(bytes[16])) << 8) | std::uint8_t(bytes[17]);
    ASSERT_GE(bytes.size(), pageSize * page);
    // Pages count from 1: with a page size of 4096, page 2 covers bytes 4096 to 8191. The size
    // check above keeps the fill inside the buffer.
    std::fill_n(bytes.begin() + pageSize * (page - 1), pageSize, '\xa5');
    writeBytes(file, bytes);
}

// Goes through the SQLite API directly, so the file holds only what the given SQL creates and
// nothing the store would add.
void execOn(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // An expectation rather than an assertion, so a failing statement still reaches the close
    // below.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Quarantined databases in dir (their companions are not listed).
std::vector<fs::path> quarantined(const fs::path& dir) {
    // The whole name must match: "settings.sqlite.corrupt-20300102-030405-2" is listed, while the
    // same name followed by "-wal" is not.
    static const std::regex name(R"(settings\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    return found;
}

struct Damage {
    const char* name;
    // The lambdas in the table capture nothing, so they convert to plain function pointers.
    void (*apply)(const fs::path& dir);
};

const Damage damages[] = {
    {"GarbageBytes", [](const fs::path& dir) { writeBytes(settingsFile(dir), garbage(8192, 1)); }},
    {"GarbageWithJournals",
     [](const fs::path& dir) {
         writeBytes(settingsFile(dir), garbage(8192, 2));
         writeBytes(withSuffix(settingsFile(dir), "-wal"), garbage(4096, 3));
         writeBytes(withSuffix(settingsFile(dir), "-shm"), garbage(32768, 4));
     }},
    {"TruncatedDatabase",
     [](const fs::path& dir) {
         writeHealthyStore(dir);
         // The header at the start survives, so the file still presents itself as a database but
         // lacks pages that its own structure refers to.
         fs::resize_file(settingsFile(dir), fs::file_size(settingsFile(dir)) / 2);
     }},
    // Page 2 is the root of the settings table, the first table created.
    {"GarbledPage",
     [](const fs::path& dir) {
         writeHealthyStore(dir);
         garblePage(settingsFile(dir), 2);
     }},
    {"ForeignDatabase",
     [](const fs::path& dir) {
         // This file is sound SQLite. Only the columns of its settings table are foreign, and that
         // alone must be enough for quarantine.
         execOn(settingsFile(dir),
                "CREATE TABLE settings(name TEXT, data BLOB); INSERT INTO settings VALUES('a', x'00');");
     }},
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class SettingsStoreRecovery : public ::testing::TestWithParam<Damage> {};

// The empty prefix keeps a leading "prefix/" out of the test names. The case name becomes the
// suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, SettingsStoreRecovery, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsStoreRecovery, DamagedFileIsMovedAsideAndAFreshStoreTakesOver) {
    TempDir dir;
    const fs::path file = settingsFile(dir.path());
    GetParam().apply(dir.path());
    // Taken before the open, which moves the files. The empty suffix stands for the main file, and
    // companions that a case did not create are left out, so nothing is expected of them later.
    std::map<std::string, std::string> before;
    for (const auto& suffix : companionSuffixes)
        if (fs::is_regular_file(withSuffix(file, suffix))) before[suffix] = readBytes(withSuffix(file, suffix));

    LogCapture log;
    auto store = SettingsStore::open(dir.path());

    const auto moved = quarantined(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The trailing space matters: the quarantine path begins with the original path, so a search
    // without it would succeed even if the message named only the quarantine file.
    EXPECT_NE(errors[0].find(file.string() + " "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(moved[0].string()), std::string::npos) << errors[0];
    // The shared-memory index is a cache SQLite may rebuild; the rest is evidence and must be
    // moved untouched.
    for (const auto& [suffix, bytes] : before) {
        // The suffix goes after the complete quarantine name, so a moved journal still sits under
        // the name SQLite expects for the moved database.
        const fs::path target = withSuffix(moved[0], suffix);
        EXPECT_TRUE(fs::exists(target)) << target;
        if (suffix != "-shm") {
            // Comparing inside EXPECT_TRUE keeps thousands of random bytes out of the failure
            // message.
            EXPECT_TRUE(readBytes(target) == bytes) << target << " differs from what was found";
        }
    }

    ASSERT_FALSE(store->inMemory());
    EXPECT_EQ(store->file(), file);
    // Cases built on a healthy store had this key, so its absence shows that the new store is
    // really empty.
    EXPECT_FALSE(store->hasKey("key.1"));
    store->setInt("after", 5);
    // Closes the store so that the next open has to find the value in the file.
    store.reset();
    EXPECT_EQ(SettingsStore::open(dir.path())->getInt("after"), 5);
    // Still one error and one quarantined file after the second open: the replacement was accepted
    // as healthy.
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(quarantined(dir.path()).size(), 1u);
}

struct Leftover {
    const char* name;
    void (*apply)(const fs::path& dir);
    // True where the case wrote a healthy store first, whose values must then survive.
    bool keepsValues;
};

const Leftover leftovers[] = {
    // What a kill during the very first open can leave; SQLite reads it as an empty database.
    {"EmptyFile", [](const fs::path& dir) { writeBytes(settingsFile(dir), ""); }, false},
    {"GarbageWal",
     [](const fs::path& dir) {
         writeHealthyStore(dir);
         // SQLite ignores a write-ahead log whose header does not check out, and the main file is
         // already complete.
         writeBytes(withSuffix(settingsFile(dir), "-wal"), garbage(4096, 5));
     },
     true},
    {"GarbageShm",
     [](const fs::path& dir) {
         writeHealthyStore(dir);
         writeBytes(withSuffix(settingsFile(dir), "-shm"), garbage(32768, 6));
     },
     true},
};

void PrintTo(const Leftover& leftover, std::ostream* out) { *out << leftover.name; }

class SettingsStoreLeftovers : public ::testing::TestWithParam<Leftover> {};

INSTANTIATE_TEST_SUITE_P(, SettingsStoreLeftovers, ::testing::ValuesIn(leftovers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsStoreLeftovers, AreNotMistakenForDamage) {
    TempDir dir;
    GetParam().apply(dir.path());
    LogCapture log;
    auto store = SettingsStore::open(dir.path());
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_TRUE(quarantined(dir.path()).empty());
    EXPECT_FALSE(store->inMemory());
    if (GetParam().keepsValues) {
        EXPECT_EQ(store->getString("key.399"), std::string(200, 'v'));
    }
    store->setInt("after", 5);
    EXPECT_EQ(store->getInt("after"), 5);
}

// Has to give the same local-time form the store puts in quarantine names, such as
// "20300102-030405", or the decoys would block nothing.
std::string stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TEST(SettingsStoreQuarantineNames, EarlierQuarantinesAreNeverOverwritten) {
    TempDir dir;
    const fs::path file = settingsFile(dir.path());
    // Decoys under every name the next few seconds could produce, including a second name whose
    // journal alone is taken, so the store has to look past both.
    std::map<fs::path, std::string> decoys;
    const std::time_t now = std::time(nullptr);
    // Seven seconds, from one before now to five after, leave room for the clock to move on before
    // the store picks its name.
    for (std::time_t when = now - 1; when <= now + 5; ++when) {
        const std::string base = file.string() + ".corrupt-" + stamp(when);
        decoys[base] = "decoy " + base;
        decoys[base + "-2-wal"] = "decoy journal " + base;
    }
    for (const auto& [path, bytes] : decoys) writeBytes(path, bytes);
    const std::string damaged = garbage(8192, 7);
    const std::string damagedJournal = garbage(4096, 8);
    writeBytes(file, damaged);
    writeBytes(withSuffix(file, "-wal"), damagedJournal);

    LogCapture log;
    auto store = SettingsStore::open(dir.path());

    for (const auto& [path, bytes] : decoys) EXPECT_EQ(readBytes(path), bytes);
    std::vector<fs::path> fresh;
    for (const auto& path : quarantined(dir.path()))
        if (!decoys.contains(path)) fresh.push_back(path);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_TRUE(readBytes(fresh[0]) == damaged);
    EXPECT_TRUE(readBytes(withSuffix(fresh[0], "-wal")) == damagedJournal);
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(store->inMemory());
}

TEST(SettingsStoreFallback, UnusableDataFolderFallsBackToMemory) {
    TempDir dir;
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // even for root.
    writeBytes(dir.path() / "not a folder", "x");
    const fs::path dataDir = dir.path() / "not a folder" / "data";
    LogCapture log;
    auto store = SettingsStore::open(dataDir);
    EXPECT_TRUE(store->inMemory());
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(dataDir.string()), std::string::npos) << errors[0];
    store->setString("name", "kept for this run");
    EXPECT_EQ(store->getString("name"), "kept for this run");
}

struct FailingWrite {
    const char* name;
    void (*apply)(SettingsStore& store);
    // Text the error must contain besides the file path: the quoted key, or a phrase for the call
    // that has no key.
    const char* mentions;
};

TEST(SettingsStoreRuntimeErrors, WritesThatFailAreLoggedAndChangeNothing) {
    TempDir dir;
    auto store = SettingsStore::open(dir.path());
    store->setInt("k", 1);
    const fs::path file = store->file();

    // Another connection holding the write lock makes every write fail after the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would hold no lock until its first
    // statement.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const FailingWrite writes[] = {
        {"setInt", [](SettingsStore& s) { s.setInt("k", 2); }, "'k'"},
        {"setFloat", [](SettingsStore& s) { s.setFloat("k", 2.0f); }, "'k'"},
        {"setString", [](SettingsStore& s) { s.setString("k", "2"); }, "'k'"},
        {"deleteKey", [](SettingsStore& s) { s.deleteKey("k"); }, "'k'"},
        {"deleteAll", [](SettingsStore& s) { s.deleteAll(); }, "all settings"},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.name);
        // A new capture for each write, so that exactly one error can be demanded of each.
        LogCapture log;
        EXPECT_NO_THROW(write.apply(*store));
        const auto errors = log.texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(write.mentions), std::string::npos) << errors[0];
        // Readers are not blocked by a writer in WAL mode.
        EXPECT_EQ(store->getInt("k"), 1);
    }

    EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    LogCapture log;
    // With the lock released the same store must write again, so the earlier failures left its
    // connection usable.
    store->setInt("k", 3);
    EXPECT_EQ(store->getInt("k"), 3);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
}

} // namespace
} // namespace sh
