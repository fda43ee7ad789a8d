// The shipped Main scene places the advertising and purchase managers: billing starts with the
// shipped settings, and both managers are still the ones in charge, and still working, once the
// gameplay scene has replaced Main.
#include "game/monetisation/adds_manager.h"
#include "game/monetisation/in_app_manager.h"
#include "game/progress/prefs_manager.h"
#include "runtime/core/config.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/services/sandbox_store.h"
#include "tests/monetisation/monetisation_world.h"

namespace sh::testing {
namespace {

class MainSceneManagers : public MonetisationWorld {
protected:
    void SetUp() override {
        MonetisationWorld::SetUp();
        // The store answers as the shipped settings say, so the scene's key is checked against them.
        std::string why;
        ASSERT_TRUE(Config::load(assetsRoot() / "config.json", why)) << why;
        auto owned = std::make_unique<SandboxStore>(SandboxStoreSettings::fromConfig());
        store = owned.get();
        BillingService::install(std::move(owned));
    }
    void TearDown() override {
        MonetisationWorld::TearDown();
        BillingService::install(nullptr);
        std::string why;
        Config::loadText("{}", "test", why);
    }
    static std::vector<std::string> billingLines(const LogCapture& log) {
        std::vector<std::string> out;
        for (const std::string& line : log.texts(LogLevel::Info))
            if (line.rfind("billing", 0) == 0) out.push_back(line);
        return out;
    }
    SandboxStore* store = nullptr;
};

TEST_F(MainSceneManagers, BillingStartsInMainAndBothManagersOutliveTheSceneChange) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::loadScene("Main"));
    step(2); // the managers start, and billing answers a frame later
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{});
    AddsManager* ads = AddsManager::Instance();
    InAppManager* purchases = InAppManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(purchases, nullptr);
    EXPECT_EQ(purchases->addsManager.get(), ads);
    EXPECT_TRUE(purchases->_isInitialized);
    EXPECT_EQ(billingLines(log), (std::vector<std::string>{
                                     "billing: cp_1 is cp_1 in com.google.play",
                                     "billing: cp_2 is cp_2 in com.google.play",
                                     "billing: cp_3 is cp_3 in com.google.play",
                                     "billing: sp_1 is sp_1 in com.google.play",
                                     "billing: init",
                                     "billing: supported by com.google.play",
                                     "billingSupportedEvent",
                                 }));
    // Every product the scene lists is one the manager knows how to pay.
    for (const InAppSku& product : ads->inAppSku) {
        LogCapture paid;
        ads->InappReward(product.sku);
        EXPECT_EQ(paid.texts(LogLevel::Error), std::vector<std::string>{}) << product.sku;
    }
    const int cash = PrefsManager::getTotalCash();

    log.clear();
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step(3);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Gameplay");
    EXPECT_EQ(AddsManager::Instance(), ads);
    EXPECT_EQ(InAppManager::Instance(), purchases);
    EXPECT_EQ(findObjectsOfType<AddsManager>().size(), 1u);
    EXPECT_EQ(findObjectsOfType<InAppManager>().size(), 1u);
    EXPECT_EQ(billingLines(log), std::vector<std::string>{}) << "billing is started once per run";

    // Still listening: a purchase made during gameplay is credited.
    purchases->PurchaseCall("cp_1");
    step();
    ASSERT_TRUE(store->answer(true));
    step();
    EXPECT_EQ(PrefsManager::getTotalCash(), cash + 2000);

    // Home: Main comes back with managers of its own, and the first ones stay in charge alone.
    ASSERT_TRUE(SceneManager::loadScene("Main"));
    step(3);
    EXPECT_EQ(AddsManager::Instance(), ads);
    EXPECT_EQ(InAppManager::Instance(), purchases);
    EXPECT_EQ(findObjectsOfType<InAppManager>().size(), 1u);
    purchases->PurchaseCall("cp_2"); // cp_1 is owned until an inventory consumes it
    step();
    ASSERT_TRUE(store->answer(true));
    step();
    EXPECT_EQ(PrefsManager::getTotalCash(), cash + 2000 + 5000) << "paid once, not once per manager";
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step(2);
    EXPECT_EQ(findObjectsOfType<AddsManager>().size(), 1u) << "the second Main's copy went with it";
}

} // namespace
} // namespace sh::testing
