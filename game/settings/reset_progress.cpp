#include "game/settings/reset_progress.h"

#include "game/progress/constants.h"
#include "platform/settings.h"

namespace sh {

void ResetProgress::reflect(Reflection<ResetProgress>& r) {
    r.field("confirmDialog", &ResetProgress::confirmDialog)
        .method("Ask", &ResetProgress::Ask)
        .method("No", &ResetProgress::No)
        .method("Yes", &ResetProgress::Yes)
        .method("startOver", &ResetProgress::startOver);
}
SH_REFLECT(ResetProgress);

void ResetProgress::Ask() {
    if (confirmDialog) confirmDialog->setActive(true);
}

void ResetProgress::No() {
    if (confirmDialog) confirmDialog->setActive(false);
}

void ResetProgress::Yes() {
    if (confirmDialog) confirmDialog->setActive(false);
    Settings::deleteAll();
    Settings::save();
    // From a paused level the clock is stopped; the first screen starts it again itself, but a
    // load never leaves it frozen behind.
    Time::setTimeScale(1);
    // Not from inside the click: the load frees the button that is still delivering it.
    invoke("startOver", 0);
}

void ResetProgress::startOver() { SceneManager::loadScene(static_cast<int>(Constants::Scene::Splash)); }

} // namespace sh
