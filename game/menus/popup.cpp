/*
 * Gives a popup its close, pause, resume, quit and scene-change buttons. The scene changes,
 * restart included, all pass through load, which uses the loading screen if there is one and
 * SceneManager directly if not. Pausing sets the global time scale to 0, and each way out except
 * quitting sets it back to 1.
 */
#include "game/menus/popup.h"

#include "game/menus/loading.h"
#include "platform/application.h"

namespace sh {

template <class Target>
void Popup::load(Target scene) {
    // Restored before the load, so a scene reached from a paused game does not begin at scale 0.
    Time::setTimeScale(1);
    if (loading)
        if (auto* screen = loading->getComponent<Loading>()) {
            // The screen takes over the load from here; returning keeps the scene from being
            // loaded twice.
            screen->LoadLevel(scene, loadingDelay);
            return;
        }
    SceneManager::loadScene(scene);
}

void Popup::buttonClose() {
    Time::setTimeScale(1);
    gameObject().setActive(false);
}

void Popup::buttonExitGame() { Application::quit(); }
void Popup::buttonHome() { load(homeScene); }
void Popup::buttonChangeScene(int sceneNumber) { load(sceneNumber); }
void Popup::buttonChangeScene(std::string SceneName) { load(std::move(SceneName)); }

void Popup::buttonGamePause() {
    gameObject().setActive(true);
    Time::setTimeScale(0);
}

void Popup::ButtonGameUnPause() {
    gameObject().setActive(false);
    Time::setTimeScale(1);
}

void Popup::ButtonRestart() {
    Scene* active = SceneManager::activeScene();
    load(active ? active->name() : std::string());
}

void Popup::reflect(Reflection<Popup>& r) {
    r.field("loading", &Popup::loading)
        .method("buttonClose", &Popup::buttonClose)
        .method("buttonExitGame", &Popup::buttonExitGame)
        .method("buttonHome", &Popup::buttonHome)
        .method<int>("buttonChangeScene", &Popup::buttonChangeScene)
        .method<std::string>("buttonChangeScene", &Popup::buttonChangeScene)
        .method("buttonGamePause", &Popup::buttonGamePause)
        .method("ButtonGameUnPause", &Popup::ButtonGameUnPause)
        .method("ButtonRestart", &Popup::ButtonRestart);
}
SH_REFLECT(Popup);

} // namespace sh
