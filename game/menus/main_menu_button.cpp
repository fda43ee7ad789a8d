/*
 * Handles menu buttons by activating a popup, calling the advertising manager, or both. Popup
 * fields go through one null-checking helper and the singletons are tested before use, so an
 * unassigned popup or an absent manager just drops that part of the tap. The handlers only open
 * things; closing is left to others.
 */
#include "game/menus/main_menu_button.h"

#include "game/monetisation/adds_manager.h"
#include "platform/rate_us.h"

namespace sh {

namespace {
void open(const Ref<GameObject>& popup) {
    if (popup) popup->setActive(true);
}
} // namespace

void MainMenuButton::OnClickExit() {
    // The popup does not depend on the manager: without an AddsManager it still opens.
    open(popupExit);
    if (AddsManager* ads = AddsManager::Instance()) ads->Exit();
}

void MainMenuButton::OnClickRateus() {
    // This dialog has no field here; it belongs to the RateUsPopup singleton, and either of the
    // two may be missing.
    if (RateUsPopup* rate = RateUsPopup::Instance())
        if (GameObject* dialog = rate->dialogObject()) dialog->setActive(true);
}

void MainMenuButton::OnClickMoreGames() {
    open(popupMoreGame);
    if (AddsManager* ads = AddsManager::Instance()) ads->MoreGames();
}

void MainMenuButton::OnClickPrivcyPolicy() { open(popupPrivcyPolicy); }
void MainMenuButton::OnclickFacebook() { open(popupFacebook); }
void MainMenuButton::OnClickbtnFreeCash() { open(popupFreeCash); }

// The sku is passed on unchecked; without a manager the tap has no effect.
void MainMenuButton::OnClickBuyInApp(std::string IAsku) {
    if (AddsManager* ads = AddsManager::Instance()) ads->InappPurchase(std::move(IAsku));
}

void MainMenuButton::reflect(Reflection<MainMenuButton>& r) {
    r.field("popupMoreGame", &MainMenuButton::popupMoreGame)
        .field("popupPrivcyPolicy", &MainMenuButton::popupPrivcyPolicy)
        .field("popupFacebook", &MainMenuButton::popupFacebook)
        .field("popupFreeCash", &MainMenuButton::popupFreeCash)
        .field("popupExit", &MainMenuButton::popupExit)
        .method("OnClickExit", &MainMenuButton::OnClickExit)
        .method("OnClickRateus", &MainMenuButton::OnClickRateus)
        .method("OnClickMoreGames", &MainMenuButton::OnClickMoreGames)
        .method("OnClickPrivcyPolicy", &MainMenuButton::OnClickPrivcyPolicy)
        .method("OnclickFacebook", &MainMenuButton::OnclickFacebook)
        .method("OnClickbtnFreeCash", &MainMenuButton::OnClickbtnFreeCash)
        .method("OnClickBuyInApp", &MainMenuButton::OnClickBuyInApp);
}
SH_REFLECT(MainMenuButton);

} // namespace sh
