#pragma once
// A headless world with an in-memory progress store and a publisher bridge that only records
// what it was asked, so tests can see every interstitial and ad event and report flows done.
#include "platform/publisher.h"
#include "tests/support/progress_world.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace sh::testing {

class RecordingBridge final : public PublisherBridge {
public:
    bool shielded = false;
    std::vector<float> interstitials;
    std::vector<int> adEvents;
    int banners = 0;

    bool isShielded() const override { return shielded; }
    void showBanner() override { ++banners; }
    void showInterstitial(float delaySeconds) override { interstitials.push_back(delaySeconds); }
    void adEvent(int kind, std::function<void()> done) override {
        adEvents.push_back(kind);
        callbacks[kind] = std::move(done);
    }
    void initData() override {}
    void quit() override {}
    void openMoreGames() override {}
    void openPrivacy() override {}
    void openCustomerService() override {}

    void reportDone(int kind) {
        if (auto done = callbacks[kind]) done();
    }
    std::map<int, std::function<void()>> callbacks;
};

class MonetisationWorld : public ProgressWorld {
protected:
    void SetUp() override {
        ProgressWorld::SetUp();
        auto owned = std::make_unique<RecordingBridge>();
        bridge = owned.get();
        PublisherBridge::install(std::move(owned));
    }
    void TearDown() override {
        ProgressWorld::TearDown();
        PublisherBridge::install(nullptr);
    }
    RecordingBridge* bridge = nullptr;
};

} // namespace sh::testing
