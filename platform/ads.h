#pragma once
// The mobile ads SDK as the game sees it: ad objects that raise events, the arguments those
// events carry, and the rewarded video the game may show once it reports itself loaded.
#include <functional>
#include <memory>
#include <string>

namespace sh {

// Every ad object (banner, interstitial, native, rewarded video) is an event sender.
class AdObject {
public:
    virtual ~AdObject() = default;
};

struct AdEventArgs {
    virtual ~AdEventArgs() = default;
};

struct AdFailedToLoadEventArgs : AdEventArgs {
    std::string message;
};

// What a rewarded video grants: a kind ("cash") and an amount.
struct Reward : AdEventArgs {
    std::string type;
    double amount = 0;
};

// One handler per event; an empty one is skipped. Handlers run on the main thread.
using AdHandler = std::function<void(AdObject& sender, const AdEventArgs& args)>;
using AdFailedHandler = std::function<void(AdObject& sender, const AdFailedToLoadEventArgs& args)>;
using AdRewardHandler = std::function<void(AdObject& sender, const Reward& reward)>;

class RewardBasedVideoAd : public AdObject {
public:
    AdHandler onAdLoaded;
    AdFailedHandler onAdFailedToLoad;
    AdHandler onAdOpened;
    AdHandler onAdStarted;
    AdHandler onAdClosed;
    AdRewardHandler onAdRewarded;
    AdHandler onAdLeftApplication;

    // Asks the network for a video for `adUnitId`; the outcome arrives as loaded or failed.
    virtual void load(const std::string& adUnitId) = 0;
    virtual bool isLoaded() const = 0;
    // Plays the loaded video: opened, started, rewarded (when watched), closed.
    virtual void show() = 0;

    // A rewarded video of the installed SDK; null when none is installed.
    static std::unique_ptr<RewardBasedVideoAd> create();
};

} // namespace sh
