// The player's bindings: a change is written to the settings, is in use from the next frame,
// holds only what differs from the shipped bindings, survives a restart, and a damaged stored
// value is said once and leaves the shipped bindings in use.
#include "platform/input/remap.h"
#include "platform/settings.h"
#include "runtime/settings/settings_store.h"
#include "tests/input/input_world.h"

namespace sh::testing {
namespace {

class StoredBindings : public InputWorld {
protected:
    void SetUp() override {
        InputWorld::SetUp();
        useSettingsStore(SettingsStore::open(dataDir));
    }
    void TearDown() override {
        useSettingsStore(nullptr);
        InputWorld::TearDown();
    }
    // The process ends and a new run opens the same data folder.
    void restart() {
        const std::filesystem::path folder = dataDir;
        world.reset();
        useSettingsStore(nullptr);
        InputWorld::SetUp();
        std::filesystem::remove_all(dataDir);
        dataDir = folder;
        useSettingsStore(SettingsStore::open(dataDir));
    }
    // One frame with the key down, one with it up; whether "Jump" was held in the first.
    bool jumpsWith(KeyCode key) {
        scripted->setKey(key, true);
        step();
        const bool held = Input::getButton("Jump");
        scripted->setKey(key, false);
        step();
        return held;
    }
};

TEST_F(StoredBindings, AChangeIsInUseFromTheNextFrameAndOnlyTheChangeIsStored) {
    step();
    InputRemap::change("Jump", BindingPart::Button, {"J", "PadA"});
    step();
    EXPECT_EQ(InputRemap::bound("Jump", BindingPart::Button), (std::vector<std::string>{"J", "PadA"}));
    EXPECT_TRUE(jumpsWith(KeyCode::J));
    EXPECT_FALSE(jumpsWith(KeyCode::Space)) << "the old key no longer jumps";
    EXPECT_EQ(Settings::getString("Bindings"), R"({"buttons":{"Jump":["J","PadA"]}})");

    InputRemap::change("Horizontal", BindingPart::Negative, {"Q"});
    step();
    scripted->setKey(KeyCode::Q, true);
    step();
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), -1.0f);
    scripted->setKey(KeyCode::Q, false);
    EXPECT_EQ(InputRemap::bound("Horizontal", BindingPart::Analog), std::vector<std::string>{"LeftStickX"})
        << "the other parts of the axis stay as shipped";

    // Put back as shipped, a change is dropped from the store; with none left the key goes.
    InputRemap::change("Jump", BindingPart::Button, InputRemap::shipped("Jump", BindingPart::Button));
    InputRemap::change("Horizontal", BindingPart::Negative, {"A"});
    EXPECT_FALSE(Settings::hasKey("Bindings"));
    EXPECT_TRUE(jumpsWith(KeyCode::Space));
}

TEST_F(StoredBindings, RestoringTheDefaultsDropsEveryChange) {
    InputRemap::change("Jump", BindingPart::Button, {"J"});
    InputRemap::change("Fire1", BindingPart::Button, {"K"});
    step();
    InputRemap::resetAll();
    EXPECT_TRUE(jumpsWith(KeyCode::Space));
    EXPECT_EQ(InputRemap::bound("Fire1", BindingPart::Button), (std::vector<std::string>{"Mouse0", "RightTrigger"}));
}

TEST_F(StoredBindings, AChangeSurvivesARestart) {
    InputRemap::change("Jump", BindingPart::Button, {"J", "PadY"});
    restart();
    step();
    EXPECT_EQ(InputRemap::bound("Jump", BindingPart::Button), (std::vector<std::string>{"J", "PadY"}));
    EXPECT_TRUE(jumpsWith(KeyCode::J));
}

TEST_F(StoredBindings, ADamagedValueIsSaidOnceAndTheShippedBindingsAreUsed) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"buttons\": ", "not JSON"},
        {"[1]", "/: expected a JSON object"},
        {R"({"buttons": {"Jupm": ["J"]}})", "/buttons/Jupm: no such button in the shipped bindings"},
        {R"({"buttons": {"Jump": ["Jay"]}})", "/buttons/Jump/0: unknown control \"Jay\""},
        {R"({"buttons": {"Jump": "J"}})", "/buttons/Jump: expected an array of control names"},
        {R"({"axes": {"Horizontal": {"gravity": 2}}})", "/axes/Horizontal/gravity: unknown field (positive, negative, analog)"},
        {R"({"axes": {"Sideways": {"positive": ["J"]}}})", "/axes/Sideways: no such axis in the shipped bindings"},
        {R"({"keys": {}})", "/keys: unknown field (buttons, axes)"},
    };
    for (const auto& [stored, why] : cases) {
        InputRemap::change("Jump", BindingPart::Button, {"J"}); // a good change first
        step();
        LogCapture log;
        Settings::setString("Bindings", stored);
        EXPECT_TRUE(jumpsWith(KeyCode::Space)) << stored;
        EXPECT_FALSE(jumpsWith(KeyCode::J)) << stored << ": nothing of a damaged value is half used";
        Settings::setInt("SomethingElse", 1); // the settings move on; the damaged value is not said again
        step(3);
        EXPECT_EQ(log.texts(LogLevel::Error),
                  std::vector<std::string>{std::string("settings: \"Bindings\": ") + why + "; the shipped bindings are used"})
            << stored;
    }
}

} // namespace
} // namespace sh::testing
