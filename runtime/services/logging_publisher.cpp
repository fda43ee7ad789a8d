/*
 * Logs the publisher's requests, keeps the latest callback for each ad kind, and holds the bridge
 * shared by the whole program. No flow ends by itself here: a callback passed to adEvent runs only
 * through reportDone.
 */
#include "runtime/services/logging_publisher.h"

#include "platform/engine/log.h"

#include <memory>
#include <string>

namespace sh {

void LoggingPublisher::showBanner() { Log::info("publisher: banner"); }
void LoggingPublisher::showInterstitial(float delaySeconds) {
    Log::info("publisher: interstitial after " + std::to_string(delaySeconds) + " s");
}
void LoggingPublisher::adEvent(int kind, std::function<void()> done) {
    Log::info("publisher: ad event of kind " + std::to_string(kind));
    pending_[kind] = std::move(done);
}
void LoggingPublisher::initData() { Log::info("publisher: init data"); }
void LoggingPublisher::quit() { Log::info("publisher: quit"); }
void LoggingPublisher::openMoreGames() { Log::info("publisher: more games page"); }
void LoggingPublisher::openPrivacy() { Log::info("publisher: privacy page"); }
void LoggingPublisher::openCustomerService() { Log::info("publisher: customer service page"); }

// False when the kind is unknown or its callback is empty, and then nothing runs.
bool LoggingPublisher::reportDone(int kind) {
    auto it = pending_.find(kind);
    if (it == pending_.end() || !it->second) return false;
    // Copy first: the callback may register a new one for the same kind.
    auto done = it->second;
    done();
    return true;
}

namespace {
// A local static is built on first use, so a bridge can be installed even during static
// initialisation.
std::unique_ptr<PublisherBridge>& installedBridge() {
    static std::unique_ptr<PublisherBridge> bridge;
    return bridge;
}
} // namespace

PublisherBridge& PublisherBridge::instance() {
    auto& bridge = installedBridge();
    if (!bridge) bridge = std::make_unique<LoggingPublisher>();
    return *bridge;
}

// Replacing the bridge destroys the former one, and references from instance() die with it. After
// installing null, the next instance() makes a LoggingPublisher.
void PublisherBridge::install(std::unique_ptr<PublisherBridge> bridge) { installedBridge() = std::move(bridge); }

} // namespace sh
