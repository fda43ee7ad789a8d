#pragma once
// The settings panel in the shipped scenes, played headless: the store on disk in the test's
// data folder (so a restart can close and reopen it), taps by object path, and presses of the
// scripted mouse along a slider.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "platform/settings.h"
#include "runtime/settings/settings_store.h"
#include "runtime/ui/ui_system.h"
#include "tests/menus/main_menu_world.h"

#include <string>

namespace sh::testing {

class SettingsPanelWorld : public MainMenuWorld {
protected:
    void SetUp() override {
        MainMenuWorld::SetUp();
        useSettingsStore(SettingsStore::open(dataDir));
        PrefsManager::setFirstTimePlay("No");
    }

    // The game closed and started again: the store reopened from its file.
    void restartStore() {
        useSettingsStore(nullptr);
        useSettingsStore(SettingsStore::open(dataDir));
    }

    ScriptedInput& input() { return *world->module<InputSystem>().scripted(); }

    // The menu, its panel opened through its 设置 button.
    void openFromMenu() {
        openMain();
        tap("Canvas/MainMenu/Buttons/SettingsButton");
        ASSERT_TRUE(shown(menuPanel));
    }

    // A level past its greeting and item list, in play.
    void enterLevel() {
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        step(3);
        tap("HUD/StartDialog/Panel/StartButton");
        tap("HUD/ItemsPanel/Panel/CloseButton");
        step(2);
        ASSERT_EQ(Time::timeScale(), 1.0f);
    }
    // In a level, paused, the panel opened through the pause dialog's 设置 button.
    void openFromPause() {
        enterLevel();
        tap("HUD/PauseButton");
        step();
        ASSERT_EQ(Time::timeScale(), 0.0f);
        tap("HUD/PauseDialog/Panel/SettingsButton");
        ASSERT_TRUE(shown(levelPanel));
    }

    // A press and release of the mouse at `fraction` of the way along the slider at `path`.
    void pressSlider(const std::string& path, float fraction) {
        GameObject* o = object(path);
        ASSERT_NE(o, nullptr) << "no slider at " << path;
        const Rect r = o->getComponent<RectTransform>()->rect();
        input().setMousePosition({r.x + r.width * fraction, r.y + r.height / 2});
        input().setMouseButton(0, true);
        step();
        input().setMouseButton(0, false);
        step();
    }
    void pressKey(KeyCode key) {
        input().setKey(key, true);
        step();
        input().setKey(key, false);
        step();
    }

    static constexpr const char* menuPanel = "DialogCanvas/SettingsPanel";
    static constexpr const char* levelPanel = "HUD/SettingsPanel";
    static std::string row(const std::string& panel, const std::string& name) {
        return panel + "/Panel/Main/" + name;
    }
};

} // namespace sh::testing
