/*
 * Puts time back to normal speed, then has the engine call nextLevel by name once Delay has
 * passed.
 */
#include "game/menus/load_level.h"

namespace sh {

void LoadLevel::reflect(Reflection<LoadLevel>& r) {
    r.field("Delay", &LoadLevel::Delay).method("nextLevel", &LoadLevel::nextLevel);
}
SH_REFLECT(LoadLevel);

void LoadLevel::start() {
    Time::setTimeScale(1);
    invoke("nextLevel", Delay);
}

void LoadLevel::nextLevel() { SceneManager::loadScene("Main"); }

} // namespace sh
