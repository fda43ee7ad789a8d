#pragma once
// The publisher's advertising bridge: banners, interstitials, ad flows reported back by kind,
// and the publisher's own pages. One shared instance; the shielded flag is raised for players
// in the publisher's listed regions, and callers then show no prompts and request no adverts
// where the flow says so.
#include <functional>
#include <memory>

namespace sh {

// VideoClick pays a cash bundle; RewardedVideo is watched for a second chance after game over.
enum class PublisherAdKind { None = 0, VideoClick = 1, RewardedVideo = 2 };

class PublisherBridge {
public:
    virtual ~PublisherBridge() = default;

    virtual bool isShielded() const = 0;
    virtual void showBanner() = 0;
    // Shows a full-screen advert after `delaySeconds` of real time.
    virtual void showInterstitial(float delaySeconds) = 0;
    // Runs the ad flow of `kind`; `done` runs on the main thread when it is reported done. One
    // callback is kept per kind: a later request of the same kind replaces the earlier one.
    virtual void adEvent(int kind, std::function<void()> done) = 0;
    virtual void initData() = 0;
    virtual void quit() = 0;
    virtual void openMoreGames() = 0;
    virtual void openPrivacy() = 0;
    virtual void openCustomerService() = 0;
    // A full-screen advert or ad flow is up, or went in this frame: it has the pointer and the
    // keys, and the game's own dialogs under it wait.
    virtual bool advertOnScreen() const { return false; }

    // The shared instance; the runtime installs a working one at start-up.
    static PublisherBridge& instance();
    static void install(std::unique_ptr<PublisherBridge> bridge);
};

} // namespace sh
