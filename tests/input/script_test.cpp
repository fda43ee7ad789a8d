// Input scripts: every malformed line is refused at load with the file, line and field; good
// lines fire on their frame or second; taps go to the UI's handler, or say there is no UI.
#include "runtime/input/input_script.h"
#include "runtime/input/input_setup.h"
#include "tests/input/input_world.h"

#include <fstream>

namespace sh::testing {
namespace {

// Feeds script text to the parser and compares whole error strings, loads script files through
// setUpInput, then plays parsed scripts and reads the outcome from Input. The first two tests end
// at the error; the Scripts fixture goes on to hand the parsed script to `scripted`, whose actions
// come due as step() advances the frames. A frame lasts 0.02 s here, so 0.1 s falls on frame 5.
// The tap handler sits behind a static setter and outlives a script, so the fixture clears it
// after each test.
TEST(InputScriptErrors, NameFileLineAndField) {
    const std::string good = R"({"at": 0.5, "key": "Space", "down": true})";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"at": 1, "key": "Space", "down": true)", "invalid JSON"},
        {R"([1, 2])", "expected a JSON object"},
        {R"({"at": 1, "jump": true})", "unknown action \"jump\""},
        {R"({"at": 1})", "no action"},
        {R"({"key": "Space", "down": true})", "missing time: give \"at\" (seconds) or \"frame\""},
        {R"({"at": 1, "frame": 3, "quit": true})", "give \"at\" or \"frame\", not both"},
        {R"({"at": -1, "quit": true})", "\"at\": expected seconds >= 0"},
        {R"({"frame": 0, "quit": true})", "\"frame\": expected a frame number >= 1"},
        {R"({"at": 1, "touch": {"finger": 0, "phase": "hover", "x": 1, "y": 2}})",
         "\"touch.phase\": unknown phase \"hover\" (began, moved, ended, canceled)"},
        {R"({"at": 1, "touch": {"finger": 0, "phase": "began"}})", "\"touch.x\": missing"},
        {R"({"at": 1, "key": "Spacebar", "down": true})", "\"key\": unknown key \"Spacebar\""},
        {R"({"at": 1, "key": "Space"})", "\"down\": missing: give true or false"},
        {R"({"at": 1, "key": "Space", "down": true, "value": 1})", "\"value\": does not go with \"key\""},
        {R"({"at": 1, "tap": "A", "quit": true})", "two actions in one line (\"quit\" and \"tap\")"},
        {R"({"at": 1, "axis": "LeftStickX", "value": 2})", "\"value\": expected a number from -1 to 1"},
        {R"({"at": 1, "focus": "lost"})", "\"focus\": expected true or false"},
        {R"({"frame": 3, "state": {"pad": {"axes": {"LeftStik": 1}}}})",
         "\"state.pad.axes.LeftStik\": unknown axis \"LeftStik\""},
    };
    for (const auto& [line, why] : cases) {
        InputScript script;
        script.entries.resize(1); // a refused file leaves the script as it was
        std::string error;
        EXPECT_FALSE(InputScript::parse("# a bot\n" + good + "\n\n" + line + "\n", "bot.jsonl", script, error)) << line;
        EXPECT_EQ(error, "bot.jsonl:4: " + why);
        EXPECT_EQ(script.entries.size(), 1u);
    }
}

TEST(InputScriptErrors, ABadScriptStopsTheRunBeforeItStarts) {
    // The process id in the name keeps test processes running side by side from writing over each
    // other's file.
    auto file = std::filesystem::temp_directory_path() / ("sh-bad-script-" + std::to_string(::getpid()) + ".jsonl");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before setUpInput reads it.
    std::ofstream(file) << "{\"at\": 1, \"jump\": true}\n";
    World world;
    std::string why;
    InputSetup setup;
    setup.script = file;
    EXPECT_FALSE(setUpInput(world, setup, why));
    EXPECT_EQ(why, file.string() + ":1: unknown action \"jump\"");
    // With no file there is no line to blame, so the message carries the path alone.
    setup.script = file.string() + ".missing";
    EXPECT_FALSE(setUpInput(world, setup, why));
    EXPECT_EQ(why, setup.script.string() + ": no such file");
    std::filesystem::remove(file);
}

class Scripts : public InputWorld {
protected:
    // ASSERT_TRUE needs a void function and leaves only this helper: after a parse failure nothing
    // is played, but the calling test carries on.
    void play(const std::string& text) {
        InputScript script;
        std::string why;
        ASSERT_TRUE(InputScript::parse(text, "bot.jsonl", script, why)) << why;
        scripted->play(script);
    }
    // A handler may capture locals of the test body by reference, so it is removed before the
    // world is torn down.
    void TearDown() override {
        InputScript::setTapHandler(nullptr);
        InputWorld::TearDown();
    }
};

TEST_F(Scripts, ActionsFireOnTheirFrameOrSecond) {
    // The lines are not in time order: the touches of frames 3 and 4 come after a key press due on
    // frame 5 (0.1 / 0.02), and must still fire first.
    play(R"({"at": 0.1, "key": "D", "down": true}
{"frame": 3, "touch": {"finger": 0, "phase": "began", "x": 100, "y": 200}}
{"frame": 4, "touch": {"finger": 0, "phase": "ended"}}
{"at": 0.2, "key": "D", "down": false}
)");
    step(2);
    EXPECT_FALSE(Input::getKey(KeyCode::D));
    EXPECT_EQ(Input::touchCount(), 0);
    step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(0).position, Vector2(100, 200)) << "an end without x, y is where the finger was";
    step(); // frame 5: 0.1 s
    EXPECT_TRUE(Input::getKeyDown(KeyCode::D));
    step(4);
    EXPECT_TRUE(Input::getKey(KeyCode::D));
    step(); // frame 10: 0.2 s
    EXPECT_TRUE(Input::getKeyUp(KeyCode::D));
    EXPECT_TRUE(scripted->scriptFinished());
}

TEST_F(Scripts, TapsGoToTheUiOrSayThereIsNone) {
    play(R"({"at": 0.04, "tap": "Canvas/Menu/PlayButton"}
{"at": 0.06, "tap": "Canvas/Menu/Gone"})");
    LogCapture log;
    step(3);
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"no UI to tap Canvas/Menu/PlayButton", "no UI to tap Canvas/Menu/Gone"}));

    std::vector<std::string> tapped;
    InputScript::setTapHandler([&](const std::string& path) {
        tapped.push_back(path + "@" + std::to_string(Time::frameCount()));
        return path.ends_with("PlayButton");
    });
    log.clear();
    // Frame numbers count from the start of the world, not from play(): three frames have already
    // run, so the next three are 4, 5 and 6.
    play(R"({"frame": 5, "tap": "Canvas/Menu/PlayButton"}
{"frame": 6, "tap": "Canvas/Menu/Gone"})");
    step(3);
    EXPECT_EQ(tapped, (std::vector<std::string>{"Canvas/Menu/PlayButton@5", "Canvas/Menu/Gone@6"}));
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"nothing to tap at Canvas/Menu/Gone"});
}

} // namespace
} // namespace sh::testing
