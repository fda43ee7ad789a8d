/*
 * Holds the player on the consent screen until Accept, which hides the dialog and schedules Next,
 * the load of the main menu.
 */
#include "game/menus/yin_si.h"

#include "game/progress/constants.h"
#include "platform/publisher.h"

namespace sh {

void YinSi::reflect(Reflection<YinSi>& r) {
    r.method("Accept", &YinSi::Accept).method("Refuse", &YinSi::Refuse).method("Next", &YinSi::Next);
}
SH_REFLECT(YinSi);

void YinSi::awake() {
    PublisherBridge::instance().initData();
    Time::setTimeScale(1);
}

void YinSi::start() { PublisherBridge::instance().initData(); }

void YinSi::Accept() {
    // Children count from 0, so 1 is the second; without one the timer still starts.
    if (Transform* dialog = transform().child(1)) dialog->gameObject().setActive(false);
    // Invoked by name, so the text has to match the one registered in reflect.
    invoke("Next", nextDelay);
}

void YinSi::Refuse() { PublisherBridge::instance().quit(); }

void YinSi::Next() { SceneManager::loadScene(static_cast<int>(Constants::Scene::MainMenu)); }

} // namespace sh
