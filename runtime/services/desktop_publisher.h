#pragma once
// The publisher bridge on desktop: house adverts in overlays above every scene, ad flows that
// play for a few seconds and report done on the main thread, the publisher's pages in the
// browser, and the shielded flag for players in the listed regions. Every call is logged.
//
// Settings (assets/config.json):
//   publisher.playerRegion       where the player is, e.g. "CN-31"; empty: unknown
//   publisher.shieldedRegions    comma-separated regions that raise the shielded flag
//   publisher.bannerSeconds, publisher.interstitialSeconds, publisher.adFlowSeconds,
//   publisher.skipAfterSeconds, publisher.interstitialIntervalSeconds
//                                display times and the interstitials' frequency cap (see PublisherTiming)
//   publisher.houseAdverts       "|"-separated advert texts
//   publisher.moreGamesUrl, publisher.privacyUrl, publisher.customerServiceUrl
#include "platform/publisher.h"
#include "runtime/services/publisher_screens.h"
#include "runtime/services/url_opener.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sh {

struct DesktopPublisherSettings {
    bool shielded = false;
    PublisherTiming timing;
    std::vector<std::string> houseAdverts;
    std::string moreGamesUrl;
    std::string privacyUrl;
    std::string customerServiceUrl;

    static DesktopPublisherSettings fromConfig();
};

// True when `region` is one of the comma-separated `regions` (blanks and case ignored).
bool regionListed(const std::string& region, const std::string& regions);

class DesktopPublisher final : public PublisherBridge {
public:
    explicit DesktopPublisher(DesktopPublisherSettings settings = DesktopPublisherSettings::fromConfig(),
                              UrlOpener opener = openUrlWithDevice);

    bool isShielded() const override { return settings_.shielded; }
    void showBanner() override;
    void showInterstitial(float delaySeconds) override;
    void adEvent(int kind, std::function<void()> done) override;
    void initData() override;
    void quit() override;
    void openMoreGames() override;
    void openPrivacy() override;
    void openCustomerService() override;
    bool advertOnScreen() const override;

    // Runs the callback registered for `kind`, as the end of its ad flow does. It stays
    // registered: a later report of the kind runs it again.
    bool reportDone(int kind);

private:
    PublisherScreens* screens();
    void openPage(const char* key, const std::string& url);

    DesktopPublisherSettings settings_;
    UrlOpener opener_;
    // Shared with the screens' finishing calls, which may outlive this bridge.
    std::shared_ptr<std::map<int, std::function<void()>>> callbacks_;
};

} // namespace sh
