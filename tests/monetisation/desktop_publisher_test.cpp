// The desktop publisher bridge: the shielded flag from the region settings, ad flows that
// report done on the main thread (the last request's callback wins), headless overlays that
// close themselves, and pages through the URL opener.
#include "runtime/core/config.h"
#include "runtime/services/desktop_publisher.h"
#include "runtime/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

// Checks the publisher bridge from two sides. The region test loads whole config texts and builds
// a new bridge from each, while the fixture's tests hand settings over directly, with timings of a
// few seconds and an opener that records addresses. Those tests make a request on the bridge,
// advance time by steps, and read the outcome from the world's PublisherScreens module or from a
// callback's count.
TEST(DesktopPublisherRegions, ShieldedOnlyForAListedPlayerRegion) {
    // Matching ignores letter case and the space after a comma, so "CN-31" is found in "CN-11,
    // cn-31". An empty region does not match the empty entries of "CN-11,,", and a list that is
    // absent or a number shields nobody.
    const struct {
        const char* settings;
        bool shielded;
    } table[] = {
        {R"({"publisher": {"playerRegion": "CN-31", "shieldedRegions": "CN-11, cn-31"}})", true},
        {R"({"publisher": {"playerRegion": "DE", "shieldedRegions": "CN-11,CN-31"}})", false},
        {R"({"publisher": {"playerRegion": "", "shieldedRegions": "CN-11,,"}})", false},
        {R"({"publisher": {"playerRegion": "CN-11"}})", false},
        {R"({"publisher": {"shieldedRegions": 7, "playerRegion": "7"}})", false},
    };
    for (const auto& row : table) {
        std::string why;
        ASSERT_TRUE(Config::loadText(row.settings, "test", why)) << why;
        EXPECT_EQ(DesktopPublisher().isShielded(), row.shielded) << row.settings;
    }
    // The loaded config is shared, so an empty one replaces the last row's before other tests run.
    std::string why;
    Config::loadText("{}", "test", why);
}

class DesktopBridge : public TestWorld {
protected:
    DesktopBridge() {
        settings.timing = {2, 1, 3, 1};
        settings.privacyUrl = "https://example.org/privacy";
    }
    std::unique_ptr<DesktopPublisher> make() {
        // The opener captures the fixture, so a bridge must not outlive it; each test keeps its
        // bridge in a local.
        return std::make_unique<DesktopPublisher>(settings, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    PublisherScreens& screens() { return world->module<PublisherScreens>(); }
    DesktopPublisherSettings settings;
    std::vector<std::string> opened;
};

TEST_F(DesktopBridge, AnAdFlowPlaysThenRunsTheLastCallbackOfItsKind) {
    auto bridge = make();
    std::vector<int> granted;
    bridge->adEvent(1, [&] { granted.push_back(1); });
    bridge->adEvent(1, [&] { granted.push_back(3); });
    EXPECT_TRUE(granted.empty()) << "never inside the call";
    step();
    EXPECT_TRUE(screens().adFlowShown());
    EXPECT_FALSE(screens().skipShown());
    // Skip is offered by 1.1 s, and the flow ends by itself by about 3.1 s.
    stepSeconds(1.1);
    EXPECT_TRUE(screens().skipShown());
    stepSeconds(2);
    EXPECT_FALSE(screens().adFlowShown());
    EXPECT_EQ(granted, std::vector<int>{3});
}

TEST_F(DesktopBridge, SkippingEndsTheFlowAndReportsIt) {
    auto bridge = make();
    int done = 0;
    bridge->adEvent(1, [&] { ++done; });
    stepSeconds(1.2);
    ASSERT_TRUE(uiSystem()->tap("PublisherOverlay/AdFlow/Skip"));
    // The callback has run by the time the tap returns, with no step in between.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(screens().adFlowShown());
}

TEST_F(DesktopBridge, KindNoneIsDoneInTheNextFrameWithoutAScreen) {
    auto bridge = make();
    int done = 0;
    bridge->adEvent(0, [&] { ++done; });
    EXPECT_EQ(done, 0);
    step();
    EXPECT_EQ(done, 1);
    // The module is looked up first, so screens() is not called when no screens exist.
    EXPECT_FALSE(world->findModule<PublisherScreens>() && screens().adFlowShown());
}

TEST_F(DesktopBridge, HeadlessOverlaysComeAndGoByThemselvesInRealTime) {
    auto bridge = make();
    Time::setTimeScale(0); // a paused game still sees its adverts
    bridge->showInterstitial(1);
    bridge->showBanner();
    // The interstitial was asked for with a delay of 1 s: absent at 0.9 s, shown at 1.1 s, gone by
    // 2.2 s. The banner needs no delay and is also gone by 2.2 s.
    stepSeconds(0.9);
    EXPECT_FALSE(screens().interstitialShown());
    EXPECT_TRUE(screens().bannerShown());
    stepSeconds(0.2);
    EXPECT_TRUE(screens().interstitialShown());
    stepSeconds(1.1);
    EXPECT_FALSE(screens().interstitialShown());
    EXPECT_FALSE(screens().bannerShown());
    Time::setTimeScale(1);
}

TEST_F(DesktopBridge, PagesOpenFromSettings) {
    auto bridge = make();
    LogCapture log;
    bridge->openPrivacy();
    bridge->openMoreGames();
    // A page without an address is logged as an error and never reaches the opener.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"config: publisher.moreGamesUrl is not set; no page to open"});
}

} // namespace
} // namespace sh::testing
