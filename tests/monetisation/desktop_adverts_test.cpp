// The desktop bridge's adverts as a player meets them: an interstitial at most once per
// interval however often the game asks, a close control only after a moment, opaque screens
// over whatever the game shows, and a banner clear of the gameplay HUD.
#include "runtime/core/config.h"
#include "runtime/services/desktop_publisher.h"
#include "runtime/ui/ui_system.h"
#include "tests/support/progress_world.h"

#include "platform/input.h"
#include "platform/ui.h"

namespace sh::testing {
namespace {

class DesktopAdverts : public TestWorld {
protected:
    DesktopAdverts() { settings.timing = {8, 5, 4, 2, 60}; }
    std::unique_ptr<DesktopPublisher> make() { return std::make_unique<DesktopPublisher>(settings, nullptr); }
    PublisherScreens& screens() { return world->module<PublisherScreens>(); }
    GameObject* overlay(const std::string& path) {
        Transform* t = GameObject::find("PublisherOverlay") ? GameObject::find("PublisherOverlay")->transform().find(path)
                                                            : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    DesktopPublisherSettings settings;
};

TEST_F(DesktopAdverts, AnInterstitialComesAtMostOncePerInterval) {
    auto bridge = make();
    // Seconds into the run at which the game asks (a pause, the task list, the prompt), and
    // whether an advert shows for the request.
    const struct {
        double at;
        bool shows;
    } asks[] = {{0, true}, {10, false}, {30, false}, {59, false}, {61, true}, {70, false}, {125, true}};
    double now = 0;
    for (const auto& ask : asks) {
        stepSeconds(ask.at - now);
        now = ask.at;
        ASSERT_FALSE(screens().interstitialShown()) << ask.at;
        bridge->showInterstitial(0);
        step();
        EXPECT_EQ(screens().interstitialShown(), ask.shows) << "asked at " << ask.at;
        if (screens().interstitialShown()) screens().closeInterstitial();
    }
}

TEST_F(DesktopAdverts, TheInterstitialCanBeClosedOnlyAfterAMoment) {
    auto bridge = make();
    bridge->showInterstitial(0);
    step();
    ASSERT_TRUE(screens().interstitialShown());
    GameObject* close = overlay("Interstitial/Card/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeInHierarchy());
    stepSeconds(2.1);
    EXPECT_TRUE(close->activeInHierarchy());
    ASSERT_TRUE(uiSystem()->tap("PublisherOverlay/Interstitial/Card/Close"));
    EXPECT_FALSE(screens().interstitialShown());
}

TEST_F(DesktopAdverts, FullScreenAdvertsHideTheGameBehindThem) {
    auto bridge = make();
    bridge->showInterstitial(0);
    bridge->adEvent(1, [] {});
    step();
    for (const char* screen : {"Interstitial", "AdFlow"}) {
        GameObject* o = overlay(screen);
        ASSERT_TRUE(o && o->activeInHierarchy()) << screen;
        auto* backdrop = o->getComponent<Image>();
        ASSERT_NE(backdrop, nullptr) << screen;
        EXPECT_EQ(backdrop->color.a, 1) << screen << ": the dialog below must not show through";
        EXPECT_GT(o->getComponentInParent<Canvas>()->sortingOrder, 1000) << screen << ": above the prompt's canvas";
    }
}

class BannerOverHud : public ProgressWorld {};

TEST_F(BannerOverHud, TheBannerLeavesTheGameplayHudClear) {
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step();
    DesktopPublisher bridge({}, nullptr);
    bridge.showBanner();
    step();
    Transform* bannerAt = GameObject::find("PublisherOverlay")->transform().find("Banner");
    ASSERT_NE(bannerAt, nullptr);
    const Rect banner = bannerAt->gameObject().getComponent<RectTransform>()->rect();
    ASSERT_FALSE(banner.empty());
    GameObject* hud = GameObject::find("HUD");
    ASSERT_NE(hud, nullptr);
    const Vector2 screen = Input::screenSize();
    int checked = 0;
    for (Graphic* g : hud->getComponentsInChildren<Graphic>()) {
        if (!g->gameObject().activeInHierarchy()) continue;
        const Rect r = g->gameObject().getComponent<RectTransform>()->rect();
        // Backdrops and the drag-look area span the screen; the HUD's figures and buttons do not.
        if (r.width * r.height > screen.x * screen.y / 4) continue;
        ++checked;
        EXPECT_TRUE(r.intersect(banner).empty()) << g->gameObject().name() << " is under the banner";
    }
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace sh::testing
