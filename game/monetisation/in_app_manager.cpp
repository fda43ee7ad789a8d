/*
 * Links the billing service to the game. awake leaves a single manager, onEnable subscribes it to
 * billing events, and start passes the product list and store key to billing. Purchases are let
 * through only after billingSupportedEvent; a successful one goes to the advertising manager for
 * its cash. The event methods also keep the latest outcome in _label.
 */
#include "game/monetisation/in_app_manager.h"

namespace sh {

Ref<InAppManager> InAppManager::instance;

InAppManager* InAppManager::Instance() {
    if (!instance) instance = findObjectOfType<InAppManager>();
    return instance.get();
}

void InAppManager::awake() {
    // The search for the root matters because both keeping and destroying act on the whole
    // hierarchy, not just on this object.
    GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    // A second copy (Main loaded again) must not listen to billing too, or every purchase
    // would be paid twice: it is switched off before it subscribes, and leaves.
    for (InAppManager* other : findObjectsOfType<InAppManager>())
        if (other != this) {
            setEnabled(false);
            Object::destroy(root);
            return;
        }
    instance = this;
    Object::dontDestroyOnLoad(root);
}

void InAppManager::onEnable() {
    // The flag pairs each addListener with one removeListener, and a duplicate switched off in
    // awake has nothing to remove.
    if (subscribed_) return;
    BillingService::instance().addListener(*this);
    subscribed_ = true;
}

void InAppManager::onDisable() {
    if (!subscribed_) return;
    BillingService::instance().removeListener(*this);
    subscribed_ = false;
}

void InAppManager::start() {
    if (!addsManager) addsManager = AddsManager::Instance();
    if (!addsManager) addsManager = findObjectOfType<AddsManager>();
    // Billing cannot verify purchases without the store key, so say so either way.
    if (!addsManager || addsManager->inappBaseKey.empty()) Log::error("Error :  in app base key not initilized. ZK ");
    // Without a manager billing is not initialised from here. An empty key, by contrast, is logged
    // above but initialisation still goes ahead.
    if (!addsManager) return;

    BillingService& billing = BillingService::instance();
    // The game uses the store's own product id, so each id is mapped to itself. The mapping is
    // done before init.
    for (const InAppSku& product : addsManager->inAppSku) billing.mapSku(product.sku, storeGooglePlay, product.sku);

    BillingOptions options;
    options.checkInventory = false;
    options.verifyMode = BillingVerifyMode::VerifyEverything;
    options.preferredStoreNames = {storeGooglePlay};
    options.availableStoreNames = {storeGooglePlay};
    options.storeKeys = {{storeGooglePlay, addsManager->inappBaseKey}};
    options.storeSearchStrategy = StoreSearchStrategy::InstallerThenBestFit;
    billing.init(options);
}

void InAppManager::PurchaseCall(std::string productType) {
    // A request made before billing reports support, or after it reports none, is dropped without
    // a log line.
    if (_isInitialized) BillingService::instance().purchaseProduct(productType, "");
}

void InAppManager::billingSupportedEvent() {
    Log::info("billingSupportedEvent");
    _isInitialized = true;
}

void InAppManager::billingNotSupportedEvent(const std::string& error) {
    Log::info("billingNotSupportedEvent: " + error);
    _isInitialized = false;
}

void InAppManager::queryInventorySucceededEvent(const Inventory* inventory) {
    Log::info("queryInventorySucceededEvent: " + (inventory ? inventory->toString() : std::string()));
    // A null report leaves the previous label and inventory as they were.
    if (!inventory) return;
    _label = inventory->toString();
    // Keeps a copy, so the purchases looked up below point into this object's inventory and not
    // into the caller's.
    _inventory = *inventory;
    // The product list lives in the advertising manager; without it the report is stored but
    // nothing is consumed.
    if (!addsManager) return;
    for (const InAppSku& product : addsManager->inAppSku)
        if (const Purchase* held = _inventory->getPurchase(product.sku))
            BillingService::instance().consumeProduct(*held);
}

void InAppManager::queryInventoryFailedEvent(const std::string& error) {
    Log::info("queryInventoryFailedEvent: " + error);
    _label = error;
}

void InAppManager::purchaseSucceededEvent(const Purchase& purchase) {
    Log::info("purchaseSucceededEvent: " + purchase.toString());
    _label = "PURCHASED:" + purchase.toString();
    // The purchase's product id selects the bundle in InappReward, where an id outside its table
    // only logs an error.
    if (addsManager) addsManager->InappReward(purchase.sku);
}

void InAppManager::purchaseFailedEvent(int, const std::string& error) {
    Log::info("purchaseFailedEvent: " + error);
    _label = "Purchase Failed: " + error;
}

void InAppManager::consumePurchaseSucceededEvent(const Purchase& purchase) {
    Log::info("consumePurchaseSucceededEvent: " + purchase.toString());
    _label = "CONSUMED: " + purchase.toString();
}

void InAppManager::consumePurchaseFailedEvent(const std::string& error) {
    Log::info("consumePurchaseFailedEvent: " + error);
    _label = "Consume Failed: " + error;
}

void InAppManager::reflect(Reflection<InAppManager>& r) {
    r.field("addsManager", &InAppManager::addsManager).method("PurchaseCall", &InAppManager::PurchaseCall);
}
SH_REFLECT(InAppManager);

} // namespace sh
