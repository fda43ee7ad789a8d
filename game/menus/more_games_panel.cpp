#include "game/menus/more_games_panel.h"

#include "game/menus/outward_links.h"
#include "game/menus/random_description.h"
#include "platform/application.h"

namespace sh {

void _MoreGames::reflect(Reflection<_MoreGames>& r) {
    r.field("descritions", &_MoreGames::descritions)
        .field("showRandomDescriptions", &_MoreGames::showRandomDescriptions)
        .field("descriptionText", &_MoreGames::descriptionText)
        .method("btnYes", &_MoreGames::btnYes)
        .method("btnNo", &_MoreGames::btnNo);
}
SH_REFLECT(_MoreGames);

void _MoreGames::onEnable() { showRandomDescription(descritions, showRandomDescriptions, descriptionText.get()); }

void _MoreGames::btnYes() {
    AddsManager* ads = AddsManager::Instance();
    if (!ads) return;
    Application::openURL(OutwardLinks::storeDeveloperPage(ads->currentAccount));
    gameObject().setActive(false);
}

void _MoreGames::btnNo() { gameObject().setActive(false); }

} // namespace sh
