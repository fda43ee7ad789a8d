#pragma once
// The billing service on desktop: a sandbox store that answers like a real one. Initialisation
// reports billing supported (or not, by setting, or when the store key is missing or does not
// match); a purchase asks the player in a confirmation dialog; bought products stay owned until
// consumed; every event reaches the listeners on the main thread in a later frame.
//
// Settings (assets/config.json):
//   billing.supported         false: initialisation reports billing not supported
//   billing.storeKey          the key the game must present for com.google.play; empty: any
//   billing.dialogSeconds     how long the dialog waits when nobody can answer it (headless)
//   billing.headlessApproves  the answer it then gives: true buys, false cancels
//   billing.packageName       the package named in purchases
#include "platform/billing.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sh {

struct SandboxStoreSettings {
    bool supported = true;
    std::string storeKey;
    float dialogSeconds = 3;
    bool headlessApproves = false;
    std::string packageName = "com.shatterhouse.game";

    static SandboxStoreSettings fromConfig();
};

// Response codes, as the stores number them.
struct SandboxResponse {
    static constexpr int userCanceled = 1;
    static constexpr int billingUnavailable = 3;
    static constexpr int itemUnavailable = 4;
    static constexpr int developerError = 5;
    static constexpr int itemAlreadyOwned = 7;
};

class SandboxStore final : public BillingService {
public:
    explicit SandboxStore(SandboxStoreSettings settings = SandboxStoreSettings::fromConfig());

    void mapSku(const std::string& sku, const std::string& storeName, const std::string& storeSku) override;
    void init(const BillingOptions& options) override;
    void purchaseProduct(const std::string& sku, const std::string& developerPayload) override;
    void consumeProduct(const Purchase& purchase) override;
    void queryInventory() override;
    void addListener(BillingListener& listener) override;
    void removeListener(BillingListener& listener) override;

    // The dialog's buttons: buy or cancel the purchase it asks about. False when none is asked.
    bool answer(bool approve);
    bool asking() const;

    struct State;

private:
    void deliver(std::function<void(BillingListener&)> event);
    std::shared_ptr<State> state_;
};

} // namespace sh
