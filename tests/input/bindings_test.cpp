// The shipped bindings load cleanly and name what the game reads; a damaged file is reported
// with its name and JSON path and leaves the bindings in use untouched.
#include "tests/input/input_world.h"

namespace sh::testing {
namespace {

using Bindings = InputWorld;

TEST_F(Bindings, ShippedFileLoadsAndMatchesTheBuiltInCopy) {
    LogCapture log;
    // Loading replaces the small test bindings that SetUp put in place, so what is read from here
    // on comes from the shipped file.
    ASSERT_TRUE(input->loadBindings(std::filesystem::path(SH_SOURCE_DIR) / "assets" / "input.json"));
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
    const InputBindings& shipped = input->virtualInputs().bindings();
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Aim"})
        EXPECT_TRUE(shipped.axes.contains(axis)) << axis;
    for (const char* button : {"Fire1", "Fire2", "Aim", "Jump", "Crouch", "Reload", "ThrowGrenade", "Melee"})
        EXPECT_TRUE(shipped.buttons.contains(button)) << button;

    const InputBindings& builtIn = InputBindings::builtIn();
    // Collects names and leaves the values out, so retuning a gravity or a sensitivity in the
    // shipped file does not fail this test, while a name added on one side alone does. The
    // parameter is generic because axes and buttons are different map types.
    auto names = [](const auto& map) {
        std::vector<std::string> out;
        for (const auto& [name, _] : map) out.push_back(name);
        return out;
    };
    EXPECT_EQ(names(shipped.axes), names(builtIn.axes));
    EXPECT_EQ(names(shipped.buttons), names(builtIn.buttons));
}

TEST_F(Bindings, MalformedFileNamesFileAndPathAndKeepsTheBindings) {
    // Each text is paired with the part of the message that follows "input: ". Paths count array
    // elements from 0, so the misspelt second control of Jump is /buttons/Jump/1. The first text
    // is 10 characters long, so its error is at column 11, just past the end.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"axes": [)", "bad.json: invalid JSON at line 1, column 11"},
        {R"([1])", "bad.json: /: expected a JSON object"},
        {R"({"axes": {"Horizontal": {"gravity": "fast"}}})", "bad.json: /axes/Horizontal/gravity: expected a number"},
        {R"({"axes": {"H": {"dead": -1}}})", "bad.json: /axes/H/dead: expected a number >= 0"},
        {R"({"axes": {"H": {"analog": [{"scale": 2}]}}})", "bad.json: /axes/H/analog/0: missing \"source\""},
        {R"({"buttons": {"Jump": ["Space", "Spce"]}})", "bad.json: /buttons/Jump/1: unknown control \"Spce\""},
        {R"({"buttons": {"Jump": "Space"}})", "bad.json: /buttons/Jump: expected an array of control names"},
        {R"({"mouseAsFinger": 1})", "bad.json: /mouseAsFinger: expected true or false"},
        {R"({"axis": {}})", "bad.json: /axis: unknown field (axes, buttons, mouseAsFinger)"},
    };
    for (const auto& [text, why] : cases) {
        // A new capture per case keeps earlier messages out, so the comparison below also proves
        // that a bad file gives exactly one error.
        LogCapture log;
        EXPECT_FALSE(input->loadBindingsText(text, "bad.json"));
        EXPECT_EQ(log.texts(LogLevel::Error),
                  std::vector<std::string>{"input: " + why + "; the bindings in use are kept"});
    }
    // Checked after all the failed loads together: Jump still rises by sensitivity 10 * 0.02 s =
    // 0.2 in one frame. Had one of the files replaced the axes, there would be no Jump axis to
    // read.
    scripted->setKey(KeyCode::Space, true);
    step();
    EXPECT_TRUE(Input::getButton("Jump"));
    EXPECT_NEAR(Input::getAxis("Jump"), 0.2f, 1e-5) << "the test bindings, not half of a bad file";
}

TEST_F(Bindings, MouseAsFingerFromTheFile) {
    // The text has neither axes nor buttons and still loads, so both sections are optional.
    ASSERT_TRUE(input->loadBindingsText(R"({"mouseAsFinger": true})", "finger.json"));
    EXPECT_TRUE(Input::mouseAsFinger());
}

} // namespace
} // namespace sh::testing
