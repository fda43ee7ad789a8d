// The command line: good options, and bad ones that must exit 2 with the usage.
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace sh {
namespace {

// Runs argument lists through parseOptions and checks the exit code, the message and the parsed
// fields. The helper takes its list by value and puts the program name in front, as in a real
// argv, so callers pass just the options and their own list stays unchanged. Exit code -1 means
// the options were accepted, 2 that they were refused and 0 that help was asked for; tests of good
// input assert -1 before they read the fields.
ParsedOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "shatterhouse");
    return parseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, AllOptionsTogether) {
    auto p = parse({"--headless", "--data-dir", "/tmp/d", "--scene", "Main", "--frames", "60", "--fixed-dt", "0.02",
                    "--seed", "9", "--log-file", "/tmp/l.log", "--config", "c.json", "--verbose", "--touch-screen"});
    ASSERT_EQ(p.exitCode, -1) << p.message;
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_EQ(p.options.scene, "Main");
    EXPECT_EQ(p.options.frames, 60);
    EXPECT_DOUBLE_EQ(p.options.fixedDt, 0.02);
    EXPECT_EQ(p.options.seed, 9u);
    EXPECT_EQ(p.options.logFile, "/tmp/l.log");
    EXPECT_EQ(p.options.configFile, "c.json");
    EXPECT_TRUE(p.options.verbose);
    EXPECT_TRUE(p.options.touchScreen);
}

TEST(Options, DefaultsFollowTheDataFolder) {
    auto p = parse({"--data-dir", "/tmp/d"});
    ASSERT_EQ(p.exitCode, -1);
    EXPECT_FALSE(p.options.frames);
    EXPECT_FALSE(p.options.verbose);
    EXPECT_FALSE(p.options.touchScreen);
    // The log path is built from the data folder when --log-file is absent.
    EXPECT_EQ(p.options.logFile, "/tmp/d/shatterhouse.log");
}

TEST(Options, BadOptionsExitTwoWithUsage) {
    // Rows cover an unknown option, a missing value, text where a number belongs, a negative frame
    // count, a zero time step and a bare word.
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},         {"--frames"},          {"--frames", "ten"}, {"--frames", "-3"},
        {"--fixed-dt", "0"}, {"--fixed-dt", "abc"}, {"--seed", "x"},     {"stray"},
    };
    for (const auto& args : bad) {
        auto p = parse(args);
        EXPECT_EQ(p.exitCode, 2) << args[0];
        // None of the rows contains --data-dir, so finding it means the usage was printed, not
        // just the bad argument echoed back.
        EXPECT_NE(p.message.find("--data-dir"), std::string::npos) << "usage follows the error";
    }
}

TEST(Options, ALanguageIsACodeOrNothing) {
    EXPECT_FALSE(parse({}).options.language);
    auto en = parse({"--language", "en"});
    ASSERT_EQ(en.exitCode, -1) << en.message;
    EXPECT_EQ(en.options.language, "en");
    // It names a file in the assets, so nothing that reaches outside the tables' folder.
    for (const char* bad : {"", "../en", "en/x", "e n"}) {
        // An empty code is refused rather than treated like an absent option, which leaves the
        // language unset.
        auto p = parse({"--language", bad});
        EXPECT_EQ(p.exitCode, 2) << bad;
        EXPECT_NE(p.message.find("--language"), std::string::npos) << "usage follows the error";
    }
}

TEST(Options, TheBotPlaysOneLevelUnlessToldHowMany) {
    auto one = parse({"--autoplay"});
    ASSERT_EQ(one.exitCode, -1) << one.message;
    EXPECT_TRUE(one.options.autoplay);
    // The count stays unset rather than being filled in with 1, so a run without --autoplay-levels
    // can be told from one that asked for a number.
    EXPECT_FALSE(one.options.autoplayLevels);
    auto three = parse({"--autoplay", "--autoplay-levels", "3"});
    ASSERT_EQ(three.exitCode, -1) << three.message;
    EXPECT_EQ(three.options.autoplayLevels, 3);
    // A positive count, and only for the bot.
    const std::vector<std::vector<const char*>> bad = {{"--autoplay", "--autoplay-levels", "0"},
                                                       {"--autoplay", "--autoplay-levels", "two"},
                                                       {"--autoplay-levels", "2"}};
    // The last row's 2 is a good count; it fails because --autoplay is missing.
    for (const auto& args : bad) {
        auto p = parse(args);
        EXPECT_EQ(p.exitCode, 2) << args.back();
        EXPECT_NE(p.message.find("--autoplay-levels"), std::string::npos) << "usage follows the error";
    }
}

TEST(Options, TheBotReplaysALostLevelOnlyWhenAsked) {
    EXPECT_FALSE(parse({"--autoplay"}).options.autoplayReplayLost);
    auto keepGoing = parse({"--autoplay", "--autoplay-levels", "100", "--autoplay-replay-lost"});
    ASSERT_EQ(keepGoing.exitCode, -1) << keepGoing.message;
    EXPECT_TRUE(keepGoing.options.autoplayReplayLost);
    // The option depends on --autoplay, so on its own it is an error and not silently ignored.
    auto noBot = parse({"--autoplay-replay-lost"});
    EXPECT_EQ(noBot.exitCode, 2);
    EXPECT_NE(noBot.message.find("--autoplay-replay-lost"), std::string::npos) << "usage follows the error";
}

TEST(Options, InputFiles) {
    // These two are accepted together, unlike --replay with --script below.
    auto p = parse({"--record", "run.jsonl", "--replay", "old.jsonl"});
    ASSERT_EQ(p.exitCode, -1) << p.message;
    EXPECT_EQ(p.options.recordFile, "run.jsonl");
    EXPECT_EQ(p.options.replayFile, "old.jsonl");
    EXPECT_TRUE(p.options.scriptFile.empty());
    EXPECT_EQ(parse({"--script", "bot.jsonl"}).options.scriptFile, "bot.jsonl");
    // A replay is the whole of a run's input: a script on top would make it a different run.
    EXPECT_EQ(parse({"--replay", "a.jsonl", "--script", "b.jsonl"}).exitCode, 2);
    EXPECT_EQ(parse({"--record"}).exitCode, 2);
}

TEST(Options, WindowAndScreenshot) {
    auto d = parse({});
    EXPECT_EQ(d.options.width, 1280);
    EXPECT_EQ(d.options.height, 720);
    EXPECT_FALSE(d.options.fullscreen);
    EXPECT_TRUE(d.options.vsync);
    EXPECT_TRUE(d.options.screenshotFile.empty());

    // --frames is here because --screenshot needs a frame count above zero; without it this line
    // would exit 2, as the table below shows.
    auto p = parse({"--width", "640", "--height", "360", "--fullscreen", "--no-vsync", "--screenshot", "/tmp/s.png",
                    "--frames", "5"});
    ASSERT_EQ(p.exitCode, -1) << p.message;
    EXPECT_EQ(p.options.width, 640);
    EXPECT_EQ(p.options.height, 360);
    EXPECT_TRUE(p.options.fullscreen);
    EXPECT_FALSE(p.options.vsync);
    EXPECT_EQ(p.options.screenshotFile, "/tmp/s.png");

    // A screenshot is of a given frame, drawn by the GPU renderer.
    const std::vector<std::vector<const char*>> bad = {
        {"--width", "0"},
        {"--height", "-5"},
        {"--width", "wide"},
        {"--screenshot", "s.png"},
        {"--screenshot", "s.png", "--frames", "0"},
        {"--screenshot", "s.png", "--frames", "3", "--headless"},
    };
    // Printing args[1] relies on each row having at least two entries; a one-word row would read
    // past the end of its vector.
    for (const auto& args : bad) EXPECT_EQ(parse(args).exitCode, 2) << args[0] << " " << args[1];
}

TEST(Options, HelpExitsZero) {
    auto p = parse({"--help"});
    // Help has its own status, 0, and carries the usage as its message.
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_NE(p.message.find("--fixed-dt"), std::string::npos);
}

} // namespace
} // namespace sh
