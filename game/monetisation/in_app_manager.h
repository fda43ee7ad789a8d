#pragma once
// Store purchases through the billing service: it initialises billing with the advertising
// manager's key and product list, starts purchases once billing is supported, credits a
// successful one through the manager, and consumes what an inventory report still holds.
// One per run; it survives scene loads.
#include "game/monetisation/adds_manager.h"
#include "platform/billing.h"
#include "platform/engine.h"

#include <optional>
#include <string>

namespace sh {

class InAppManager final : public Behaviour, public BillingListener {
public:
    static Ref<InAppManager> instance;
    // `instance` when it is live, else the first purchase manager in the loaded scenes.
    static InAppManager* Instance();
    static void Instance(InAppManager* manager) { instance = manager; }

    Ref<AddsManager> addsManager;
    std::string _label;
    bool _isInitialized = false;
    std::optional<Inventory> _inventory;

    void PurchaseCall(std::string productType);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

    void billingSupportedEvent() override;
    void billingNotSupportedEvent(const std::string& error) override;
    void queryInventorySucceededEvent(const Inventory* inventory) override;
    void queryInventoryFailedEvent(const std::string& error) override;
    void purchaseSucceededEvent(const Purchase& purchase) override;
    void purchaseFailedEvent(int errorCode, const std::string& error) override;
    void consumePurchaseSucceededEvent(const Purchase& purchase) override;
    void consumePurchaseFailedEvent(const std::string& error) override;

    static void reflect(Reflection<InAppManager>& r);

private:
    bool subscribed_ = false;
};

} // namespace sh
