// Every row of the settings panel, changed through the panel as a player would, is still there
// after the game is closed and started again: the row shows it, and what it drives reads it.
#include "game/controls/moble_input_controller.h"
#include "game/controls/touch_layout.h"
#include "game/menus/sound_toggle.h"
#include "game/settings/quality_preset.h"
#include "platform/media/render.h"
#include "runtime/device/device_state.h"
#include "tests/settings_panel/settings_panel_world.h"

#include <cmath>
#include <functional>

namespace sh::testing {
namespace {

// Changes settings through the panel's own sliders, choices and presets, then checks the row's
// text, the stored value and the code that uses it. The first two tests close and reopen the store
// between the change and the check, so a value that lived just in memory would fail them. The
// level tests look for the effect while the game is still paused, and the menu tests hold the
// panel against the menu's sound button and against the size of its text boxes.
class SettingsRows : public SettingsPanelWorld {};

TEST_F(SettingsRows, EachSettingChangedInThePanelSurvivesARestart) {
    struct Row {
        const char* name;
        float slide;          // < 0: a choice row, tapped `taps` times
        int taps;
        const char* shows;    // the row's value text after the restart
        // Runs last, after the restart and with the panel open again, to check what the setting
        // controls and not just its label.
        std::function<void()> drives;
    };
    // Slider results get a tolerance because the press lands on a point of the track, not on an
    // exact value. RenderScale expects 0.75 from a press at 0.5, which fits a track running from
    // 0.5 to 1: 0.5 + 0.5 * 0.5. TouchLayout has three states, so one tap leaves the automatic one
    // for on and a second gives off.
    const Row table[] = {
        {"Sensitivity", 0.9f, 0, nullptr, [] {
             EXPECT_NEAR(Settings::getFloat("Sensitivity"), 0.9f, 0.03f);
         }},
        {"MasterVolume", 0.3f, 0, nullptr, [] { EXPECT_NEAR(Settings::getFloat("MasterVolume"), 0.3f, 0.03f); }},
        {"EffectsVolume", 0.6f, 0, nullptr, [] { EXPECT_NEAR(Settings::getFloat("EffectsVolume"), 0.6f, 0.03f); }},
        {"MusicVolume", 0.1f, 0, nullptr, [] { EXPECT_NEAR(Settings::getFloat("MusicVolume"), 0.1f, 0.03f); }},
        {"RenderScale", 0.5f, 0, nullptr, [] { EXPECT_NEAR(RenderScale::get(), 0.75f, 0.02f); }},
        {"Sounds", -1, 1, "关", [this] {
             EXPECT_EQ(Settings::getString("Sounds"), "False");
             EXPECT_FALSE(SoundToggle::on());
             EXPECT_EQ(label("Canvas/MainMenu/SoundButton/Label"), "声音:关") << "the menu's own switch agrees";
         }},
        {"Language", -1, 1, "English", [] { EXPECT_EQ(Settings::getString("Language"), "en"); }},
        {"TouchLayout", -1, 1, "开", [] {
             EXPECT_EQ(Settings::getString("TouchLayout"), "On");
             EXPECT_TRUE(TouchLayout::shows()) << "shown without a touch screen";
         }},
        {"TouchLayout", -1, 2, "关", [] { EXPECT_FALSE(TouchLayout::shows()); }},
        {"Shadows", -1, 1, "关", [] { EXPECT_FALSE(GraphicsSwitches::shadows()); }},
        {"Particles", -1, 1, "关", [] { EXPECT_FALSE(GraphicsSwitches::particles()); }},
        {"Particles", -1, 2, "开", [] { EXPECT_TRUE(GraphicsSwitches::particles()); }},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(std::string(r.name) + (r.slide < 0 ? " tapped " + std::to_string(r.taps) + " times" : " slid"));
        // Taps are counted from the default, so nothing may be left from the row before: Particles
        // starts on, one tap turns it off and two bring it back.
        Settings::deleteAll();
        PrefsManager::setFirstTimePlay("No");
        openFromMenu();
        const std::string path = row(menuPanel, r.name);
        if (r.slide >= 0)
            pressSlider(path + "/Slider", r.slide);
        else
            for (int i = 0; i < r.taps; ++i) tap(path + "/Choice");
        // Taken before the panel closes, as the text the reopened row has to match. A slider keeps
        // it in Value, a choice in the label of its button.
        const std::string before = label(path + (r.slide >= 0 ? "/Value" : "/Choice/Label"));
        tap(menuPanel + std::string("/Panel/Main/CloseButton"));

        restartStore();
        openFromMenu();
        const std::string now = label(path + (r.slide >= 0 ? "/Value" : "/Choice/Label"));
        EXPECT_EQ(now, before) << "the row shows what was chosen";
        // Slider rows leave this null and rely on the comparison with the earlier text alone.
        if (r.shows) {
            EXPECT_EQ(now, r.shows);
        }
        r.drives();
    }
}

TEST_F(SettingsRows, ThePresetSetsTheThreeGraphicsRowsAndIsLitAfterARestart) {
    const struct {
        int preset;
        const char* scale;
        const char* shadows;
        const char* particles;
    } table[] = {{0, "50%", "关", "关"}, {1, "75%", "关", "开"}, {2, "100%", "开", "开"}};
    // The store is not cleared between presets, so each one also has to overwrite what the last
    // one set.
    for (const auto& p : table) {
        SCOPED_TRACE(p.preset);
        openFromMenu();
        tap(row(menuPanel, "Quality/Preset" + std::to_string(p.preset)));
        EXPECT_EQ(label(row(menuPanel, "RenderScale/Value")), p.scale) << "the rows show it at once";
        EXPECT_EQ(label(row(menuPanel, "Shadows/Choice/Label")), p.shadows);
        EXPECT_EQ(label(row(menuPanel, "Particles/Choice/Label")), p.particles);

        restartStore();
        openFromMenu();
        EXPECT_EQ(label(row(menuPanel, "RenderScale/Value")), p.scale);
        EXPECT_EQ(findObjectOfType<QualityPreset>()->current(), p.preset);
        step();
        // stof stops at the percent sign, so "75%" reads as 75 and the scale in use must be 0.75.
        EXPECT_FLOAT_EQ(RenderScale::get(), std::stof(p.scale) / 100);
    }
    // Tuned by hand, the three match no preset: none is lit.
    tap(row(menuPanel, "Shadows/Choice"));
    // The loop ended on preset 2, which is 100% with both switches on. With the shadows now off,
    // the rows read 100%, off, on, a mix that is not in the table.
    EXPECT_EQ(findObjectOfType<QualityPreset>()->current(), -1);
    RenderScale::load();
}

TEST_F(SettingsRows, WithoutAWindowToSizeTheWindowRowsAreHidden) {
    openFromMenu();
    EXPECT_FALSE(shown(row(menuPanel, "Fullscreen")));
    EXPECT_FALSE(shown(row(menuPanel, "Resolution")));
    // This row shows that the panel is open, so the two above are hidden by themselves and not
    // along with it.
    EXPECT_TRUE(shown(row(menuPanel, "Shadows")));
}

TEST_F(SettingsRows, SensitivityFromThePanelReachesTheLiveLookInALevel) {
    declareTouchScreen(true); // the touch look is the one the setting tunes
    openFromPause();
    auto* controls = findObjectOfType<MobleInputController>();
    ASSERT_NE(controls, nullptr);
    // The starting value lies well away from 0.85 and from the lower limit, so both presses below
    // have to change it.
    EXPECT_FLOAT_EQ(controls->sensitivity, 0.5f);
    pressSlider(row(levelPanel, "Sensitivity/Slider"), 0.85f);
    const float stored = Settings::getFloat("Sensitivity");
    EXPECT_NEAR(stored, 0.85f, 0.03f);
    EXPECT_FLOAT_EQ(controls->sensitivity, stored) << "at once, the game still paused";
    // A press near the left end asks for less than the look accepts: about 0.02 goes into the
    // store, while the controls stop at 0.2.
    pressSlider(row(levelPanel, "Sensitivity/Slider"), 0.02f);
    EXPECT_LT(Settings::getFloat("Sensitivity"), 0.2f) << "the raw value is stored";
    EXPECT_FLOAT_EQ(controls->sensitivity, 0.2f) << "the value in use is clamped";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The touch layout test that follows counts on there being no touch screen.
    declareTouchScreen(false);
}

TEST_F(SettingsRows, TheTouchLayoutFollowsThePanelAtOnceInALevel) {
    openFromPause();
    // The lookup by tag finds nothing while the controls are hidden, and the test reads their
    // visibility from that.
    EXPECT_EQ(GameObject::findWithTag("TouchControls"), nullptr) << "no touch screen: hidden";
    tap(row(levelPanel, "TouchLayout/Choice"));
    EXPECT_NE(GameObject::findWithTag("TouchControls"), nullptr) << "\"On\" shows them, paused as the game is";
    tap(row(levelPanel, "TouchLayout/Choice"));
    EXPECT_EQ(GameObject::findWithTag("TouchControls"), nullptr) << "\"Off\" hides them";
}

TEST_F(SettingsRows, TheMenusSoundSwitchAndThePanelAgreeEitherWay) {
    openFromMenu();
    tap(row(menuPanel, "Sounds/Choice"));
    tap(row(menuPanel, "CloseButton"));
    EXPECT_EQ(label("Canvas/MainMenu/SoundButton/Label"), "声音:关");
    // Now the other direction: the menu's button turns the sound on again, and the panel has to
    // show it when it is next opened.
    tap("Canvas/MainMenu/SoundButton");
    EXPECT_EQ(Settings::getString("Sounds"), "True");
    tap("Canvas/MainMenu/Buttons/SettingsButton");
    EXPECT_EQ(label(row(menuPanel, "Sounds/Choice/Label")), "开");
}

// Every name and value in the panel stays on one line inside its box, in the game's own Chinese
// and in the English a translation gives the rows.
TEST_F(SettingsRows, EveryTextFitsItsBox) {
    openFromMenu();
    const std::pair<const char*, const char*> english[] = {
        {"Sensitivity/Caption", "Look sensitivity"}, {"MasterVolume/Caption", "Master volume"},
        {"EffectsVolume/Caption", "Effects volume"},  {"MusicVolume/Caption", "Music volume"},
        {"Sounds/Caption", "Sound"},                  {"Language/Caption", "Language"},
        {"TouchLayout/Caption", "Touch layout"},      {"Quality/Caption", "Graphics quality"},
        {"RenderScale/Caption", "Render scale"},      {"Shadows/Caption", "Shadows"},
        {"Particles/Caption", "Particles"},           {"DataFolder/Caption", "Data folder"},
        {"Quality/Preset1/Label", "Medium"},          {"TouchLayout/Choice/Label", "Automatic"},
        {"ControlsButton/Label", "Controls"},         {"ResetButton/Label", "Reset progress"},
        {"RenderScale/Value", "100%"},
    };
    // Half a unit of slack absorbs rounding: in a box 100 wide, a text of 100.4 passes and one of
    // 100.6 does not.
    auto fits = [](const Text& t) {
        const RectTransform* box = t.rectTransform();
        return t.preferredWidth() <= box->rect().width / box->scaleFactor() + 0.5f;
    };
    GameObject* panel = object(std::string(menuPanel) + "/Panel/Main");
    ASSERT_NE(panel, nullptr);
    // The first pass measures the texts as the game set them, before the loop below overwrites
    // some with English.
    for (Text* t : panel->getComponentsInChildren<Text>())
        EXPECT_TRUE(fits(*t)) << objectPath(t->gameObject()) << ": \"" << t->text << "\"";
    for (const auto& [path, text] : english) {
        GameObject* o = object(row(menuPanel, path));
        ASSERT_NE(o, nullptr) << path;
        Text* t = o->getComponent<Text>();
        // The text is put straight into the component, so the language setting is not touched and
        // the width can be measured at once.
        t->text = text;
        EXPECT_TRUE(fits(*t)) << path << ": \"" << text << "\"";
    }
}

} // namespace
} // namespace sh::testing
