/*
 * Runs the offer as three views of one panel: opening it shows the confirmation, and asking for
 * the video replaces that with either the reward or the notice.
 */
#include "game/menus/free_cash.h"

#include "game/monetisation/adds_manager.h"

#include <string>

namespace sh {

namespace {
void show(const Ref<GameObject>& view, bool on) {
    if (view) view->setActive(on);
}
} // namespace

// Closing only switches off the whole panel, so a result view would still be on at the next
// opening; all three are reset here.
void FreeCash::onEnable() {
    show(popupViewAddsConfirmation, true);
    show(popupRewardNotAvailble, false);
    show(popupGetReward, false);
}

void FreeCash::btnViewAdd() {
    AddsManager* ads = AddsManager::Instance();
    // A missing manager is treated like a refused video. The amount shown is the same one passed
    // to the manager.
    if (ads && ads->ShowRewardedAd("cash", reward)) {
        if (cash) cash->text = std::to_string(reward);
        show(popupGetReward, true);
    } else {
        show(popupRewardNotAvailble, true);
    }
    show(popupViewAddsConfirmation, false);
}

void FreeCash::btnClosePopup() { gameObject().setActive(false); }

void FreeCash::reflect(Reflection<FreeCash>& r) {
    r.field("reward", &FreeCash::reward)
        .field("popupGetReward", &FreeCash::popupGetReward)
        .field("popupRewardNotAvailble", &FreeCash::popupRewardNotAvailble)
        .field("popupViewAddsConfirmation", &FreeCash::popupViewAddsConfirmation)
        .field("cash", &FreeCash::cash)
        .method("btnViewAdd", &FreeCash::btnViewAdd)
        .method("btnClosePopup", &FreeCash::btnClosePopup);
}
SH_REFLECT(FreeCash);

} // namespace sh
