/*
 * Turns publisher calls into overlays, browser pages and log lines. The settings are held from
 * construction on, while the screens belong to the current World and are looked up again for each
 * call. An ad flow starts in adEvent, which stores the callback under its kind, and ends in a
 * finishing call, run by the screens or the main-thread queue, that looks the callback up again.
 */
#include "runtime/services/desktop_publisher.h"

#include "platform/engine/log.h"
#include "platform/web.h"
#include "runtime/core/config.h"
#include "runtime/scene/world.h"
#include "runtime/services/main_thread_queue.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>

namespace sh {

namespace {

// Brings both sides of a region comparison to one form: " cn-31 " becomes "CN-31". The characters
// pass through unsigned char because isspace and toupper are undefined for negative values.
std::string normalised(std::string text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() turns the reverse iterator into the position just past the last non-blank character.
    // Text of blanks alone is already empty here, and nothing more is erased.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Empty pieces are dropped, so "a||b" split by '|' gives "a" and "b"; blanks around a piece are
// kept.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

float seconds(const char* key, float fallback) {
    const double v = Config::getNumber(key, fallback, 0, maxServiceSeconds);
    // The test is false for NaN as well as for negative numbers, so both are logged and replaced
    // by the fallback.
    if (v >= 0) return static_cast<float>(v);
    Log::error(std::string("config: ") + key + ": expected seconds of 0 or more, found " + std::to_string(v));
    return fallback;
}

// Null for a kind that was never registered and for one registered with an empty function. The
// pointer leads into the map, where a new registration of the kind overwrites what it points to,
// so callers copy before they run it.
const std::function<void()>* registered(const std::map<int, std::function<void()>>& callbacks, int kind) {
    auto it = callbacks.find(kind);
    return it != callbacks.end() && it->second ? &it->second : nullptr;
}

} // namespace

// Whole entries are compared: "cn-31" is found in "US, CN-31", but "CN" is not. An empty or blank
// region matches nothing, so an unknown player region leaves the shielded flag down.
bool regionListed(const std::string& region, const std::string& regions) {
    const std::string wanted = normalised(region);
    if (wanted.empty()) return false;
    for (const std::string& listed : split(regions, ','))
        if (normalised(listed) == wanted) return true;
    return false;
}

DesktopPublisherSettings DesktopPublisherSettings::fromConfig() {
    DesktopPublisherSettings s;
    s.shielded =
        regionListed(Config::getString("publisher.playerRegion"), Config::getString("publisher.shieldedRegions"));
    // Each time is passed in as its own fallback, so the defaults stay in PublisherTiming alone.
    s.timing.bannerSeconds = seconds("publisher.bannerSeconds", s.timing.bannerSeconds);
    s.timing.interstitialSeconds = seconds("publisher.interstitialSeconds", s.timing.interstitialSeconds);
    s.timing.adFlowSeconds = seconds("publisher.adFlowSeconds", s.timing.adFlowSeconds);
    s.timing.skipAfterSeconds = seconds("publisher.skipAfterSeconds", s.timing.skipAfterSeconds);
    s.timing.interstitialIntervalSeconds =
        seconds("publisher.interstitialIntervalSeconds", s.timing.interstitialIntervalSeconds);
    s.houseAdverts = split(Config::getString("publisher.houseAdverts"), '|');
    s.moreGamesUrl = Config::getString("publisher.moreGamesUrl");
    s.privacyUrl = Config::getString("publisher.privacyUrl");
    s.customerServiceUrl = Config::getString("publisher.customerServiceUrl");
    return s;
}

DesktopPublisher::DesktopPublisher(DesktopPublisherSettings settings, UrlOpener opener)
    : settings_(std::move(settings)), opener_(std::move(opener)),
      callbacks_(std::make_shared<std::map<int, std::function<void()>>>()) {
    Log::info(std::string("publisher: desktop bridge, ") + (settings_.shielded ? "shielded" : "not shielded"));
}

// Null when there is no world. The settings are copied in on each call because another world has
// its own screens, which start without them.
PublisherScreens* DesktopPublisher::screens() {
    World* world = World::current();
    if (!world) return nullptr;
    PublisherScreens& s = world->module<PublisherScreens>();
    s.timing = settings_.timing;
    s.houseAdverts = settings_.houseAdverts;
    return &s;
}

void DesktopPublisher::showBanner() {
    Log::info("publisher: banner");
    if (PublisherScreens* s = screens()) s->showBanner();
}

void DesktopPublisher::showInterstitial(float delaySeconds) {
    Log::info("publisher: interstitial after " + std::to_string(delaySeconds) + " s");
    if (PublisherScreens* s = screens()) s->requestInterstitial(delaySeconds);
}

// Registering a kind again replaces its callback, even while a flow of that kind is playing; the
// flow's end then runs the newer one.
void DesktopPublisher::adEvent(int kind, std::function<void()> done) {
    Log::info("publisher: ad event of kind " + std::to_string(kind));
    (*callbacks_)[kind] = std::move(done);
    // The finishing call holds the map weakly and does not capture the bridge, so it does nothing
    // once the bridge is gone. Locking the map keeps it alive while the callback is looked up and
    // run.
    std::weak_ptr<std::map<int, std::function<void()>>> callbacks = callbacks_;
    auto finish = [callbacks, kind] {
        auto held = callbacks.lock();
        if (!held) return;
        Log::info("publisher: ad flow of kind " + std::to_string(kind) + " done");
        // A copy: the callback may register a new one for the same kind.
        if (const auto* cb = registered(*held, kind)) {
            auto run = *cb;
            run();
        }
    };
    if (kind == static_cast<int>(PublisherAdKind::None)) {
        // Nothing to watch for "none": the flow is done as soon as the frame comes round.
        MainThreadQueue::postToMainThread(std::move(finish));
        return;
    }
    if (PublisherScreens* s = screens())
        s->playAdFlow(kind, std::move(finish));
    else
        Log::info("publisher: no screen to play the ad flow of kind " + std::to_string(kind) + " on");
}

// False when the kind has no callable callback. The function is copied before it runs because it
// may call adEvent for the same kind and overwrite the stored one.
bool DesktopPublisher::reportDone(int kind) {
    const auto* cb = registered(*callbacks_, kind);
    if (!cb) return false;
    auto run = *cb;
    run();
    return true;
}

// Uses findModule rather than module, so that merely asking does not create the screens. Without a
// world or screens the answer is false.
bool DesktopPublisher::advertOnScreen() const {
    World* world = World::current();
    const PublisherScreens* s = world ? world->findModule<PublisherScreens>() : nullptr;
    return s && s->fullScreenUp();
}

void DesktopPublisher::initData() { Log::info("publisher: init data"); }

void DesktopPublisher::quit() { Log::info("publisher: quit (the desktop bridge has nothing to close)"); }

// `key` serves only the error message. An empty url is logged as a configuration error and opens
// nothing; with an empty opener the call ends at the log line.
void DesktopPublisher::openPage(const char* key, const std::string& url) {
    if (url.empty()) {
        Log::error(std::string("config: publisher.") + key + " is not set; no page to open");
        return;
    }
    Log::info("publisher: opening " + addressForLog(url));
    if (opener_) opener_(url);
}

void DesktopPublisher::openMoreGames() { openPage("moreGamesUrl", settings_.moreGamesUrl); }
void DesktopPublisher::openPrivacy() { openPage("privacyUrl", settings_.privacyUrl); }
void DesktopPublisher::openCustomerService() { openPage("customerServiceUrl", settings_.customerServiceUrl); }

} // namespace sh
