// The weapon shop of the shipped menu scene, tapped through as a player would: the opening,
// choosing guns, buying with exactly enough cash or too little, and grenades.
#include "game/menus/weapon_selection.h"
#include "platform/settings.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/recording_device.h"
#include "tests/menus/main_menu_world.h"

namespace sh::testing {
namespace {

// Drives the weapon shop by tapping scene paths, then checks the stored preferences against the
// buttons, labels, popups and gun models on screen. openShop writes the returning player's
// preferences before the menu opens and then taps through to the shop, so the tests start from the
// same state apart from their cash. Purchases of guns go through a confirming popup, or a notice
// when the cash falls short, and the shop's canvas takes no input until that popup is answered.
// Tests that loop over cases install a fresh in-memory settings store before calling openShop
// again, because purchases and cash would otherwise carry over.
class WeaponShop : public MainMenuWorld {
protected:
    // A returning player with `cash`, who then opens the shop.
    void openShop(int cash) {
        PrefsManager::setFirstTimePlay("No");
        // Gun 1 has to be owned because the shop opens on it, and its play button is the way on to
        // the level map.
        PrefsManager::setGunStatus(1, "Unlocked");
        // Secondary gun 0 is the owned one that a locked secondary choice falls back to.
        PrefsManager::setSecondaryStatus(0, "Unlocked");
        PrefsManager::setTotalCash(cash);
        openMain();
        tap(play);
        ASSERT_TRUE(shown(shop));
    }
    // The found object is used without a null check, so the gun number must have a button in the
    // scene.
    static Image* buttonImage(int gun) { return object(gunButton(gun))->getComponent<Image>(); }
    // Popups sit under their own canvas, which is why their buttons can still be tapped while
    // canvasInteractable() is false.
    static bool popupShown(const char* name) { return shown(std::string("DialogCanvas/") + name); }
};

TEST_F(WeaponShop, OpensOnGunOneWhateverWasStoredAndShowsItsModel) {
    // Stored before the shop opens, so that the opening has a different choice to overwrite: 3
    // goes in and 1 comes out.
    PrefsManager::setSelectedGun(3);
    openShop(0);
    EXPECT_EQ(PrefsManager::getSelectedGun(), 1);
    WeaponSelection& selection = *WeaponSelection::instance;
    // Sprites are compared by recipe, and the tint is checked as well: red for the chosen gun,
    // plain white for the others.
    EXPECT_EQ(buttonImage(1)->sprite.recipe, selection.selected.recipe);
    EXPECT_EQ(buttonImage(1)->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(buttonImage(3)->sprite.recipe, selection.nonSelected.recipe);
    EXPECT_EQ(buttonImage(3)->color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(shown(entry(1)));
    EXPECT_FALSE(shown(entry(3)));
    // The model array is indexed by the gun number itself, with no shift by one.
    EXPECT_TRUE(selection.primaryGuns3D[1]->activeInHierarchy()) << "gun 1's model on show";
    EXPECT_FALSE(selection.primaryGuns3D[3]->activeInHierarchy());
    EXPECT_TRUE(shown(entry(1) + "/PlayButton"));
    EXPECT_FALSE(shown(entry(1) + "/BuyButton"));
    EXPECT_EQ(label("Canvas/GunSelection/ShopCash/Amount"), "0");
}

TEST_F(WeaponShop, ALockedGunIsSelectedButCannotBePlayed) {
    openShop(0);
    tap(gunButton(2));
    // The choice is stored at the tap, even though the gun is not owned.
    EXPECT_EQ(PrefsManager::getSelectedGun(), 2);
    EXPECT_FALSE(shown(entry(2) + "/PlayButton"));
    EXPECT_TRUE(shown(entry(2) + "/BuyButton"));
    EXPECT_TRUE(shown(entry(2) + "/PricePanel"));
    EXPECT_EQ(label(entry(2) + "/PricePanel/Price/Amount"), "4000");
    EXPECT_TRUE(WeaponSelection::instance->primaryGuns3D[2]->activeInHierarchy());
    // Choosing another gun must also hide the model of the previous one, or two would stand in the
    // same display.
    EXPECT_FALSE(WeaponSelection::instance->primaryGuns3D[1]->activeInHierarchy());
}

TEST_F(WeaponShop, ExactlyThePriceBuysAndOneLessShowsTheNotice) {
    const struct {
        int gun;
        int cash;
        bool buys;
    } cases[] = {{2, 4000, true}, {2, 3999, false}, {3, 8000, true}, {4, 15000, true}, {5, 24999, false}};
    // The cases sit on the boundary: 4000 buys gun 2 and leaves 0, while 3999 brings up the
    // notice. For gun 5 the table shows only that 24999 is too little.
    for (const auto& c : cases) {
        SCOPED_TRACE("gun " + std::to_string(c.gun) + " with " + std::to_string(c.cash));
        // The new store must be in place before openShop writes to it, or a gun bought in an
        // earlier case would still be owned.
        useSettingsStore(SettingsStore::openInMemory());
        openShop(c.cash);
        tap(gunButton(c.gun));
        tap(entry(c.gun) + "/BuyButton");
        EXPECT_FALSE(canvasInteractable());
        // Exactly one of the two popups may appear, so both are checked against the same flag.
        EXPECT_EQ(popupShown("PrimaryBuy"), c.buys);
        EXPECT_EQ(popupShown("NotEnoughCash"), !c.buys);
        if (c.buys) {
            tap("DialogCanvas/PrimaryBuy/Panel/YesButton");
            EXPECT_EQ(PrefsManager::getTotalCash(), 0);
            EXPECT_EQ(PrefsManager::getGunStatus(c.gun), "Unlocked");
            EXPECT_TRUE(shown(entry(c.gun) + "/PlayButton"));
            EXPECT_FALSE(shown(entry(c.gun) + "/BuyButton"));
            EXPECT_FALSE(shown(entry(c.gun) + "/PricePanel"));
            EXPECT_FALSE(popupShown("PrimaryBuy"));
        } else {
            tap("DialogCanvas/NotEnoughCash/Panel/NoButton");
            EXPECT_EQ(PrefsManager::getTotalCash(), c.cash) << "nothing spent";
            EXPECT_EQ(PrefsManager::getGunStatus(c.gun), "");
            EXPECT_FALSE(popupShown("NotEnoughCash"));
        }
        // Input has to come back on both paths, after a purchase and after a dismissed notice.
        EXPECT_TRUE(canvasInteractable());
    }
}

TEST_F(WeaponShop, ASecondaryGunBoughtLosesItsBuyButtonAndPriceOnly) {
    // The cash is exactly the price of secondary gun 1, so the balance must end at 0.
    openShop(1500);
    tap("Canvas/GunSelection/SecondaryTab");
    EXPECT_TRUE(shown("Canvas/GunSelection/SecondaryGuns"));
    EXPECT_FALSE(shown("Canvas/GunSelection/PrimaryGuns"));
    // The parent is checked because it hides the primary models together when the tab changes.
    EXPECT_FALSE(WeaponSelection::instance->primaryGuns3DParent->activeInHierarchy());
    tap(secondaryButton(1));
    EXPECT_EQ(PrefsManager::getSelectedSecondary(), 1);
    EXPECT_TRUE(WeaponSelection::instance->secondaryGuns3D[1]->activeInHierarchy()) << "the shovel on show";
    tap(secondaryEntry(1) + "/BuyButton");
    EXPECT_TRUE(popupShown("SecondaryBuy"));
    EXPECT_FALSE(popupShown("PrimaryBuy"));
    tap("DialogCanvas/SecondaryBuy/Panel/YesButton");
    EXPECT_EQ(PrefsManager::getTotalCash(), 0);
    EXPECT_EQ(PrefsManager::getSecondaryStatus(1), "Unlocked");
    // Primary and secondary guns both have a number 1, so this guards against one status being
    // written over the other.
    EXPECT_EQ(PrefsManager::getGunStatus(1), "Unlocked") << "the primary guns are untouched";
    EXPECT_FALSE(shown(secondaryEntry(1) + "/BuyButton"));
    EXPECT_FALSE(shown(secondaryEntry(1) + "/PricePanel"));
    EXPECT_TRUE(canvasInteractable());
}

TEST_F(WeaponShop, ALockedSecondaryGunIsPutBackBeforeTheLevelMap) {
    openShop(0);
    tap("Canvas/GunSelection/SecondaryTab");
    tap(secondaryButton(1));
    EXPECT_EQ(PrefsManager::getSelectedSecondary(), 1);
    // The play button belongs to a primary gun's entry, so the tab has to change back while the
    // locked secondary is still selected.
    tap("Canvas/GunSelection/PrimaryTab");
    tap(entry(1) + "/PlayButton");
    EXPECT_TRUE(shown("Canvas/LevelSelection"));
    EXPECT_FALSE(shown(shop));
    EXPECT_FALSE(WeaponSelection::instance->primaryGuns3DParent->activeInHierarchy());
    EXPECT_EQ(label("Canvas/TopBar/Title"), "关卡选择");
    // Leaving for the map replaces the locked choice 1 with the owned 0, while the primary choice
    // stays as it was.
    EXPECT_EQ(PrefsManager::getSelectedSecondary(), 0);
    EXPECT_EQ(PrefsManager::getSelectedGun(), 1);
}

TEST_F(WeaponShop, GrenadesAreBoughtOneAtATime) {
    openShop(650);
    // Passing the negated stock is meant to cancel whatever the player holds, which fits a setter
    // that adds to the stored amount; the counts of 1 and 2 below need a start at zero.
    PrefsManager::setGrenadesAmount(-PrefsManager::getGrenadesAmount());
    tap("Canvas/GunSelection/GrenadesTab");
    EXPECT_TRUE(shown("Canvas/GunSelection/Grenades"));
    tap("Canvas/GunSelection/Grenades/Card/BuyButton");
    EXPECT_EQ(label("Canvas/GunSelection/Grenades/Card/Count"), "1");
    tap("Canvas/GunSelection/Grenades/Card/BuyButton");
    EXPECT_EQ(PrefsManager::getGrenadesAmount(), 2);
    // Two grenades take 600 of the 650, so the 50 left cannot pay for a third. No confirming popup
    // is involved.
    EXPECT_EQ(PrefsManager::getTotalCash(), 50);
    EXPECT_EQ(label("Canvas/GunSelection/Grenades/Card/Count"), "2");
    EXPECT_FALSE(popupShown("NotEnoughCash"));

    tap("Canvas/GunSelection/Grenades/Card/BuyButton");
    EXPECT_TRUE(popupShown("NotEnoughCash"));
    EXPECT_EQ(PrefsManager::getGrenadesAmount(), 2);
    EXPECT_EQ(PrefsManager::getTotalCash(), 50);
}

TEST_F(WeaponShop, TheNoticeLeadsToTheStoreAndLeavesTheShopUsable) {
    openShop(100);
    tap(gunButton(5));
    tap(entry(5) + "/BuyButton");
    tap("DialogCanvas/NotEnoughCash/Panel/YesButton");
    EXPECT_FALSE(popupShown("NotEnoughCash"));
    EXPECT_TRUE(popupShown("Store"));
    // The store popup is open here, yet the shop already takes input again, unlike while the
    // notice was up.
    EXPECT_TRUE(canvasInteractable());
    EXPECT_TRUE(shown(shop));
}

TEST_F(WeaponShop, ShopButtonsClickOnlyWhileTheSoundsSettingIsOn) {
    for (const char* setting : {"True", "False"}) {
        SCOPED_TRACE(setting);
        useSettingsStore(SettingsStore::openInMemory());
        // The setting goes into the store installed just above; written before the swap, it would
        // be lost with the old store.
        Settings::setString("Sounds", setting);
        auto& audio = world->module<AudioSystem>();
        audio.useBackend(AudioBackend::Recording);
        openShop(0);
        // Opening the shop may play sounds of its own, so counting starts from the number of plays
        // recorded so far.
        const std::size_t before = audio.recording()->plays().size();
        tap("Canvas/GunSelection/GrenadesTab");
        int clicks = 0;
        // Plays from other sources are passed over, leaving one click for the tab tap when the
        // setting is on and none when it is off.
        for (std::size_t i = before; i < audio.recording()->plays().size(); ++i)
            clicks += audio.recording()->plays()[i].source == "GunSelection" ? 1 : 0;
        EXPECT_EQ(clicks, std::string(setting) == "True" ? 1 : 0);
    }
}

} // namespace
} // namespace sh::testing
