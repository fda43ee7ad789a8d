/*
 * Passes the game's advertising events to the publisher bridge and keeps one manager alive across
 * scene loads. Callers go through Instance, which finds a manager and caches it, while awake
 * decides which copy persists. The native, loading and pause events end in the same interstitial
 * call; the end of a game, lost or completed, goes to CheckTouch unless the bridge reports a
 * shield. Several other entry points accept the call and do nothing.
 */
#include "game/monetisation/adds_manager.h"

#include "game/monetisation/check_touch.h"
#include "platform/publisher.h"

#include <array>

namespace sh {

Ref<AddsManager> AddsManager::instance;

AddsManager* AddsManager::Instance() {
    // Searches again whenever the cached reference is empty. The result can still be null when no
    // manager is found, so callers have to check it.
    if (!instance) instance = findObjectOfType<AddsManager>();
    return instance.get();
}

void AddsManager::awake() {
    // Only a root can outlive its scene; a manager placed deeper keeps its whole branch.
    GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    // Main loaded again (the home button): the manager kept from the first load goes on
    // serving; this copy stays with its scene and goes with it, so copies do not pile up.
    for (AddsManager* other : findObjectsOfType<AddsManager>())
        if (other != this && other->kept_) return;
    // Reached only when the search above found no kept copy; later copies see this flag and return
    // before being made persistent.
    kept_ = true;
    Object::dontDestroyOnLoad(root);
}

void AddsManager::ShowBanner() { PublisherBridge::instance().showBanner(); }
void AddsManager::HideBanner() {}
void AddsManager::ShowNative() { PublisherBridge::instance().showInterstitial(1); }
void AddsManager::LoadingGame() { ShowNative(); }
void AddsManager::Pause() { ShowNative(); }
void AddsManager::RequestNativeExpressAdView() {}
void AddsManager::RequestRewardBasedVideo() {}
void AddsManager::ShowAddmobInterstitial() {}
void AddsManager::ShowReelcastVideoSkipable() {}
void AddsManager::Exit() {}
void AddsManager::MoreGames() {}

void AddsManager::GameOver() {
    if (!PublisherBridge::instance().isShielded()) CheckTouch::Show({});
}
void AddsManager::GameComplete() { GameOver(); }

// Answers false to every call, so a caller has to treat the reward as not given.
bool AddsManager::ShowRewardedAd(const std::string&, int) {
    Log::info("reelcast rewarded not available");
    return false;
}

void AddsManager::ShowAdmobRewardBasedVideo() {
    // A missing video and one still loading both end in the log line.
    if (rewardBasedVideo && rewardBasedVideo->isLoaded())
        rewardBasedVideo->show();
    else
        Log::info("Reward based video ad is not ready yet");
}

namespace {

// Characters, not bytes: a UTF-8 continuation byte does not start one.
std::size_t characterCount(const std::string& text) {
    std::size_t n = 0;
    // A continuation byte has 10 as its top two bits, so é, stored as C3 A9, adds 1 for C3 and 0
    // for A9.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

} // namespace

// The two checks are independent: a text of 30 characters with a space in it logs both errors.
void AddsManager::LogEvent(std::string Information) {
    // The "/n " in both lines is literal text that the analytics dashboards match on.
    if (Information.find(' ') != std::string::npos)
        Log::error("There is space in information string remove it/n " + Information);
    // 29 characters pass and 30 are reported; counting bytes would also report shorter texts with
    // accented letters.
    if (characterCount(Information) >= 30)
        Log::error("Length of information string is heigh short it down to 29 characters./n " + Information);
}

// The pointer is never read; its type alone picks this overload for Account.
std::span<const EnumEntry> enumEntries(AddsManager::Account*) {
    // Static storage keeps the array alive after the return, since the span only refers to it.
    static constexpr std::array<EnumEntry, 3> names{{{"Heliad", int(AddsManager::Account::Heliad)},
                                                     {"Corvane", int(AddsManager::Account::Corvane)},
                                                     {"Mirelow", int(AddsManager::Account::Mirelow)}}};
    return names;
}

void AddsManager::reflect(Reflection<AddsManager>& r) {
    r.field("BannerID", &AddsManager::BannerID)
        .field("InterstitialID", &AddsManager::InterstitialID)
        .field("RewardedVideoID", &AddsManager::RewardedVideoID)
        .field("ReelcastID", &AddsManager::ReelcastID)
        .field("inappBaseKey", &AddsManager::inappBaseKey)
        .field("inAppSku", &AddsManager::inAppSku)
        .field("currentAccount", &AddsManager::currentAccount)
        .method("ShowBanner", &AddsManager::ShowBanner)
        .method("HideBanner", &AddsManager::HideBanner)
        .method("ShowNative", &AddsManager::ShowNative)
        .method("LoadingGame", &AddsManager::LoadingGame)
        .method("Pause", &AddsManager::Pause)
        .method("RequestNativeExpressAdView", &AddsManager::RequestNativeExpressAdView)
        .method("RequestRewardBasedVideo", &AddsManager::RequestRewardBasedVideo)
        .method("ShowAddmobInterstitial", &AddsManager::ShowAddmobInterstitial)
        .method("ShowReelcastVideoSkipable", &AddsManager::ShowReelcastVideoSkipable)
        .method("Exit", &AddsManager::Exit)
        .method("MoreGames", &AddsManager::MoreGames)
        .method("GameOver", &AddsManager::GameOver)
        .method("GameComplete", &AddsManager::GameComplete)
        .method("ShowAdmobRewardBasedVideo", &AddsManager::ShowAdmobRewardBasedVideo)
        .method("InappPurchase", &AddsManager::InappPurchase)
        .method("InappReward", &AddsManager::InappReward)
        .method("LogEvent", &AddsManager::LogEvent);
}
SH_REFLECT(AddsManager);

} // namespace sh
