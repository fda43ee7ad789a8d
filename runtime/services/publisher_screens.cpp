/*
 * Builds one overlay canvas on first use and runs a banner, an interstitial and a queue of ad
 * flows on it. showBanner() opens its panel at once, while the other two requests are only
 * recorded. A ServiceClock on the canvas root calls tick() with unscaled time, and tick() opens
 * the recorded screens, reveals their close and skip controls and ends what has run out. The front
 * of flows_ is the flow being played. Closing a full-screen advert also stores the frame number,
 * which fullScreenUp() compares with the current one.
 */
#include "runtime/services/publisher_screens.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"
#include "runtime/services/overlay_ui.h"
#include "runtime/services/service_clock.h"

#include <algorithm>
#include <cmath>

namespace sh {

using namespace overlay_ui;

namespace {

void setShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}
bool isShown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

// Full-screen adverts hide the game entirely, as a network's do: nothing of a dialog below
// may show through.
const Color shade{0.02f, 0.03f, 0.05f, 1};
const Color card{0.1f, 0.12f, 0.16f, 0.96f};
const Color gold{0.94f, 0.69f, 0.19f, 1};

} // namespace

PublisherScreens::PublisherScreens(World& world) {
    const RenderSystem* render = world.findModule<RenderSystem>();
    autoClose = !render || !render->hasWindow();
}

void PublisherScreens::build() {
    if (root_) return;
    GameObject* root = canvas("PublisherOverlay");
    root_ = root;
    auto* clock = root->addComponent<ServiceClock>();
    // The lambda captures this, as do the button handlers below, so the overlay objects must not
    // outlive the module.
    clock->onTick = [this](float dt) { tick(dt); };

    // A standard 320 x 50 banner: the HUD's figures sit in the corners and the touch controls
    // at the sides, so the bottom centre is free.
    GameObject* banner = panel(root, "Banner", {{0.5f, 0}, {0.5f, 0}, {0, 0}, {320, 50}, {0.5f, 0}}, card, "gen:panel");
    bannerText_ = label(banner, "Advert", {{0, 0}, {1, 1}, {-10, 0}, {-90, 0}}, "", 16, gold);
    button(banner, "Close", {{1, 0.5f}, {1, 0.5f}, {-26, 0}, {44, 36}}, "×", [this] { closeBanner(); });
    label(banner, "Tag", {{0, 1}, {0, 1}, {18, -10}, {32, 16}}, "广告", 12);
    banner_ = banner;

    GameObject* inter = panel(root, "Interstitial", fill(), shade);
    GameObject* interCard = panel(inter, "Card", centred({0, 0}, {760, 460}), card, "gen:panel");
    label(interCard, "Tag", {{0, 1}, {1, 1}, {0, -40}, {0, 40}}, "广告", 24);
    interstitialText_ = label(interCard, "Advert", centred({0, 20}, {680, 200}), "", 40, gold);
    Button* close = button(interCard, "Close", centred({0, -160}, {220, 70}), "关闭", [this] { closeInterstitial(); });
    interstitialClose_ = &close->gameObject();
    interstitial_ = inter;

    GameObject* flow = panel(root, "AdFlow", fill(), shade);
    label(flow, "Title", centred({0, 120}, {800, 70}), "视频广告", 48, gold);
    flowText_ = label(flow, "Countdown", centred({0, 20}, {800, 50}), "", 30);
    Button* skip = button(flow, "Skip", centred({0, -120}, {220, 70}), "跳过", [this] { skipAdFlow(); });
    skip_ = &skip->gameObject();
    flow_ = flow;

    // Only the three panels are hidden; the root that carries the clock is left active.
    for (const Ref<GameObject>* screen : {&banner_, &interstitial_, &flow_}) setShown(*screen, false);
}

std::string PublisherScreens::nextAdvert() {
    if (houseAdverts.empty()) return "Shatterhouse";
    // Banner and interstitial share this counter, so with three adverts the indexes run 0, 1, 2, 0
    // across both. The empty list returns earlier because a modulo by zero is undefined.
    return houseAdverts[advert_++ % houseAdverts.size()];
}

namespace {

// A banner is one line high in spirit: a long advert is set smaller until it fits on one line
// (down to a size still easy to read), rather than wrapping onto the banner's bottom edge.
void fitOnOneLine(Text& text, int largest, int smallest) {
    // Start from the largest size again, since the previous advert may have been shrunk. A text
    // still too wide at the smallest size keeps that size.
    text.fontSize = largest;
    const RectTransform* box = text.gameObject().getComponent<RectTransform>();
    if (!box) return;
    const float width = box->rect().width;
    while (text.fontSize > smallest && text.preferredWidth() > width) --text.fontSize;
}

} // namespace

void PublisherScreens::showBanner() {
    build();
    if (Text* text = bannerText_.get()) {
        text->text = nextAdvert();
        fitOnOneLine(*text, 16, 12);
    }
    // Calling this while the banner is up moves on to the next advert and restarts its time.
    bannerLeft_ = timing.bannerSeconds;
    setShown(banner_, true);
}

void PublisherScreens::requestInterstitial(float delaySeconds) {
    build();
    // One at a time: a request while one is waiting or showing changes nothing.
    if (interstitialDue_ >= 0 || isShown(interstitial_)) return;
    // The interval runs from the moment the last interstitial opened, not from its closing. With
    // the default 60, a request 45 s later is dropped, not postponed. A negative value means none
    // has opened yet and lets the request through.
    if (sinceInterstitial_ >= 0 && sinceInterstitial_ < timing.interstitialIntervalSeconds) {
        Log::info("publisher: no interstitial, the last one was " + std::to_string(static_cast<int>(sinceInterstitial_)) +
                  " s ago");
        return;
    }
    // Zero still counts as waiting, so the advert opens on the next tick. Without the clamp a
    // negative delay would read as no request at all.
    interstitialDue_ = std::max(0.0f, delaySeconds);
}

void PublisherScreens::playAdFlow(int kind, std::function<void()> finished) {
    // A duplicate is dropped together with its callback; only the finished of the flow already
    // queued will run.
    for (const Flow& f : flows_)
        if (f.kind == kind) return;
    build();
    flows_.push_back({kind, std::move(finished)});
    if (flows_.size() == 1) flowElapsed_ = 0;
}

bool PublisherScreens::bannerShown() const { return isShown(banner_); }
bool PublisherScreens::interstitialShown() const { return isShown(interstitial_); }
bool PublisherScreens::adFlowShown() const { return isShown(flow_); }
bool PublisherScreens::skipShown() const { return isShown(flow_) && isShown(skip_); }

bool PublisherScreens::fullScreenUp() const {
    return interstitialShown() || adFlowShown() || closedAtFrame_ == Time::frameCount();
}

void PublisherScreens::closeBanner() { setShown(banner_, false); }
void PublisherScreens::closeInterstitial() {
    // Stamp the frame only if an advert was really up, or a stray call would make fullScreenUp()
    // true with nothing closed.
    if (isShown(interstitial_)) closedAtFrame_ = Time::frameCount();
    setShown(interstitial_, false);
}
void PublisherScreens::skipAdFlow() {
    if (!flows_.empty()) endFlow();
}

void PublisherScreens::endFlow() {
    // The flow leaves the queue before its callback runs, so finished may call playAdFlow() again,
    // even for the same kind, without being taken for a duplicate. The panel stays up if another
    // flow is waiting.
    Flow done = std::move(flows_.front());
    flows_.pop_front();
    flowElapsed_ = 0;
    closedAtFrame_ = Time::frameCount();
    if (flows_.empty()) setShown(flow_, false);
    if (done.finished) done.finished();
}

void PublisherScreens::tick(float dt) {
    // The guard keeps -1 from creeping up to zero, where it would count as an interstitial already
    // shown.
    if (sinceInterstitial_ >= 0) sinceInterstitial_ += dt;
    // Escape is the desktop's back key (and a controller's B beside it): it closes a
    // full-screen advert once its close or skip control is up, as the back key does on a phone.
    if (Input::backKeyDown()) {
        // One press closes one screen, the interstitial first when both could be closed.
        if (isShown(interstitial_) && isShown(interstitialClose_))
            closeInterstitial();
        else if (skipShown())
            skipAdFlow();
    }
    if (interstitialDue_ >= 0) {
        interstitialDue_ -= dt;
        if (interstitialDue_ <= 0) {
            interstitialDue_ = -1;
            if (interstitialText_) interstitialText_->text = nextAdvert();
            interstitialLeft_ = timing.interstitialSeconds;
            interstitialShownFor_ = 0;
            sinceInterstitial_ = 0;
            setShown(interstitialClose_, timing.skipAfterSeconds <= 0);
            setShown(interstitial_, true);
        }
    } else if (isShown(interstitial_)) {
        interstitialShownFor_ += dt;
        if (interstitialShownFor_ >= timing.skipAfterSeconds) setShown(interstitialClose_, true);
        // The subtraction sits behind autoClose, so the time left runs down only when the screen
        // is to close by itself.
        if (autoClose && (interstitialLeft_ -= dt) <= 0) closeInterstitial();
    }
    if (autoClose && isShown(banner_) && (bannerLeft_ -= dt) <= 0) closeBanner();

    if (flows_.empty()) return;
    // A flow's time starts when the panel appears, not when it was requested. A flow that follows
    // another finds the panel up and counts on from the zero set by endFlow().
    if (!isShown(flow_)) {
        setShown(flow_, true);
        flowElapsed_ = 0;
        setShown(skip_, false);
    } else {
        flowElapsed_ += dt;
    }
    if (flowElapsed_ >= timing.adFlowSeconds) {
        endFlow();
        // The callback may have changed the queue, so the next flow waits for the next tick.
        return;
    }
    setShown(skip_, flowElapsed_ >= timing.skipAfterSeconds);
    if (flowText_) {
        // Rounded up so the count does not reach 0 while the flow plays: 4 s in total with 1.3 s
        // gone leaves 2.7, shown as 3.
        const int left = static_cast<int>(std::ceil(timing.adFlowSeconds - flowElapsed_));
        flowText_->setPattern("剩余 {0} 秒", {std::to_string(left)});
    }
}

} // namespace sh
