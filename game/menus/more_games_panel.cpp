/*
 * Resolves the developer page from the manager's currentAccount. The manager is checked before
 * anything else, so without one the panel also stays open.
 */
#include "game/menus/more_games_panel.h"

#include "game/menus/outward_links.h"
#include "platform/application.h"

namespace sh {

void _MoreGames::reflect(Reflection<_MoreGames>& r) {
    reflectPanel(r);
    r.method("btnYes", &_MoreGames::btnYes);
}
SH_REFLECT(_MoreGames);

void _MoreGames::btnYes() {
    AddsManager* ads = AddsManager::Instance();
    if (!ads) return;
    Application::openURL(OutwardLinks::storeDeveloperPage(ads->currentAccount));
    gameObject().setActive(false);
}

} // namespace sh
