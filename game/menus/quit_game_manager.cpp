/*
 * Hides the entries and then activates one random pick, so at most one shows after each enabling.
 */
#include "game/menus/quit_game_manager.h"

#include "platform/application.h"

namespace sh {

void QuitGame_Manager::onEnable() {
    if (Games.empty()) return;
    for (const Ref<GameObject>& entry : Games)
        if (entry) entry->setActive(false);
    // The upper bound has to be exclusive: 3 entries give index 0, 1 or 2.
    if (const Ref<GameObject>& shown = Games[Random::range(0, static_cast<int>(Games.size()))]) shown->setActive(true);
}

void QuitGame_Manager::OpenLink(std::string url) { Application::openURL(url); }

void QuitGame_Manager::reflect(Reflection<QuitGame_Manager>& r) {
    r.field("Games", &QuitGame_Manager::Games).method("OpenLink", &QuitGame_Manager::OpenLink);
}
SH_REFLECT(QuitGame_Manager);

} // namespace sh
