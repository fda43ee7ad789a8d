// Store purchases end to end: the purchase manager initialises the sandbox store, a purchase is
// confirmed in the dialog and credited, inventories are consumed, and every event arrives in a
// later frame. Purchases are logged without their secrets.
#include "game/monetisation/adds_manager.h"
#include "game/monetisation/in_app_manager.h"
#include "game/progress/prefs_manager.h"
#include "runtime/services/sandbox_store.h"
#include "runtime/ui/ui_system.h"
#include "tests/monetisation/monetisation_world.h"

namespace sh::testing {
namespace {

// Runs the purchase manager against a real sandbox store instead of a stub. Each test installs a
// store first, then calls start(), because the managers look for billing as they start. A purchase
// then goes from PurchaseCall to the store's dialog, and the answer comes back as an event that
// changes the manager's label and, when paid, the saved cash. Steps between these stages are
// needed, as the dialog and the events each take a frame to arrive.
class Store : public MonetisationWorld {
protected:
    void TearDown() override {
        MonetisationWorld::TearDown();
        BillingService::install(nullptr);
    }
    SandboxStore& install(SandboxStoreSettings s) {
        auto owned = std::make_unique<SandboxStore>(s);
        // The reference is taken before the move, which leaves the pointer empty. It is good only
        // while this store stays installed.
        SandboxStore& store = *owned;
        BillingService::install(std::move(owned));
        return store;
    }
    // The manager with the bundle products and the key, and the purchase manager beside it.
    void start(const std::string& key = "key-1") {
        GameObject* root = GameObject::create("Managers");
        ads = root->addComponent<AddsManager>();
        // Key and products are set before the first step, so they are in place when the managers
        // start.
        ads->inappBaseKey = key;
        ads->inAppSku = {{"Cash pack 2", "cp_2"}, {"Super pack", "sp_1"}};
        purchases = root->addComponent<InAppManager>();
        step(2);
    }
    AddsManager* ads = nullptr;
    InAppManager* purchases = nullptr;
};

TEST_F(Store, AConfirmedPurchaseIsCreditedAndLoggedWithoutSecrets) {
    SandboxStoreSettings s;
    // This equals the default key of start(); a different one would leave billing uninitialised.
    s.storeKey = "key-1";
    SandboxStore& store = install(s);
    start();
    ASSERT_TRUE(purchases->_isInitialized);
    LogCapture log;
    purchases->PurchaseCall("cp_2");
    step();
    ASSERT_TRUE(store.asking());
    ASSERT_TRUE(uiSystem()->tap("SandboxStore/Shade/Card/Buy"));
    EXPECT_EQ(PrefsManager::getTotalCash(), 0) << "events come in a later frame";
    step();
    EXPECT_EQ(PrefsManager::getTotalCash(), 5000);
    EXPECT_EQ(purchases->_label.rfind("PURCHASED:Purchase{", 0), 0u) << purchases->_label;
    for (const LogLine& line : log.lines()) {
        EXPECT_EQ(line.text.find("token"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("signature"), std::string::npos) << line.text;
    }
    // substr(10) cuts the ten characters of "PURCHASED:" from the label, leaving the purchase text
    // that the event line must carry.
    EXPECT_TRUE(log.contains(LogLevel::Info, "purchaseSucceededEvent: " + purchases->_label.substr(10)));

    // Still owned: a second purchase is refused until an inventory report consumes it.
    purchases->PurchaseCall("cp_2");
    step();
    EXPECT_EQ(purchases->_label, "Purchase Failed: item already owned: cp_2");
    store.queryInventory();
    step(2);
    EXPECT_EQ(purchases->_label.rfind("CONSUMED: Purchase{", 0), 0u) << purchases->_label;
    // The dialog opening again shows that the product is no longer owned.
    purchases->PurchaseCall("cp_2");
    step();
    EXPECT_TRUE(store.asking());
}

TEST_F(Store, CancellingAndHeadlessAnswers) {
    SandboxStoreSettings s;
    // With no answer the dialog lasts 1 s, so the 1.2 s wait below covers its closing and the
    // cancel event.
    s.dialogSeconds = 1;
    SandboxStore& store = install(s);
    start();
    purchases->PurchaseCall("sp_1");
    step();
    ASSERT_TRUE(store.answer(false));
    step();
    EXPECT_EQ(purchases->_label, "Purchase Failed: User canceled.");
    purchases->PurchaseCall("sp_1");
    stepSeconds(1.2);
    EXPECT_FALSE(store.asking()) << "nobody can answer without a window";
    EXPECT_EQ(purchases->_label, "Purchase Failed: User canceled.");
    EXPECT_EQ(PrefsManager::getTotalCash(), 0);
}

TEST_F(Store, BillingNotSupportedIgnoresPurchases) {
    // The rows are a device without billing, two keys that differ, and a manager with no key. Only
    // the last also logs the error about the base key.
    const struct {
        bool supported;
        std::string storeKey, managerKey, error;
    } table[] = {
        {false, "", "key-1", "Billing service unavailable on device."},
        {true, "key-1", "other", "the public key for com.google.play does not match the store's"},
        {true, "", "", "no public key for com.google.play; purchases cannot be verified"},
    };
    for (const auto& row : table) {
        SandboxStoreSettings s;
        s.supported = row.supported;
        s.storeKey = row.storeKey;
        SandboxStore& store = install(s);
        LogCapture log;
        start(row.managerKey);
        EXPECT_FALSE(purchases->_isInitialized);
        EXPECT_TRUE(log.contains(LogLevel::Info, "billingNotSupportedEvent: " + row.error)) << row.error;
        EXPECT_EQ(log.contains(LogLevel::Error, "Error :  in app base key not initilized. ZK "),
                  row.managerKey.empty());
        purchases->PurchaseCall("cp_2");
        step();
        // No dialog may open, since the manager was never initialised.
        EXPECT_FALSE(store.asking());
        // Both managers sit on this one object, so destroying it removes the pair. The step lets
        // that finish before the next row creates its own.
        Object::destroy(&purchases->gameObject());
        step();
    }
}

} // namespace
} // namespace sh::testing
