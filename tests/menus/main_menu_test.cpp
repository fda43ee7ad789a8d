// The main menu of the shipped scene: a new player's first-run progress, the panels it moves
// between, and its dialogs.
#include "platform/application.h"
#include "platform/settings.h"
#include "tests/menus/main_menu_world.h"

namespace sh::testing {
namespace {

class MainMenu : public MainMenuWorld {};

TEST_F(MainMenu, AFirstRunSetsUpTheNewPlayerAndASecondStartChangesNothing) {
    LogCapture log;
    openMain();
    EXPECT_EQ(errors(log), std::vector<std::string>{});
    const auto check = [] {
        EXPECT_EQ(PrefsManager::getTotalCash(), 5000);
        EXPECT_EQ(PrefsManager::getGunStatus(1), "Unlocked");
        EXPECT_EQ(PrefsManager::getSecondaryStatus(0), "Unlocked");
        EXPECT_EQ(PrefsManager::getCurrentLevelStatus(0), "Unlocked");
        EXPECT_EQ(PrefsManager::getCurrentLevel(), 0);
        EXPECT_EQ(PrefsManager::getSelectedGun(), 1);
        EXPECT_EQ(PrefsManager::getSelectedSecondary(), 0);
        EXPECT_EQ(PrefsManager::getFirstTimePlay(), "No");
    };
    check();
    EXPECT_EQ(label("Canvas/TopBar/Cash/Amount"), "5000");
    EXPECT_TRUE(shown("Canvas/MainMenu"));
    EXPECT_FALSE(shown("Canvas/GunSelection"));
    EXPECT_FALSE(shown("Canvas/LevelSelection"));
    EXPECT_EQ(bridge->banners, 1);

    openMain();
    check();
}

TEST_F(MainMenu, AnyFlagButNoRepeatsTheSetUp) {
    const struct {
        const char* flag;
        int cash;
    } cases[] = {{"No", 700}, {"Yes", 5700}, {"no", 5700}, {"", 5700}};
    for (const auto& c : cases) {
        useSettingsStore(SettingsStore::openInMemory());
        PrefsManager::setTotalCash(700);
        PrefsManager::setFirstTimePlay(c.flag);
        openMain();
        EXPECT_EQ(PrefsManager::getTotalCash(), c.cash) << '"' << c.flag << '"';
        EXPECT_EQ(PrefsManager::getFirstTimePlay(), "No");
    }
}

TEST_F(MainMenu, ShieldedRequestsNoAdvertsButThePagesStillOpen) {
    bridge->shielded = true;
    openMain();
    tap(play);
    EXPECT_TRUE(shown(shop));
    EXPECT_EQ(label("Canvas/TopBar/Title"), "选择枪支");
    EXPECT_EQ(bridge->banners, 0);
    EXPECT_TRUE(bridge->interstitials.empty());

    bridge->shielded = false;
    tap("Canvas/GunSelection/BackButton");
    tap(play);
    EXPECT_EQ(bridge->interstitials, std::vector<float>{1.0f});
}

TEST_F(MainMenu, TheQuitDialogHoldsTheMenuUntilNoAndYesQuits) {
    openMain();
    tap("Canvas/MainMenu/Buttons/ExitButton");
    EXPECT_TRUE(shown("DialogCanvas/QuitDialog"));
    EXPECT_FALSE(canvasInteractable());
    EXPECT_FALSE(uiSystem()->tap(play) && shown(shop)) << "the menu takes no input behind the dialog";
    EXPECT_FALSE(shown(shop));
    EXPECT_NE(label("DialogCanvas/QuitDialog/Panel/Message"), "") << "one of its lines";
    int promos = 0;
    for (const auto& entry : object("DialogCanvas/QuitDialog/Panel/Promos")->children()) promos += entry->activeSelf();
    EXPECT_EQ(promos, 1) << "one promotion at a time";

    tap("DialogCanvas/QuitDialog/Panel/NoButton");
    EXPECT_FALSE(shown("DialogCanvas/QuitDialog"));
    EXPECT_TRUE(canvasInteractable());
    EXPECT_FALSE(Application::quitRequested());

    tap("Canvas/MainMenu/Buttons/ExitButton");
    tap("DialogCanvas/QuitDialog/Panel/YesButton");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenu, EachMenuButtonOpensItsDialogAndItsCloseButtonShutsIt) {
    const struct {
        const char* button;
        const char* dialog;
        const char* close;
    } cases[] = {
        {"Canvas/TopBar/StoreButton", "DialogCanvas/Store", "DialogCanvas/Store/Panel/CloseButton"},
        {"Canvas/MainMenu/Buttons/FreeCashButton", "DialogCanvas/FreeCash",
         "DialogCanvas/FreeCash/Panel/Offer/NoButton"},
        {"Canvas/MainMenu/Buttons/RateButton", "DialogCanvas/RateUsDialog", "DialogCanvas/RateUsDialog/Panel/NoButton"},
        {"Canvas/MainMenu/PrivacyButton", "DialogCanvas/PrivacyPanel", "DialogCanvas/PrivacyPanel/Panel/NoButton"},
        {"Canvas/MainMenu/FacebookButton", "DialogCanvas/FacebookPanel", "DialogCanvas/FacebookPanel/Panel/NoButton"},
    };
    LogCapture log;
    openMain();
    for (const auto& c : cases) {
        tap(c.button);
        EXPECT_TRUE(shown(c.dialog)) << c.button;
        tap(c.close);
        EXPECT_FALSE(shown(c.dialog)) << c.close;
    }
    EXPECT_EQ(errors(log), std::vector<std::string>{}) << "every dialog's bindings resolve";
}

TEST_F(MainMenu, TheFreeCashVideoIsNeverAvailableAndPaysNothing) {
    openMain();
    tap("Canvas/MainMenu/Buttons/FreeCashButton");
    EXPECT_TRUE(shown("DialogCanvas/FreeCash/Panel/Offer"));
    tap("DialogCanvas/FreeCash/Panel/Offer/YesButton");
    EXPECT_TRUE(shown("DialogCanvas/FreeCash/Panel/NotAvailable"));
    EXPECT_FALSE(shown("DialogCanvas/FreeCash/Panel/Offer"));
    EXPECT_FALSE(shown("DialogCanvas/FreeCash/Panel/Reward"));
    EXPECT_EQ(PrefsManager::getTotalCash(), 5000);
    tap("DialogCanvas/FreeCash/Panel/NotAvailable/OkButton");
    EXPECT_FALSE(shown("DialogCanvas/FreeCash"));

    tap("Canvas/MainMenu/Buttons/FreeCashButton");
    EXPECT_TRUE(shown("DialogCanvas/FreeCash/Panel/Offer")) << "the offer again on every opening";
}

TEST_F(MainMenu, ABundleInTheStoreStartsItsPurchaseAndClosesTheStore) {
    openMain();
    tap("Canvas/TopBar/StoreButton");
    tap("DialogCanvas/Store/Panel/Bundle2");
    EXPECT_FALSE(shown("DialogCanvas/Store"));
    EXPECT_EQ(bridge->adEvents, std::vector<int>{1});
    bridge->reportDone(1);
    EXPECT_EQ(PrefsManager::getTotalCash(), 5000 + 5000);
}

TEST_F(MainMenu, TheSoundSwitchIsOnForANewPlayerAndTurnsEverythingOff) {
    openMain();
    EXPECT_EQ(Settings::getString("Sounds"), "True");
    EXPECT_EQ(label("Canvas/MainMenu/SoundButton/Label"), "声音:开");
    tap("Canvas/MainMenu/SoundButton");
    EXPECT_EQ(Settings::getString("Sounds"), "False");
    EXPECT_EQ(heard(AudioGroup::Effects), 0.0f);
    EXPECT_EQ(heard(AudioGroup::Music), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f) << "the mix silences; the listener keeps its own volume";
    EXPECT_EQ(label("Canvas/MainMenu/SoundButton/Label"), "声音:关");
    openMain();
    EXPECT_EQ(Settings::getString("Sounds"), "False") << "the player's choice stays";
    tap("Canvas/MainMenu/SoundButton");
    EXPECT_EQ(heard(AudioGroup::Effects), 1.0f);
    EXPECT_EQ(heard(AudioGroup::Music), 1.0f);
}

TEST_F(MainMenu, TheSoundSwitchShowsTheSettingWhoeverWritesIt) {
    openMain();
    const std::pair<std::string, const char*> cases[] = {
        {"False", "声音:关"}, {"True", "声音:开"}, {"yes", "声音:开"}, {"", "声音:开"}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        Settings::setString("Sounds", stored);
        step();
        EXPECT_EQ(label("Canvas/MainMenu/SoundButton/Label"), shown);
        EXPECT_EQ(heard(AudioGroup::Effects), stored == "False" ? 0.0f : 1.0f) << "the label says what is heard";
    }
}

} // namespace
} // namespace sh::testing
