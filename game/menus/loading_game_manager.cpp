/*
 * Shows its panel on the first start only: the static isDisplayed is tested before it is set, so a
 * later start in the same run hides the panel at once. The back key and the close button share
 * btnPlayClick.
 */
#include "game/menus/loading_game_manager.h"

#include "platform/application.h"
#include "platform/input.h"

namespace sh {

bool LoadingGame_Manager::isDisplayed = false;

void LoadingGame_Manager::reflect(Reflection<LoadingGame_Manager>& r) {
    r.method("OpenLink", &LoadingGame_Manager::OpenLink).method("btnPlayClick", &LoadingGame_Manager::btnPlayClick);
}
SH_REFLECT(LoadingGame_Manager);

void LoadingGame_Manager::start() {
    if (isDisplayed) gameObject().setActive(false);
    isDisplayed = true;
}

void LoadingGame_Manager::update() {
    if (Input::backKeyUp()) btnPlayClick();
}

void LoadingGame_Manager::OpenLink(std::string url) {
    Application::openURL(url);
    gameObject().setActive(false);
}

void LoadingGame_Manager::btnPlayClick() { gameObject().setActive(false); }

} // namespace sh
