// Where the game finds its assets: installed beside its executable, in the source tree for a
// build folder, or where --assets says; and a clear refusal when there is nothing to play.
#include "app/options.h"
#include "runtime/scene/assets_lookup.h"
#include "tests/app/game_run.h"
#include "tests/settings/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace sh {
namespace {

namespace fs = std::filesystem;

// A folder counts as assets only when it holds scenes/, so that is all the lookup tests have to
// create. Missing parent folders are made too.
void makeAssets(const fs::path& folder) { fs::create_directories(folder / "scenes"); }

// The rows fix the order of preference. A folder asked for is final: without scenes/ the search
// fails even when an installed folder would do. Otherwise the installed folders win over the
// source tree, and a folder without scenes/ is passed over.
TEST(AssetsLookup, EachLayoutFindsItsFolder) {
    // Folders named relative to a fresh temp root; an empty `found` means nothing is found.
    const struct {
        const char* layout;
        const char* executable;
        std::vector<const char*> withScenes; // folders that hold scenes/
        std::vector<const char*> bare;       // folders that exist without scenes/
        const char* asked;
        const char* found;
        std::vector<const char*> named; // in the error line when nothing is found
    } table[] = {
        {"installed under bin/", "usr/bin/shatterhouse", {"usr/share/shatterhouse", "src/assets"}, {}, "",
         "usr/share/shatterhouse", {}},
        {"installed as a Debian game", "usr/games/shatterhouse", {"usr/share/games/shatterhouse", "src/assets"}, {}, "",
         "usr/share/games/shatterhouse", {}},
        {"run from the build folder", "src/build/release/app/shatterhouse", {"src/assets"}, {}, "", "src/assets", {}},
        {"an installed share/ folder without scenes", "usr/bin/shatterhouse", {"src/assets"}, {"usr/share/shatterhouse"},
         "", "src/assets", {}},
        {"started from the top of a checkout", "elsewhere/shatterhouse", {"checkout/assets"}, {}, "", "checkout/assets",
         {}},
        {"asked for, over an installed folder", "usr/bin/shatterhouse", {"usr/share/shatterhouse", "mine"}, {}, "mine",
         "mine", {}},
        {"asked for a folder without scenes", "usr/bin/shatterhouse", {"usr/share/shatterhouse"}, {"mine"}, "mine", "",
         {"mine", "--assets"}},
        {"asked for a folder that does not exist", "usr/bin/shatterhouse", {"usr/share/shatterhouse"}, {}, "missing", "",
         {"missing", "--assets"}},
        {"nothing anywhere", "usr/bin/shatterhouse", {}, {"usr/share/shatterhouse"}, "", "",
         {"usr/share/shatterhouse", "usr/share/games/shatterhouse", "src/assets", "checkout/assets", "--assets DIR"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.layout);
        test::TempDir dir;
        const fs::path root = dir.path();
        for (const char* folder : row.withScenes) makeAssets(root / folder);
        for (const char* folder : row.bare) fs::create_directories(root / folder);
        AssetsSearch search;
        // Only a path: no file is created there, so the lookup has to work from the location
        // alone.
        search.executable = root / row.executable;
        // Both are set in every row, whether or not the folders exist, so a row decides by what it
        // creates.
        search.buildTree = root / "src" / "assets";
        search.checkout = root / "checkout" / "assets";
        // An empty string leaves the field unset, which is different from asking for an empty
        // path.
        if (*row.asked) search.asked = root / row.asked;
        std::string why;
        const std::optional<fs::path> found = findAssets(search, why);
        if (*row.found) {
            ASSERT_TRUE(found.has_value()) << why;
            EXPECT_EQ(*found, root / row.found);
        } else {
            EXPECT_FALSE(found.has_value()) << *found;
            // The reason must name each place that was tried, so a player can see where the assets
            // were expected; the last row lists all four and the option.
            for (const char* name : row.named) EXPECT_NE(why.find(name), std::string::npos) << name << " in: " << why;
        }
    }
}

// An environment variable set for one test and put back as it was after it.
class EnvVar {
public:
    // A null value removes the variable for the test, while an empty string sets it to empty; the
    // table below needs both cases.
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may no longer hold the old value
        // once the variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind empty.
    ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    // A copy would restore the variable a second time, possibly over a newer value.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Not copied, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// An empty XDG_DATA_HOME counts as unset and falls back to .local/share under HOME. With neither
// variable the folder is a relative one, so it depends on the working directory.
TEST(DataFolder, AnInstalledGameKeepsItsDataUnderTheUsersDataHome) {
    const struct {
        const char* xdg;
        const char* home;
        const char* folder;
    } table[] = {
        {"/x/data", "/home/p", "/x/data/shatterhouse"},
        {"", "/home/p", "/home/p/.local/share/shatterhouse"},
        {nullptr, "/home/p", "/home/p/.local/share/shatterhouse"},
        {nullptr, nullptr, "shatterhouse-data"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.folder);
        // Both variables are put back at the end of each row, before the next one sets its own.
        EnvVar xdg("XDG_DATA_HOME", row.xdg);
        EnvVar home("HOME", row.home);
        EXPECT_EQ(defaultDataDir(), fs::path(row.folder));
    }
}

// The built game, linked into a folder laid out as an install prefix, plays the assets of that
// prefix (whose only scene the source tree does not have) and saves under the data home.
TEST(AssetsLookup, TheGameStartsFromWhereItIsInstalled) {
    const struct {
        const char* bin;
        const char* share;
    } table[] = {
        {"bin", "share/shatterhouse"},
        {"games", "share/games/shatterhouse"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.bin);
        test::TempDir dir;
        const fs::path prefix = dir.path() / "usr";
        const fs::path assets = prefix / row.share;
        // Creates the scenes/ folder, which must exist before the files below are written into it.
        makeAssets(assets);
        test::writeBytes(assets / "config.json", "{}");
        test::writeBytes(assets / "scenes" / "build.json", R"({"scenes": ["InstalledRoom"]})");
        test::writeBytes(assets / "scenes" / "InstalledRoom.json", R"({"objects": [{"name": "Lamp"}]})");
        const fs::path game = prefix / row.bin / "shatterhouse";
        fs::create_directories(game.parent_path());
        std::error_code ec;
        // A hard link avoids copying the binary, but cannot cross file systems; the error code
        // keeps that from throwing, and a real copy is made instead.
        fs::create_hard_link(SH_GAME_BINARY, game, ec);
        if (ec) fs::copy_file(SH_GAME_BINARY, game);
        // The temporary string lives until the end of this line, which is enough because setenv
        // copies the value.
        EnvVar xdg("XDG_DATA_HOME", (dir.path() / "xdg").c_str());
        // The arguments name neither an assets nor a data folder, so both must be worked out from
        // the executable's place and the environment. Three frames of fixed length let the run end
        // by itself.
        const test::GameRun run =
            test::runGame(dir.path(), {"--headless", "--frames", "3", "--fixed-dt", "0.02", "--scene", "InstalledRoom"}, game);
        EXPECT_EQ(run.status, 0) << run.console;
        // The settings file shows that the data folder was taken from XDG_DATA_HOME.
        EXPECT_TRUE(fs::exists(dir.path() / "xdg" / "shatterhouse" / "settings.sqlite"));
    }
}

// The folder exists but has no scenes/, so the game must exit with status 1 and name that folder,
// not fall back to other assets.
TEST(AssetsLookup, AnAskedFolderWithoutScenesIsAClearFailedStart) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "empty");
    const test::GameRun run = test::runGame(
        dir.path(), {"--headless", "--frames", "3", "--assets", (dir.path() / "empty").string(), "--data-dir",
                     (dir.path() / "data").string()});
    EXPECT_EQ(run.status, 1) << run.console;
    EXPECT_NE(run.console.find("no scenes under " + (dir.path() / "empty").string()), std::string::npos) << run.console;
}

} // namespace
} // namespace sh
