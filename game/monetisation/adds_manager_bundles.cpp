// Cash bundles on the publisher's path: the video-click ad flow stands in for the payment,
// and its report credits the bundle of the last request.
#include "game/monetisation/adds_manager.h"
#include "game/progress/prefs_manager.h"
#include "platform/publisher.h"

#include <utility>

namespace sh {

void AddsManager::InappPurchase(std::string IA_sku) {
    // The bridge keeps the callback; a manager gone by the time the flow ends grants nothing.
    Ref<AddsManager> self = this;
    PublisherBridge::instance().adEvent(static_cast<int>(PublisherAdKind::VideoClick), [self, sku = std::move(IA_sku)] {
        if (self) self->InappReward(sku);
    });
}

void AddsManager::InappReward(std::string IA_Sku) {
    static constexpr std::pair<const char*, int> bundles[] = {
        {"cp_1", 2000}, {"cp_2", 5000}, {"cp_3", 15000}, {"sp_1", 100000}};
    for (const auto& [sku, cash] : bundles) {
        if (IA_Sku == sku) {
            PrefsManager::setTotalCash(cash);
            return;
        }
    }
    Log::error("InApp Error : Reward not assign for " + IA_Sku);
}

} // namespace sh
