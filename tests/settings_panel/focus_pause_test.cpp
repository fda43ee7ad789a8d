// A level pauses itself when the window loses the focus in play, through the pause dialog, so
// the level clock stops; in a dialog, or already paused, losing the focus changes nothing.
#include "tests/settings_panel/settings_panel_world.h"

#include "runtime/input/input_script.h"

namespace sh::testing {
namespace {

// Takes the focus away from the scripted game and checks which dialog is up and what the time
// scale is afterwards. Both tests drop the focus through loseFocus, which plays a one-line input
// script, and give it back with setFocused on the scripted input. The first starts from
// enterLevel, in play. The second loads the scene itself, because it has to stop at dialogs that
// enterLevel taps away.
class FocusPause : public SettingsPanelWorld {
protected:
    // The loss is scripted for the next frame and two steps carry the game past it: called at
    // frame 120, it is set for frame 121.
    void loseFocus() {
        InputScript script;
        std::string why;
        const std::string line = R"({"frame": )" + std::to_string(Time::frameCount() + 1) + R"(, "focus": false})";
        ASSERT_TRUE(InputScript::parse(line, "focus.jsonl", script, why)) << why;
        input().play(script);
        step(2);
    }
};

TEST_F(FocusPause, LosingTheFocusInPlayOpensThePauseDialogAndStopsTheClock) {
    enterLevel();
    stepSeconds(2);
    ASSERT_FALSE(shown("HUD/PauseDialog"));
    loseFocus();
    EXPECT_TRUE(shown("HUD/PauseDialog"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const int clock = LevelsController::instence->levelsTime;
    stepSeconds(3);
    EXPECT_EQ(LevelsController::instence->levelsTime, clock) << "the level clock stands";
    input().setFocused(true);
    step();
    EXPECT_TRUE(shown("HUD/PauseDialog")) << "coming back finds the game paused";
    tap("HUD/PauseDialog/Panel/ResumeButton");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(FocusPause, LosingTheFocusInADialogChangesNothing) {
    const struct {
        const char* where;
        const char* up; // the dialog up before and after
    } table[] = {
        {"the greeting", "HUD/StartDialog"},
        {"the pause dialog", "HUD/PauseDialog"},
        {"the settings over the pause dialog", "HUD/SettingsPanel"},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.where);
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        step(3);
        // The greeting is up as soon as the scene has loaded; the other two cases lie behind it.
        if (std::string(t.up) != "HUD/StartDialog") {
            tap("HUD/StartDialog/Panel/StartButton");
            tap("HUD/ItemsPanel/Panel/CloseButton");
            tap("HUD/PauseButton");
            step();
        }
        if (std::string(t.up) == "HUD/SettingsPanel") tap("HUD/PauseDialog/Panel/SettingsButton");
        const float scale = Time::timeScale();
        ASSERT_TRUE(shown(t.up));
        loseFocus();
        EXPECT_TRUE(shown(t.up));
        EXPECT_EQ(Time::timeScale(), scale);
        if (std::string(t.up) == "HUD/StartDialog") {
            EXPECT_FALSE(shown("HUD/PauseDialog"));
        }
        input().setFocused(true);
        step();
        // The paused cases end at scale 0, which must not carry over into the next pass.
        Time::setTimeScale(1);
    }
}

} // namespace
} // namespace sh::testing
