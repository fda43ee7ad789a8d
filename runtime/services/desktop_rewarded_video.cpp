/*
 * Imitates a rewarded video with one flag: load raises it through the main-thread queue, show
 * lowers it and plays the flow, and the flow's end grants the reward and then reports the close.
 * The flag is shared so that delayed calls can hold it weakly and learn from it whether the ad
 * object still exists.
 */
#include "runtime/services/desktop_rewarded_video.h"

#include "platform/engine/log.h"
#include "runtime/core/config.h"
#include "runtime/scene/world.h"
#include "runtime/services/main_thread_queue.h"
#include "runtime/services/publisher_screens.h"

namespace sh {

namespace {
// The publisher's own kinds are small numbers; this one is the SDK's and never collides.
constexpr int rewardedVideoFlow = 1000;

void raise(const AdHandler& handler, AdObject& sender) {
    if (handler) handler(sender, AdEventArgs{});
}
} // namespace

std::unique_ptr<RewardBasedVideoAd> RewardBasedVideoAd::create() { return std::make_unique<DesktopRewardedVideo>(); }

DesktopRewardedVideo::DesktopRewardedVideo() : loaded_(std::make_shared<bool>(false)) {
    reward_.type = Config::getString("ads.rewardType", "cash");
    reward_.amount = Config::getNumber("ads.rewardAmount", 250);
}

DesktopRewardedVideo::~DesktopRewardedVideo() = default;

void DesktopRewardedVideo::load(const std::string& adUnitId) {
    Log::info("ads: load rewarded video " + adUnitId);
    // The task captures a bare `this`, so it must find the flag alive before it touches the
    // object.
    std::weak_ptr<bool> alive = loaded_;
    MainThreadQueue::postToMainThread([this, alive] {
        auto loaded = alive.lock();
        if (!loaded) return;
        *loaded = true;
        raise(onAdLoaded, *this);
    });
}

void DesktopRewardedVideo::show() {
    Log::info("ads: show rewarded video");
    if (!*loaded_) {
        Log::info("ads: the rewarded video is not loaded");
        return;
    }
    *loaded_ = false;
    // The flag is already down here, so one load pays for one showing and a handler that asks
    // isLoaded gets false.
    raise(onAdOpened, *this);
    raise(onAdStarted, *this);
    std::weak_ptr<bool> alive = loaded_;
    auto finished = [this, alive] {
        if (alive.expired()) return;
        if (onAdRewarded) onAdRewarded(*this, reward_);
        raise(onAdClosed, *this);
    };
    // Without a world there is nothing to play on: the reward and the close then arrive before
    // show returns.
    if (World* world = World::current())
        world->module<PublisherScreens>().playAdFlow(rewardedVideoFlow, std::move(finished));
    else
        finished();
}

} // namespace sh
