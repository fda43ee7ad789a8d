#pragma once
// A publisher bridge that only writes its calls to the log and keeps ad-flow callbacks until
// someone reports the flow done. It stands in wherever no interactive bridge is installed.
#include "platform/publisher.h"

#include <functional>
#include <map>

namespace sh {

class LoggingPublisher final : public PublisherBridge {
public:
    bool shielded = false;

    bool isShielded() const override { return shielded; }
    void showBanner() override;
    void showInterstitial(float delaySeconds) override;
    void adEvent(int kind, std::function<void()> done) override;
    void initData() override;
    void quit() override;
    void openMoreGames() override;
    void openPrivacy() override;
    void openCustomerService() override;

    // Runs the callback registered for `kind`, as the publisher's side would when its ad flow
    // ends. The callback stays registered: every later report grants it again.
    bool reportDone(int kind);

private:
    std::map<int, std::function<void()>> pending_;
};

} // namespace sh
