// The tap-to-fill prompt: its two marks, the continuation, shielded runs and the one prompt
// object that lives through scene loads.
#include "game/monetisation/check_touch.h"
#include "runtime/scene/asset_paths.h"
#include "runtime/ui/ui_system.h"
#include "tests/monetisation/monetisation_world.h"

#include <fstream>

namespace sh::testing {
namespace {

// Shows the tap-to-fill prompt, taps it through the interface system and watches its bar, its two
// flags and the calls that reach the bridge. The first tap sets isAd and asks for an interstitial;
// enough taps in quick succession set isGet and send an event, and the continuation follows a
// second later. Time drains the bar, so where a test puts its steps matters as much as how often
// it taps. Showing the prompt again reuses the same object and resets its state.
class Prompt : public MonetisationWorld {
protected:
    void show() {
        CheckTouch::Show([this] { ++continued; });
        step(); // lay the overlay out, as a player would first see it
    }
    // A tap where a player would put a finger: the middle of the screen.
    void tap(int times = 1) {
        // No step runs between these taps, so nothing drains. A failed assertion leaves this
        // helper, not the calling test.
        for (int i = 0; i < times; ++i) ASSERT_TRUE(uiSystem()->tap("ChestTouch/TapArea"));
    }
    // Usable only after a showing has created the prompt; shown() tests the instance first for
    // that reason.
    CheckTouch& prompt() { return *CheckTouch::Instance; }
    bool shown() { return CheckTouch::Instance && prompt().gameObject().activeInHierarchy(); }
    int continued = 0;
};

TEST_F(Prompt, TheFirstTapAsksForTheInterstitial) {
    show();
    // Draining runs for two seconds on an empty bar, which would leave a negative value if it were
    // not held at zero.
    stepSeconds(2);
    EXPECT_EQ(prompt().slider->value(), 0.0f) << "the bar never drains below empty";
    EXPECT_TRUE(bridge->interstitials.empty());
    tap();
    EXPECT_FLOAT_EQ(prompt().slider->value(), 0.1f);
    EXPECT_TRUE(prompt().isAd);
    EXPECT_EQ(bridge->interstitials, std::vector<float>{1.0f});
    EXPECT_TRUE(bridge->adEvents.empty());
}

TEST_F(Prompt, SixQuickTapsFinishItAndEachMarkFiresOnce) {
    show();
    tap(6);
    EXPECT_TRUE(prompt().isGet);
    EXPECT_EQ(bridge->adEvents, std::vector<int>{0});
    EXPECT_EQ(continued, 0) << "the continuation waits a second";
    // Further taps during the wait must neither send another event nor start a second delay.
    tap(3);
    // The two waits straddle the one-second delay: at 0.9 the prompt is still up, at 1.1 it has
    // closed.
    stepSeconds(0.9);
    EXPECT_TRUE(shown());
    stepSeconds(0.2);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(shown());
    EXPECT_EQ(bridge->interstitials.size(), 1u);
    EXPECT_EQ(bridge->adEvents.size(), 1u);
}

TEST_F(Prompt, DrainingBetweenTapsAsksForMore) {
    show();
    for (int i = 0; i < 6; ++i) {
        tap();
        // Each step drains part of the last tap's gain, so six taps fall short here although six
        // without steps are enough.
        step();
    }
    EXPECT_FALSE(prompt().isGet);
    tap();
    EXPECT_TRUE(prompt().isGet);
}

TEST_F(Prompt, ShieldedItOnlyRunsTheContinuation) {
    bridge->shielded = true;
    show();
    tap(6);
    // Checked straight after the taps: a shielded run has no one-second wait.
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(bridge->interstitials.empty());
    EXPECT_TRUE(bridge->adEvents.empty());
}

TEST_F(Prompt, AShowingEndedEarlyLeavesNoFinishingCallBehind) {
    show();
    tap(6);
    int second = 0;
    // The second showing starts before the first one's delay has run out, so 1.5 seconds would be
    // ample for a leftover finish to fire.
    CheckTouch::Show([&] { ++second; });
    stepSeconds(1.5);
    EXPECT_EQ(continued + second, 0) << "the first showing's delayed finish was for the first showing";
    EXPECT_TRUE(shown());
    EXPECT_FALSE(prompt().isGet);
    EXPECT_EQ(prompt().slider->value(), 0.0f);
}

TEST_F(Prompt, AContinuationMayShowThePromptAgain) {
    bridge->shielded = true;
    CheckTouch::Show([this] {
        ++continued;
        CheckTouch::Show({});
    });
    step();
    tap(6);
    EXPECT_EQ(continued, 1);
    // Had the prompt hidden itself after running the continuation, it would have undone the
    // showing started inside it.
    EXPECT_TRUE(shown());
}

// Scene loads replace everything but survivors; the prompt must be one of them.
class PromptAcrossScenes : public Prompt {
protected:
    std::vector<std::string> buildList() const override { return {"Empty"}; }
    void SetUp() override {
        // The assets root is shared beyond this fixture, so the old value is kept for TearDown to
        // put back.
        previousRoot = assetsRoot();
        Prompt::SetUp();
        const auto root = dataDir / "assets";
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "resources/Template/UITemplate");
        std::ofstream(root / "scenes/Empty.json") << R"({"objects": [{"name": "Floor"}]})";
        // The temporary root replaces the real one completely, so the prompt's template has to be
        // copied in or the first showing could not load it.
        std::filesystem::copy_file(previousRoot / "resources/Template/UITemplate/ChestTouch.json",
                                   root / "resources/Template/UITemplate/ChestTouch.json");
        setAssetsRoot(root);
    }
    void TearDown() override {
        Prompt::TearDown();
        setAssetsRoot(previousRoot);
    }
    std::filesystem::path previousRoot;
};

TEST_F(PromptAcrossScenes, OnePromptServesTheWholeRun) {
    show();
    // Held as a reference across the load, so the test can tell a surviving prompt from a newly
    // built one.
    const Ref<CheckTouch> first = CheckTouch::Instance;
    tap(2);
    ASSERT_TRUE(SceneManager::loadScene("Empty"));
    step();
    ASSERT_TRUE(first) << "the prompt survives the load";
    show();
    EXPECT_EQ(CheckTouch::Instance, first);
    EXPECT_EQ(findObjectsOfType<CheckTouch>().size(), 1u);
    EXPECT_EQ(prompt().slider->value(), 0.0f);
    EXPECT_FALSE(prompt().isAd);
    tap();
    // One request came before the load and one after it, so the first-tap mark was reset along
    // with the bar.
    EXPECT_EQ(bridge->interstitials.size(), 2u) << "a new showing asks again";
}

} // namespace
} // namespace sh::testing
