// The tables themselves: patterns filled with numbers and names, a table that cannot be used,
// and a text a table lacks, all as the shipped menu shows them.
#include "runtime/text/string_table.h"
#include "tests/lang/language_world.h"
#include "tests/settings/temp_dir.h"

#include <fstream>

namespace sh::testing {
namespace {

// Calls fillPattern directly, with no scene or language table. The number in a place picks the
// argument by index, not by order of appearance: "{1} of {0}" with "20" and "7" gives "7 of 20",
// and "{0}{0}" uses its one argument twice.
TEST(StringPatterns, FillEachPlaceWithItsArgument) {
    struct Case {
        const char* pattern;
        std::vector<std::string> args;
        const char* filled;
    };
    const Case cases[] = {
        {"第 {0} 波", {"3"}, "第 3 波"},
        {"{0} s left", {"15"}, "15 s left"},
        {"{1} of {0}", {"20", "7"}, "7 of 20"},
        {"{0}{0}", {"ab"}, "abab"},
        {"{0} and {1}", {"one"}, "one and {1}"},   // nothing to fill it with: left as written
        {"{x} {} {12345}", {"a"}, "{x} {} {12345}"}, // not places
        {"100% {", {}, "100% {"},
        {"购买 {0}？", {"coins.100000"}, "购买 coins.100000？"},
    };
    for (const Case& c : cases) EXPECT_EQ(fillPattern(c.pattern, c.args), c.filled) << c.pattern;
}

class LanguageTables : public LanguageWorld {
protected:
    // The stream is a temporary, so the file is flushed and closed before write returns and a
    // table chosen next is read whole.
    void write(const std::string& file, const std::string& body) {
        std::ofstream(folder.path() / file) << body;
    }
    // Each test has its own folder. As a member it outlives TearDown, which points Language away
    // from it first.
    test::TempDir folder;
};

TEST_F(LanguageTables, AnUnusableTableIsOneErrorAndTheGamesOwnTexts) {
    struct Case {
        const char* code;
        const char* body; // null: no file at all
        const char* error;
    };
    // The rows fail at different stages: finding the file, parsing it, the type of its root, the
    // type of one entry, and the code itself, which is refused by name.
    const Case cases[] = {
        {"de", nullptr, "de.json: no such file"},
        {"fr", "{\"开始游戏\": \"Jouer\",", "fr.json: invalid JSON"},
        {"it", "[\"开始游戏\"]", "it.json: : expected an object of texts, found an array"},
        {"es", "{\"开始游戏\": \"Jugar\", \"商店\": 7}", "es.json: /商店: expected a string, found a number"},
        {"pt", "{\"商店\": {\"text\": \"Loja\"}}", "pt.json: /商店: expected a string, found an object"},
        {"../en", nullptr, "\"../en\" is not a language code"},
    };
    write("ok.json", "{\"商店\": \"Shop\"}");
    openMain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.body) write(std::string(c.code) + ".json", c.body);
        Language::setTableFolder(folder.path());
        // A new capture for each row, so the single error counted below belongs to this code
        // alone.
        LogCapture log;
        choose(c.code);
        step(5);
        choose("ok"); // away and back: the broken table is not read again
        choose(c.code);
        step(5);
        const auto lines = errors(log);
        // Stops the test here on any other count, since the next line reads lines[0].
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.error), std::string::npos) << lines[0];
        // One bad entry rejects the whole table: "es" has a good "Jugar" for this label, yet the
        // Chinese stays.
        EXPECT_EQ(shownAt("Canvas/MainMenu/Buttons/PlayButton/Label"), "开始游戏");
        EXPECT_EQ(shownAt("Canvas/MainMenu/Buttons/StoreButton/Label"), "商店");
        for (const std::string& w : log.texts(LogLevel::Warning))
            EXPECT_EQ(w.find("language " + std::string(c.code) + ":"), std::string::npos) << "no text is reported missing: " << w;
    }
}

TEST_F(LanguageTables, AMissingTextShowsAsWrittenAndIsNamedOncePerRun) {
    write("xx.json", "{\"商店\": \"Shop\"}");
    Language::setTableFolder(folder.path());
    openMain();
    LogCapture log;
    choose("xx");
    step(10);
    // Leaving and coming back would bring a second warning if the texts already named were
    // forgotten at each choice.
    choose("zh");
    choose("xx");
    step(10);
    EXPECT_EQ(shownAt("Canvas/MainMenu/Buttons/StoreButton/Label"), "Shop");
    EXPECT_EQ(shownAt("Canvas/MainMenu/Buttons/PlayButton/Label"), "开始游戏");
    const auto warnings = log.texts(LogLevel::Warning);
    // Counts the warnings that hold the text between quotes, so about("0") matches only a label
    // reading exactly 0, not a digit elsewhere in a message.
    const auto about = [&](const std::string& text) {
        return std::count_if(warnings.begin(), warnings.end(),
                             [&](const std::string& w) { return w.find("\"" + text + "\"") != std::string::npos; });
    };
    EXPECT_EQ(about("开始游戏"), 1) << "named once, though drawn every frame";
    EXPECT_EQ(about("免费金币"), 1);
    EXPECT_EQ(about("商店"), 0);
    EXPECT_EQ(about("SHATTERHOUSE"), 0) << "a text with no Chinese in it needs no translation";
    EXPECT_EQ(about("0"), 0);
    // A missing text is a warning only; the rest of the table stays in use.
    EXPECT_EQ(errors(log), std::vector<std::string>{});
}

} // namespace
} // namespace sh::testing
