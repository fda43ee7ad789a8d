#pragma once
// General dialog buttons: close, pause and resume the game clock, quit, and the ways to
// another scene (home, a scene by number or name, the same scene again). A scene change runs
// the game clock again first, and goes through the loading screen when the dialog has one.
#include "platform/engine.h"

#include <string>

namespace sh {

class Popup final : public Behaviour {
public:
    static constexpr float loadingDelay = 0.8f;
    static constexpr int homeScene = 1; // the main menu's build index

    Ref<GameObject> loading;

    void buttonClose();
    void buttonExitGame();
    void buttonHome();
    void buttonChangeScene(int sceneNumber);
    void buttonChangeScene(std::string SceneName);
    void buttonGamePause();
    void ButtonGameUnPause();
    void ButtonRestart();

    static void reflect(Reflection<Popup>& r);

private:
    template <class Target>
    void load(Target scene);
};

} // namespace sh
