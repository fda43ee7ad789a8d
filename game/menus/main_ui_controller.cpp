/*
 * Runs the menu as a set of panels that button handlers switch on and off: main menu, gun
 * selection, then level map, with the store and the dialogs opened over them. awake writes a new
 * player's starting progress, onEnable brings up the main menu, and start asks for the banner.
 * Saved progress goes through PrefsManager, purchases and rewarded videos through AddsManager, and
 * banners, interstitials and the publisher's pages through PublisherBridge.
 */
#include "game/menus/main_ui_controller.h"

#include "game/monetisation/adds_manager.h"
#include "game/progress/prefs_manager.h"
#include "platform/application.h"
#include "platform/publisher.h"
#include "platform/settings.h"

#include <string>

namespace sh {

namespace {

// A panel left unassigned in the scene is skipped, and the rest of the handler still runs.
void show(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// The menu's interstitials wait a second, so the panel that asked is already on screen.
constexpr float interstitialDelay = 1.0f;
constexpr int firstRunCash = 5000;
constexpr const char* gunSelectionTitle = "选择枪支";
constexpr const char* levelSelectionTitle = "关卡选择";

} // namespace

Ref<MainUIController> MainUIController::instance;

MainUIController* MainUIController::Instance() {
    // A search that finds nothing leaves `instance` empty, so the next call searches again.
    if (!instance) instance = findObjectOfType<MainUIController>();
    return instance.get();
}

void MainUIController::awake() {
    // tap plays whatever clip the source holds, so the clip is set before a button can be pressed.
    if (source) source->clip = tapSound;
    // Popup's pause sets the scale to 0; the menu starts at normal speed whatever the previous
    // scene left behind.
    Time::setTimeScale(1);
    // Any marker other than `no` runs the set-up below.
    if (PrefsManager::getFirstTimePlay() == PrefsManager::no) return;
    // The marker goes last: a start cut short before it writes the whole set-up again.
    PrefsManager::setGunStatus(1, PrefsManager::unLocked);
    // Gun 1 and secondary 0 are unlocked here and selected below, so a new player starts with guns
    // they own. Secondary 0 is also the fallback in OnClickGunSelectionPlay and has to stay
    // unlocked for that.
    PrefsManager::setSecondaryStatus(0, PrefsManager::unLocked);
    PrefsManager::setCurrentLevelStatus(0, PrefsManager::unLocked);
    // Level 0 is both unlocked and current, so there is a playable level from the start.
    PrefsManager::setCurrentLevel(0);
    PrefsManager::setSelectedGun(1);
    PrefsManager::setSelectedSecondary(0);
    // The balance is set and not added to, so a set-up that runs twice still ends at 5000, not
    // 10000.
    PrefsManager::setTotalCash(firstRunCash);
    PrefsManager::setFirstTimePlay(PrefsManager::no);
}

// Enabling the controller again also returns to the main menu, closing gun selection or the level
// map if one was open.
void MainUIController::onEnable() {
    show(mainMenu, true);
    show(gunSelection, false);
    show(levelsSelection, false);
}

void MainUIController::start() {
    PublisherBridge& bridge = PublisherBridge::instance();
    if (!bridge.isShielded()) bridge.showBanner();
}

// The balance is read afresh on each update, so a purchase, a reward or a gun bought elsewhere
// shows up without anyone notifying this controller.
void MainUIController::update() {
    if (totalCash) totalCash->text = std::to_string(PrefsManager::getTotalCash());
}

void MainUIController::tap() {
    if (source) source->play();
}

// Forward moves through the menu call this, from OnClickPlay and OnClickGunSelectionPlay; the back
// buttons do not. A shielded bridge gets no request, the same rule start applies to the banner.
void MainUIController::interstitial() {
    PublisherBridge& bridge = PublisherBridge::instance();
    if (!bridge.isShielded()) bridge.showInterstitial(interstitialDelay);
}

void MainUIController::OnClickPlay() {
    show(mainMenu, false);
    show(gunSelection, true);
    // The 3D display is a separate object from the gun selection panel, so each button that enters
    // or leaves gun selection has to switch both.
    show(guns3D, true);
    tap();
    if (canvasMessage) canvasMessage->text = gunSelectionTitle;
    interstitial();
}

// The secondary is settled before the level map opens, so a level started from there sees the
// corrected choice. For example, with secondary 3 selected but still locked, the selection is
// saved as 0; an unlocked 3 is kept.
void MainUIController::OnClickGunSelectionPlay() {
    // A secondary gun looked at in the shop but never bought is not taken into the level.
    if (PrefsManager::getSecondaryStatus(PrefsManager::getSelectedSecondary()) != PrefsManager::unLocked)
        PrefsManager::setSelectedSecondary(0);
    show(gunSelection, false);
    show(guns3D, false);
    show(levelsSelection, true);
    tap();
    if (canvasMessage) canvasMessage->text = levelSelectionTitle;
    interstitial();
}

void MainUIController::OnClickGunSelectionBack() {
    show(gunSelection, false);
    show(guns3D, false);
    show(mainMenu, true);
    tap();
}

// Leaves the level map for the main menu, skipping gun selection. guns3D needs no call here, as
// OnClickGunSelectionPlay switched it off on the way in.
void MainUIController::OnClickBack() {
    show(mainMenu, true);
    show(levelsSelection, false);
    tap();
    if (canvasMessage) canvasMessage->text = gunSelectionTitle;
}

void MainUIController::OnClickStore() {
    show(store, true);
    tap();
}

void MainUIController::OnClickStoreBack() {
    show(store, false);
    tap();
}

// The store closes straight after the request, without waiting for the purchase to succeed or
// fail. Any cash it brings appears through update.
void MainUIController::OnClickBundle(std::string sku) {
    if (AddsManager* ads = AddsManager::Instance()) ads->InappPurchase(sku);
    show(store, false);
    tap();
}

void MainUIController::FreeCash() {
    tap();
    show(FreeCashDialoge, true);
}

void MainUIController::FreeCashNo() {
    show(FreeCashDialoge, false);
    tap();
}

// Only asks for the video. OnGetReward closes the dialog, and VideoNotAvailable closes it and puts
// up its own notice; without an AddsManager the tap plays its sound and nothing more.
void MainUIController::FreeCashYes() {
    tap();
    // The dialog stays until a handler closes it, whatever the video says.
    if (AddsManager* ads = AddsManager::Instance()) ads->ShowRewardedAd("cash", 250);
}

// Adds no cash itself: the amount, 250, went out with the request in FreeCashYes.
void MainUIController::OnGetReward() { show(FreeCashDialoge, false); }

void MainUIController::VideoNotAvailable() {
    show(FreeCashDialoge, false);
    show(videoNotAvailble, true);
}

void MainUIController::Ok() { show(videoNotAvailble, false); }

void MainUIController::OnClickExit() {
    show(quitDialog, true);
    // Keeps the menu behind the quit dialog from taking input. OnClickNo must turn this back on,
    // or the menu would stay unresponsive after the player decides to remain.
    if (mainCanvas) mainCanvas->interactable = false;
    tap();
    if (AddsManager* ads = AddsManager::Instance()) ads->Exit();
}

void MainUIController::OnClickYes() { Application::quit(); }

void MainUIController::OnClickNo() {
    show(quitDialog, false);
    if (mainCanvas) mainCanvas->interactable = true;
    tap();
}

void MainUIController::OnClickRateUs() {
    show(rateUsDialog, true);
    tap();
}

void MainUIController::OnClickMoreGames() {
    show(moreGamesDialog, true);
    tap();
}

// The dialog to close is the caller's argument, not one of the fields, and may be null. The
// manager is called first, whether or not there is a dialog.
void MainUIController::objectDeactive(GameObject* dialog) {
    if (AddsManager* ads = AddsManager::Instance()) ads->MoreGames();
    if (dialog) dialog->setActive(false);
}

void MainUIController::OnRateUs() { tap(); }

// The publisher's pages open whether or not the bridge is shielded.
void MainUIController::OnMoreGames() {
    tap();
    PublisherBridge::instance().openMoreGames();
}

void MainUIController::OnClickPrivacyPolicy() {
    tap();
    PublisherBridge::instance().openPrivacy();
}

void MainUIController::OnClickKeFu() {
    tap();
    PublisherBridge::instance().openCustomerService();
}

// Swaps the level map for the loading panel; it starts no scene load itself.
void MainUIController::loadingOn() {
    show(levelsSelection, false);
    show(loading, true);
}

void MainUIController::reflect(Reflection<MainUIController>& r) {
    r.field("levelsSelection", &MainUIController::levelsSelection)
        .field("store", &MainUIController::store)
        .field("mainMenu", &MainUIController::mainMenu)
        .field("gunSelection", &MainUIController::gunSelection)
        .field("guns3D", &MainUIController::guns3D)
        .field("FreeCashDialoge", &MainUIController::FreeCashDialoge)
        .field("videoNotAvailble", &MainUIController::videoNotAvailble)
        .field("loading", &MainUIController::loading)
        .field("totalCash", &MainUIController::totalCash)
        .field("tapSound", &MainUIController::tapSound)
        .field("source", &MainUIController::source)
        .field("quitDialog", &MainUIController::quitDialog)
        .field("mainCanvas", &MainUIController::mainCanvas)
        .field("canvasMessage", &MainUIController::canvasMessage)
        .field("rateUsDialog", &MainUIController::rateUsDialog)
        .field("moreGamesDialog", &MainUIController::moreGamesDialog)
        .method("OnClickPlay", &MainUIController::OnClickPlay)
        .method("OnClickGunSelectionPlay", &MainUIController::OnClickGunSelectionPlay)
        .method("OnClickGunSelectionBack", &MainUIController::OnClickGunSelectionBack)
        .method("OnClickBack", &MainUIController::OnClickBack)
        .method("OnClickStore", &MainUIController::OnClickStore)
        .method("OnClickStoreBack", &MainUIController::OnClickStoreBack)
        .method("OnClickBundle", &MainUIController::OnClickBundle)
        .method("FreeCash", &MainUIController::FreeCash)
        .method("FreeCashNo", &MainUIController::FreeCashNo)
        .method("FreeCashYes", &MainUIController::FreeCashYes)
        .method("OnGetReward", &MainUIController::OnGetReward)
        .method("VideoNotAvailable", &MainUIController::VideoNotAvailable)
        .method("Ok", &MainUIController::Ok)
        .method("OnClickExit", &MainUIController::OnClickExit)
        .method("OnClickYes", &MainUIController::OnClickYes)
        .method("OnClickNo", &MainUIController::OnClickNo)
        .method("OnClickRateUs", &MainUIController::OnClickRateUs)
        .method("OnClickMoreGames", &MainUIController::OnClickMoreGames)
        .method("objectDeactive", &MainUIController::objectDeactive)
        .method("OnRateUs", &MainUIController::OnRateUs)
        .method("OnMoreGames", &MainUIController::OnMoreGames)
        .method("OnClickPrivacyPolicy", &MainUIController::OnClickPrivacyPolicy)
        .method("OnClickKeFu", &MainUIController::OnClickKeFu)
        .method("loadingOn", &MainUIController::loadingOn);
}
SH_REFLECT(MainUIController);

} // namespace sh
