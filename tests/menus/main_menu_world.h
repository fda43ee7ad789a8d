#pragma once
// The shipped menu scene played headless: an in-memory progress store, a publisher bridge that
// records what it is asked, and taps by object path through the UI's event system.
#include "game/menus/main_ui_controller.h"
#include "game/menus/weapon_selection.h"
#include "game/progress/prefs_manager.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/application_state.h"
#include "runtime/ui/ui_system.h"
#include "tests/monetisation/monetisation_world.h"

#include <string>
#include <vector>

namespace sh::testing {

class MainMenuWorld : public MonetisationWorld {
protected:
    void TearDown() override {
        Time::setTimeScale(1);
        MonetisationWorld::TearDown();
        clearQuitRequest();
    }

    void openMain() {
        ASSERT_TRUE(SceneManager::loadScene("Main"));
        step(2);
        closeLoadingGamePanel();
    }
    // The panel that greets the first visit of a run covers the menu until it is dismissed.
    void closeLoadingGamePanel() {
        if (shown("LoadingGamePanel")) tap("LoadingGamePanel/Dialog/Panel/PlayButton");
    }
    // A press and release on the control at `path`, then a frame.
    void tap(const std::string& path) {
        ASSERT_TRUE(uiSystem()->tap(path)) << "nothing to tap at " << path;
        step();
    }
    static GameObject* object(const std::string& path) { return GameObject::find(path); }
    static bool shown(const std::string& path) {
        GameObject* o = object(path);
        return o && o->activeInHierarchy();
    }
    static std::string label(const std::string& path) {
        GameObject* o = object(path);
        Text* t = o ? o->getComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    static bool canvasInteractable() { return MainUIController::Instance()->mainCanvas->interactable; }
    // Steps until the named scene is the active one (a few seconds at most).
    bool stepUntilScene(const std::string& name, double seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds / frameTime); ++i) {
            if (SceneManager::activeScene() && SceneManager::activeScene()->name() == name) return true;
            step();
        }
        return SceneManager::activeScene() && SceneManager::activeScene()->name() == name;
    }
    // What a source of `group` at volume 1 is heard at, as the world's mix has it now.
    float heard(AudioGroup group) { return world->module<AudioSystem>().mix().gain(group); }
    static std::vector<std::string> errors(const LogCapture& log) { return log.texts(LogLevel::Error); }

    static constexpr const char* play = "Canvas/MainMenu/Buttons/PlayButton";
    static constexpr const char* shop = "Canvas/GunSelection";
    static std::string gunButton(int gun) {
        return std::string(shop) + "/PrimaryGuns/List/GunButton" + std::to_string(gun);
    }
    static std::string entry(int gun) { return std::string(shop) + "/PrimaryGuns/Entry" + std::to_string(gun); }
    static std::string secondaryButton(int gun) {
        return std::string(shop) + "/SecondaryGuns/List/GunButton" + std::to_string(gun);
    }
    static std::string secondaryEntry(int gun) {
        return std::string(shop) + "/SecondaryGuns/Entry" + std::to_string(gun);
    }
    static std::string level(int n) { return "Canvas/LevelSelection/Scroll/Content/Level" + std::to_string(n); }
};

} // namespace sh::testing
