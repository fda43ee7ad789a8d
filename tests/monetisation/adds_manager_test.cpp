// The advertising manager: its lookup, the prompt at game over, rewarded adverts that are
// never available, cash bundles through the publisher and analytics name checks.
#include "game/monetisation/adds_manager.h"
#include "game/monetisation/check_touch.h"
#include "game/progress/prefs_manager.h"
#include "runtime/core/log_setup.h"
#include "tests/monetisation/monetisation_world.h"

namespace sh::testing {
namespace {

// Calls the advertising manager directly and checks its effects on the recording bridge, the
// player's cash, the log and the game-over prompt. makeManager gives a test its manager, and
// destroyed objects need a step before a new lookup. The bridge stands between the manager and the
// publisher: its shielded flag suppresses the prompt, and a purchase pays once the bridge reports
// it done. Log checks compare whole lists, so an extra line fails them as surely as a missing one.
class Ads : public MonetisationWorld {
protected:
    AddsManager* makeManager() { return GameObject::create("AddsManager")->addComponent<AddsManager>(); }
};

TEST_F(Ads, InstanceFindsCachesAndForgetsAGoneManager) {
    // Finding nothing must not be remembered as the answer, or the manager made next would never
    // be found.
    EXPECT_EQ(AddsManager::Instance(), nullptr);
    AddsManager* made = makeManager();
    EXPECT_EQ(AddsManager::Instance(), made) << "searched again after finding nothing";
    GameObject::create("Second")->addComponent<AddsManager>();
    EXPECT_EQ(AddsManager::Instance(), made) << "the first one found is kept";
    Object::destroy(&made->gameObject());
    // The step lets the destruction take effect, so that the next lookup drops the remembered
    // manager and finds the second one.
    step();
    AddsManager* now = AddsManager::Instance();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, made);
}

TEST_F(Ads, GameOverShowsThePromptOnlyWhenNotShielded) {
    AddsManager* ads = makeManager();
    bridge->shielded = true;
    ads->GameOver();
    // A shielded run may leave no prompt object at all or a hidden one; both count as not shown.
    EXPECT_FALSE(CheckTouch::Instance && CheckTouch::Instance->gameObject().activeSelf());
    bridge->shielded = false;
    // The prompt is expected at level completion too, so this call stands in for a second game
    // over.
    ads->GameComplete();
    ASSERT_TRUE(CheckTouch::Instance);
    EXPECT_TRUE(CheckTouch::Instance->gameObject().activeSelf());
    for (int i = 0; i < 6; ++i) CheckTouch::Instance->TouchCheck();
    // Six quick touches fill the prompt, which closes a second later; 1.1 seconds puts the check
    // just past that delay.
    stepSeconds(1.1);
    EXPECT_FALSE(CheckTouch::Instance->gameObject().activeSelf()) << "an empty continuation only hides it";
}

TEST_F(Ads, RewardedAdvertsAreNeverAvailable) {
    AddsManager* ads = makeManager();
    // Capturing starts after the manager is made, so lines logged during its creation stay out of
    // the exact comparison.
    LogCapture log;
    EXPECT_FALSE(ads->ShowRewardedAd("cash", 250));
    ads->ShowAdmobRewardBasedVideo();
    EXPECT_EQ(log.texts(LogLevel::Info),
              (std::vector<std::string>{"reelcast rewarded not available", "Reward based video ad is not ready yet"}));
    EXPECT_EQ(PrefsManager::getTotalCash(), 0);
}

TEST_F(Ads, EventNamesAreCheckedForBlanksAndLength) {
    AddsManager* ads = makeManager();
    // The name is appended straight to these texts, so they must match to the last character,
    // including the trailing space.
    const std::string blank = "There is space in information string remove it/n ";
    const std::string tooLong = "Length of information string is heigh short it down to 29 characters./n ";
    // The prefix has 15 characters and the filler 15 more, so this name of 30 breaks both rules at
    // once and shows that the blank is reported first.
    const std::string n29(29, 'a'), n30(30, 'a'), spaced30 = "level complete " + std::string(15, 'x');
    const struct {
        std::string name;
        std::vector<std::string> errors;
    } table[] = {
        {n29, {}},
        {n30, {tooLong + n30}},
        {"level up", {blank + "level up"}},
        {spaced30, {blank + spaced30, tooLong + spaced30}},
        {std::string(29, 'a').replace(0, 3, "关"), {}}, // characters, not bytes
    };
    for (const auto& row : table) {
        // A fresh capture for each row keeps the errors of earlier names out of the comparison.
        LogCapture log;
        ads->LogEvent(row.name);
        EXPECT_EQ(log.texts(LogLevel::Error), row.errors) << row.name;
    }
}

TEST_F(Ads, BundlesPayTheirCash) {
    AddsManager* ads = makeManager();
    const std::pair<const char*, int> table[] = {{"cp_1", 2000}, {"cp_2", 5000}, {"cp_3", 15000}, {"sp_1", 100000}};
    for (auto [sku, cash] : table) {
        // Cash builds up over the rows, from 2000 to 7000 to 22000 to 122000, so each bundle is
        // measured by its difference.
        const int before = PrefsManager::getTotalCash();
        ads->InappReward(sku);
        EXPECT_EQ(PrefsManager::getTotalCash() - before, cash) << sku;
    }
    LogCapture log;
    const int before = PrefsManager::getTotalCash();
    // The name lacks the underscore of cp_1; an unknown bundle must leave the cash alone and log
    // one error.
    ads->InappReward("cp1");
    EXPECT_EQ(PrefsManager::getTotalCash(), before);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{"InApp Error : Reward not assign for cp1"});
}

TEST_F(Ads, TheLastBundleRequestedIsTheOneGranted) {
    AddsManager* ads = makeManager();
    ads->InappPurchase("cp_1");
    ads->InappPurchase("cp_3");
    // Both requests reach the bridge under the number 1, so the event cannot tell which bundle was
    // meant and the manager has to remember it.
    EXPECT_EQ(bridge->adEvents, (std::vector<int>{1, 1}));
    EXPECT_EQ(PrefsManager::getTotalCash(), 0) << "nothing before the flow is reported done";
    bridge->reportDone(1);
    // Only the later request is paid: 15000 for cp_3, not 17000 for the two together.
    EXPECT_EQ(PrefsManager::getTotalCash(), 15000);
}

TEST_F(Ads, TheRewardLineWritesTheAmountAsAShortNumber) {
    AddsManager* ads = makeManager();
    AdObject sender;
    LogCapture log;
    Reward reward;
    reward.type = "cash";
    // A whole amount must print without decimals and a fraction without padding, so 250.0 gives
    // 250 and 2.5 stays 2.5.
    for (double amount : {250.0, 2.5}) {
        reward.amount = amount;
        ads->HandleRewardBasedVideoRewarded(sender, reward);
    }
    EXPECT_EQ(log.texts(LogLevel::Info),
              (std::vector<std::string>{"HandleRewardBasedVideoRewarded event received for 250 cash",
                                        "HandleRewardBasedVideoRewarded event received for 2.5 cash"}));
}

} // namespace
} // namespace sh::testing
