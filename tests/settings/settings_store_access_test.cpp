// A settings file the game may not open, or may only read, is the player's progress all the
// same: it is never moved aside, the stored progress is read where it can be, one line says
// that nothing will be saved this run, and the game runs on settings kept in memory.
// Files the game creates are the player's own: nobody else on the machine may read them.
#include "runtime/core/log_setup.h"
#include "runtime/settings/settings_store.h"
#include "tests/settings/temp_dir.h"
#include "tests/settings/unprivileged.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <sstream>

namespace sh {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;

// Puts a settings folder into a state the store cannot open or cannot write, opens the store there
// and checks three things: what it logs, what it returns, and that the folder is left unchanged.
// Two parameterized suites do this, one for files that cannot be opened and one for files or
// folders that are read-only; both compare a snapshot taken before with one taken after. Cases
// that depend on permissions run through asOrdinaryUser, because root is not held back by them,
// and are skipped where that is impossible. The last tests check the mode of the files themselves.
fs::path settingsFile(const fs::path& dir) { return dir / "settings.sqlite"; }
// Appends to the name itself, where the / operator would add a new path component:
// "settings.sqlite" and "-wal" give "settings.sqlite-wal".
fs::path withSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.native() + suffix); }

bool anyQuarantined(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// Everything in the folder, name to size and digest ("<dir>" for a folder), to see nothing
// was touched.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string bytes = entry.is_directory() ? "" : readBytes(entry.path());
        files[entry.path().filename().string()] =
            entry.is_directory() ? "<dir>"
                                 : std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// A store with progress in it, closed again.
void writeProgress(const fs::path& dir) {
    // The store closes when this pointer goes out of scope, so the file is complete and no longer
    // in use when the caller changes its permissions.
    auto store = SettingsStore::open(dir);
    store->setInt("PlayerTotalCash", 5000);
    store->setString("Level0CompleteStatus", "Completed");
}

unsigned modeOf(const fs::path& path) {
    struct stat info {};
    // Keeps the permission bits and drops the file type. If stat fails the result is 0xffff, which
    // no masked mode can equal, so a missing file never matches an expected mode.
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xffff;
}

struct Unopenable {
    const char* name;
    void (*apply)(const fs::path& dir);
    bool needsOrdinaryUser; // root could open it regardless
};

const Unopenable unopenables[] = {
    {"DirectoryInItsPlace", [](const fs::path& dir) { fs::create_directory(settingsFile(dir)); }, false},
    {"NoReadPermission",
     [](const fs::path& dir) {
         // Progress has to be written first; once the permissions are gone the file could not be
         // filled.
         writeProgress(dir);
         fs::permissions(settingsFile(dir), fs::perms::none);
     },
     true},
};

// Lets GoogleTest show the case's name in failure messages instead of the bytes of the struct.
void PrintTo(const Unopenable& u, std::ostream* out) { *out << u.name; }

class SettingsStoreUnopenable : public ::testing::TestWithParam<Unopenable> {};

// The prefix is left empty and the names come from the table. GoogleTest accepts only letters,
// digits and underscores in them, which is why they are written without spaces.
INSTANTIATE_TEST_SUITE_P(, SettingsStoreUnopenable, ::testing::ValuesIn(unopenables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsStoreUnopenable, IsReportedAndLeftAsItWas) {
    TempDir dir;
    GetParam().apply(dir.path());
    test::giveToCheckUser(dir.path());
    const auto before = snapshot(dir.path());
    // Findings are gathered into a string instead of being asserted here, so the same check can be
    // run directly or through asOrdinaryUser and judged afterwards. An empty string means all went
    // well.
    auto check = [&]() -> std::string {
        std::ostringstream report;
        // Has to exist before the store is opened, since the expected error is logged during
        // open().
        LogCapture log;
        auto store = SettingsStore::open(dir.path());
        const auto errors = log.texts(LogLevel::Error);
        if (errors.size() != 1 || errors[0].find("cannot open " + settingsFile(dir.path()).string()) == std::string::npos)
            report << "expected one error saying the file cannot be opened, got " << errors.size() << " errors "
                   << (errors.empty() ? "" : errors[0]) << "; ";
        if (!store->inMemory()) report << "the store is not in memory; ";
        store->setInt("after", 5);
        if (store->getInt("after") != 5) report << "in-memory settings do not keep a value; ";
        return report.str();
    };
    // A direct call always yields a value; only asOrdinaryUser can give back nothing, and that
    // leads to the skip below.
    std::optional<std::string> report = GetParam().needsOrdinaryUser ? test::asOrdinaryUser(check) : check();
    if (!report) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(*report, "");
    EXPECT_FALSE(anyQuarantined(dir.path()));
    fs::permissions(dir.path(), fs::perms::owner_all); // let the checks below read as their owner
    if (fs::is_regular_file(settingsFile(dir.path())))
        fs::permissions(settingsFile(dir.path()), fs::perms::owner_read | fs::perms::owner_write);
    // The snapshot holds names, sizes and digests but no modes, so the permissions restored above
    // do not upset it, while a leftover journal or a renamed file would.
    EXPECT_EQ(snapshot(dir.path()), before);
}

struct ReadOnly {
    const char* name;
    void (*apply)(const fs::path& dir);
};

constexpr auto readOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// A folder also needs the execute bits, or the files in it could not be reached by name: 0444 for
// the file becomes 0555 for the folder.
constexpr auto readOnlyFolder = readOnlyFile | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

const ReadOnly readOnlies[] = {
    {"ReadOnlyFile", [](const fs::path& dir) { fs::permissions(settingsFile(dir), readOnlyFile); }},
    {"ReadOnlyFolder", [](const fs::path& dir) { fs::permissions(dir, readOnlyFolder); }},
    {"ReadOnlyFileAndFolder",
     [](const fs::path& dir) {
         fs::permissions(settingsFile(dir), readOnlyFile);
         fs::permissions(dir, readOnlyFolder);
     }},
};

void PrintTo(const ReadOnly& r, std::ostream* out) { *out << r.name; }

class SettingsStoreReadOnly : public ::testing::TestWithParam<ReadOnly> {};

INSTANTIATE_TEST_SUITE_P(, SettingsStoreReadOnly, ::testing::ValuesIn(readOnlies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SettingsStoreReadOnly, ProgressIsReadAndOneWarningSaysItWillNotBeSaved) {
    TempDir dir;
    // Comes before the permissions are taken away, because a read-only folder would refuse the new
    // file.
    writeProgress(dir.path());
    test::giveToCheckUser(dir.path());
    test::giveToCheckUser(settingsFile(dir.path()));
    GetParam().apply(dir.path());
    const auto before = snapshot(dir.path());
    auto report = test::asOrdinaryUser([&]() -> std::string {
        std::ostringstream report;
        LogCapture log;
        auto store = SettingsStore::open(dir.path());
        if (!log.texts(LogLevel::Error).empty()) report << "errors: " << log.texts(LogLevel::Error)[0] << "; ";
        const auto warnings = log.texts(LogLevel::Warning);
        if (warnings.size() != 1 || warnings[0].find(settingsFile(dir.path()).string()) == std::string::npos ||
            warnings[0].find("will not be saved this run") == std::string::npos)
            report << "expected one warning naming the file and saying progress will not be saved, got "
                   << warnings.size() << " " << (warnings.empty() ? "" : warnings[0]) << "; ";
        if (store->getInt("PlayerTotalCash") != 5000 || store->getString("Level0CompleteStatus") != "Completed")
            report << "the stored progress was not read; ";
        // Drops the warning from opening, so any line found below was logged by the write or the
        // read after it.
        log.clear();
        store->setInt("PlayerTotalCash", 4000);
        if (store->getInt("PlayerTotalCash") != 4000) report << "a change does not hold for the run; ";
        if (!log.lines().empty()) report << "a write logged " << log.lines()[0].text << "; ";
        return report.str();
    });
    if (!report) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(*report, "");
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_FALSE(anyQuarantined(dir.path()));
    EXPECT_EQ(snapshot(dir.path()), before);
    // 5000 and not 4000: the change made during the run stayed in memory. This reopening comes
    // after the snapshot check because opening a store may itself touch the folder.
    EXPECT_EQ(SettingsStore::open(dir.path())->getInt("PlayerTotalCash"), 5000);
}

TEST(SettingsStoreReadOnlyFolder, WithNoSettingsYetStartsFreshAndSaysSo) {
    TempDir dir;
    test::giveToCheckUser(dir.path());
    fs::permissions(dir.path(), readOnlyFolder);
    auto report = test::asOrdinaryUser([&]() -> std::string {
        LogCapture log;
        auto store = SettingsStore::open(dir.path());
        const auto warnings = log.texts(LogLevel::Warning);
        // Unlike a file that cannot be opened, a folder that merely refuses new files is no error,
        // only a warning that nothing will be kept.
        if (!log.texts(LogLevel::Error).empty() || warnings.size() != 1 ||
            warnings[0].find("will not be saved this run") == std::string::npos)
            return "expected one warning and no error";
        store->setInt("k", 1);
        return store->getInt("k") == 1 ? "" : "in-memory settings do not keep a value";
    });
    if (!report) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(*report, "");
    fs::permissions(dir.path(), fs::perms::owner_all);
    // Not even an empty database or journal may have been left behind.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(SettingsStorePrivacy, FilesTheStoreCreatesAreTheOwnersOnly) {
    TempDir dir;
    // Under this mask a file created with the usual 0666 would end up as 0644, readable by
    // everyone; finding 0600 below shows that the store narrows the mode itself.
    const mode_t previous = ::umask(022);
    auto store = SettingsStore::open(dir.path());
    store->setInt("k", 1); // the journal and its index exist while the store is open
    // The database, its write-ahead log and the shared-memory index of that log, which SQLite
    // names by adding these suffixes.
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        const fs::path file = withSuffix(store->file(), suffix);
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(modeOf(file), 0600u) << file;
    }
    // Closed before the mask is put back, so the store's whole life falls under 022.
    store.reset();
    ::umask(previous);
}

TEST(SettingsStorePrivacy, AFileOthersCouldReadIsMadeTheOwnersOnly) {
    TempDir dir;
    writeProgress(dir.path());
    fs::permissions(settingsFile(dir.path()), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
    // Opening alone must turn 0644 into 0600, with no write needed, and the progress must still be
    // readable afterwards.
    auto store = SettingsStore::open(dir.path());
    EXPECT_EQ(modeOf(settingsFile(dir.path())), 0600u);
    EXPECT_EQ(store->getInt("PlayerTotalCash"), 5000);
}

} // namespace
} // namespace sh
