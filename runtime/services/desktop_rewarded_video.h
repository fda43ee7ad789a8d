#pragma once
// The ads SDK's rewarded video on desktop: a load is answered in the next frame, and showing
// plays the publisher screens' ad flow, then grants the configured reward and closes.
//
// Settings (assets/config.json): ads.rewardType ("cash"), ads.rewardAmount (250).
#include "platform/ads.h"

#include <memory>
#include <string>

namespace sh {

class DesktopRewardedVideo final : public RewardBasedVideoAd {
public:
    DesktopRewardedVideo();
    ~DesktopRewardedVideo() override;

    void load(const std::string& adUnitId) override;
    bool isLoaded() const override { return *loaded_; }
    void show() override;

private:
    std::shared_ptr<bool> loaded_; // the finishing calls test it is still there
    Reward reward_;
};

} // namespace sh
