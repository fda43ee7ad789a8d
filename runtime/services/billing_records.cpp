// The text forms of purchases and inventories. They are what logs and labels show, so the
// purchase's token and signature are never part of them.
#include "platform/billing.h"

#include <sstream>

namespace sh {

std::string Purchase::toString() const {
    std::ostringstream out;
    out << "Purchase{itemType=" << itemType << ", orderId=" << orderId << ", packageName=" << packageName
        << ", sku=" << sku << ", developerPayload=" << developerPayload << ", purchaseTime=" << purchaseTime
        << ", purchaseState=" << purchaseState << ", appstoreName=" << appstoreName << "}";
    return out.str();
}

void Inventory::addPurchase(Purchase purchase) {
    std::string sku = purchase.sku;
    purchases_[std::move(sku)] = std::move(purchase);
}

const Purchase* Inventory::getPurchase(const std::string& sku) const {
    auto it = purchases_.find(sku);
    return it == purchases_.end() ? nullptr : &it->second;
}

std::string Inventory::toString() const {
    std::string out = "Inventory{purchases=[";
    bool first = true;
    for (const auto& [sku, purchase] : purchases_) {
        out += (first ? "" : ", ") + purchase.toString();
        first = false;
    }
    return out + "]}";
}

} // namespace sh
