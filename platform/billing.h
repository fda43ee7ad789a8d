#pragma once
// The in-app billing service: store product mapping, initialisation with options, purchases,
// consumption and the inventory, and the eight events that report them. Events are always
// delivered on the main thread, never from inside the call that caused them.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sh {

inline constexpr const char* storeGooglePlay = "com.google.play";

enum class BillingVerifyMode { VerifyEverything, VerifySkip, VerifyOnlyKnown };
enum class StoreSearchStrategy { Installer, BestFit, InstallerThenBestFit };

struct BillingOptions {
    bool checkInventory = true; // query the inventory as part of initialisation
    BillingVerifyMode verifyMode = BillingVerifyMode::VerifyEverything;
    std::vector<std::string> preferredStoreNames;
    std::vector<std::string> availableStoreNames;
    std::map<std::string, std::string> storeKeys; // store name -> public key
    StoreSearchStrategy storeSearchStrategy = StoreSearchStrategy::InstallerThenBestFit;
};

struct Purchase {
    std::string itemType = "inapp";
    std::string orderId;
    std::string packageName;
    std::string sku;
    std::string developerPayload;
    long long purchaseTime = 0; // milliseconds since the epoch
    int purchaseState = 0;      // 0 purchased, 1 cancelled, 2 refunded
    std::string appstoreName;
    std::string token;     // secret: never part of the text form
    std::string signature; // secret: never part of the text form

    // Every field but the token and the signature, for logs and labels.
    std::string toString() const;
};

class Inventory {
public:
    void addPurchase(Purchase purchase);
    bool hasPurchase(const std::string& sku) const { return purchases_.count(sku) != 0; }
    // Null when the inventory holds no purchase of `sku`.
    const Purchase* getPurchase(const std::string& sku) const;
    const std::map<std::string, Purchase>& purchases() const { return purchases_; }
    std::string toString() const;

private:
    std::map<std::string, Purchase> purchases_;
};

// The eight events. Handlers run on the main thread; an inventory event without one passes null.
class BillingListener {
public:
    virtual ~BillingListener() = default;
    virtual void billingSupportedEvent() {}
    virtual void billingNotSupportedEvent(const std::string& error) { (void)error; }
    virtual void queryInventorySucceededEvent(const Inventory* inventory) { (void)inventory; }
    virtual void queryInventoryFailedEvent(const std::string& error) { (void)error; }
    virtual void purchaseSucceededEvent(const Purchase& purchase) { (void)purchase; }
    virtual void purchaseFailedEvent(int errorCode, const std::string& error) { (void)errorCode, (void)error; }
    virtual void consumePurchaseSucceededEvent(const Purchase& purchase) { (void)purchase; }
    virtual void consumePurchaseFailedEvent(const std::string& error) { (void)error; }
};

class BillingService {
public:
    virtual ~BillingService() = default;

    // `storeSku` is what `sku` is called in the store `storeName`.
    virtual void mapSku(const std::string& sku, const std::string& storeName, const std::string& storeSku) = 0;
    // Reports billing supported or not; with checkInventory also the inventory.
    virtual void init(const BillingOptions& options) = 0;
    virtual void purchaseProduct(const std::string& sku, const std::string& developerPayload) = 0;
    virtual void consumeProduct(const Purchase& purchase) = 0;
    virtual void queryInventory() = 0;

    // A listener stays subscribed until removed; remove it before it goes.
    virtual void addListener(BillingListener& listener) = 0;
    virtual void removeListener(BillingListener& listener) = 0;

    // The shared instance; the runtime installs a working one at start-up.
    static BillingService& instance();
    static void install(std::unique_ptr<BillingService> service);
};

} // namespace sh
