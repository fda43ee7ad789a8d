#pragma once
// The one object menus, dialogs and loading screens ask for adverts and purchases. It passes
// banners and interstitials on to the publisher bridge, puts the tap-to-fill prompt after
// game over and game complete, answers rewarded-advert requests (none are available), starts
// cash bundles and checks analytics event names. Its settings (account, billing key, product
// list, ad unit ids) are scene data that other parts read.
#include "game/monetisation/in_app_sku.h"
#include "platform/ads.h"
#include "platform/engine.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace sh {

class AddsManager final : public Behaviour {
public:
    enum class Account { Heliad = 0, Corvane = 1, Mirelow = 2 };

    std::string BannerID;
    std::string InterstitialID;
    std::string RewardedVideoID;
    std::string ReelcastID;
    std::string inappBaseKey;
    std::vector<InAppSku> inAppSku;
    Account currentAccount = Account::Heliad;

    // The manager found first; a cached one whose scene has gone counts as absent.
    static Ref<AddsManager> instance;
    // `instance` when it is live, else the first manager in the loaded scenes (or null),
    // which is cached for the next call.
    static AddsManager* Instance();

    // Only set by whoever attaches a real SDK video; nothing here creates one.
    std::unique_ptr<RewardBasedVideoAd> rewardBasedVideo;

    void ShowBanner();
    void HideBanner();
    void ShowNative();
    void LoadingGame();
    void Pause();
    void RequestNativeExpressAdView();
    void RequestRewardBasedVideo();
    void ShowAddmobInterstitial();
    void ShowReelcastVideoSkipable();
    void Exit();
    void MoreGames();
    void GameOver();
    void GameComplete();
    // True would mean the reward was granted; no rewarded advert is available, so never.
    bool ShowRewardedAd(const std::string& rewardType, int reward);
    void ShowAdmobRewardBasedVideo();

    // Cash bundles: the publisher's video-click flow, then the bundle's cash.
    void InappPurchase(std::string IA_sku);
    void InappReward(std::string IA_Sku);

    // Checks an analytics event name; errors go to the log and nothing is sent.
    void LogEvent(std::string Information);

    // The mobile ads SDK's events; each only writes its line.
    void HandleAdLoaded(AdObject& sender, const AdEventArgs& args);
    void HandleAdFailedToLoad(AdObject& sender, const AdFailedToLoadEventArgs& args);
    void HandleAdOpened(AdObject& sender, const AdEventArgs& args);
    void HandleAdClosed(AdObject& sender, const AdEventArgs& args);
    void HandleAdLeftApplication(AdObject& sender, const AdEventArgs& args);
    void HandleInterstitialLoaded(AdObject& sender, const AdEventArgs& args);
    void HandleInterstitialFailedToLoad(AdObject& sender, const AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened(AdObject& sender, const AdEventArgs& args);
    void HandleInterstitialClosed(AdObject& sender, const AdEventArgs& args);
    void HandleInterstitialLeftApplication(AdObject& sender, const AdEventArgs& args);
    void HandleNativeExpressAdLoaded(AdObject& sender, const AdEventArgs& args);
    void HandleNativeExpresseAdFailedToLoad(AdObject& sender, const AdFailedToLoadEventArgs& args);
    void HandleNativeExpressAdOpened(AdObject& sender, const AdEventArgs& args);
    void HandleNativeExpressAdClosed(AdObject& sender, const AdEventArgs& args);
    void HandleNativeExpressAdLeftApplication(AdObject& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoLoaded(AdObject& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(AdObject& sender, const AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(AdObject& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoStarted(AdObject& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoClosed(AdObject& sender, const AdEventArgs& args);
    void HandleRewardBasedVideoRewarded(AdObject& sender, const Reward& args);
    void HandleRewardBasedVideoLeftApplication(AdObject& sender, const AdEventArgs& args);

    void awake() override;

    static void reflect(Reflection<AddsManager>& r);

private:
    bool kept_ = false; // this manager outlives scene loads
};

std::span<const EnumEntry> enumEntries(AddsManager::Account*);

} // namespace sh
