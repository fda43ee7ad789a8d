// The shipped player in the gameplay scene, played from the keyboard and mouse as a desktop
// player would: walking, switching between the two carried guns, shooting and reloading,
// throwing a grenade, the scope while a scoped gun aims, and the wounds on the HUD.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "game/weaponkit/firearm.h"
#include "game/weaponkit/playercontroller.h"
#include "kit/player/player_aim.h"
#include "platform/input.h"
#include "platform/media/render.h"
#include "platform/ui.h"
#include "platform/weaponkit/weapon_selector.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "runtime/settings/settings_store.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

class PlayerRig : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        useSettingsStore(SettingsStore::openInMemory());
    }
    void TearDown() override {
        TestWorld::TearDown();
        useSettingsStore(nullptr);
    }
    // Loads the level and gets past its greeting and item list, as a player clicking would.
    void play(int gun = 1, int secondary = 0) {
        PrefsManager::setSelectedGun(gun);
        PrefsManager::setSelectedSecondary(secondary);
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        step();
        keys = world->module<InputSystem>().scripted();
        ASSERT_NE(keys, nullptr);
        UIController* ui = UIController::instence.get();
        ASSERT_NE(ui, nullptr);
        ui->OnCLickLevelStart();
        step();
        ui->ItemsDialogueClose(ui->ItemsList.get());
        step();
        player = GameObject::findWithTag("Player");
        ASSERT_NE(player, nullptr);
        selector = player->getComponent<WeaponSelector>();
        walker = player->getComponent<playercontroller>();
        ASSERT_TRUE(selector && walker);
        stepSeconds(1); // the first gun's draw
        // A desktop player first clicks into the view to hold the cursor; that click is no shot.
        keys->setMousePosition({640, 300});
        keys->setMouseButton(0, true);
        step();
        keys->setMouseButton(0, false);
        step();
        ASSERT_TRUE(Input::cursorLocked());
    }
    void tap(KeyCode key) {
        keys->setKey(key, true);
        step();
        keys->setKey(key, false);
        step();
    }
    Firearm* gun() const { return selector->weaponInHand()->getComponent<Firearm>(); }

    ScriptedInput* keys = nullptr;
    GameObject* player = nullptr;
    WeaponSelector* selector = nullptr;
    playercontroller* walker = nullptr;
};

TEST_F(PlayerRig, WalksSwitchesBetweenTheCarriedGunsShootsAndReloads) {
    play(1, 0);
    EXPECT_EQ(selector->currentWeapon, 1);
    const Vector3 start = player->transform().position();
    keys->setKey(KeyCode::W, true);
    stepSeconds(0.5);
    keys->setKey(KeyCode::W, false);
    EXPECT_GT(player->transform().position().z - start.z, 1.0f) << "half a second at walking speed";

    keys->setMouseButton(0, true);
    step();
    keys->setMouseButton(0, false);
    stepSeconds(1.5); // the shot and the bolt
    EXPECT_EQ(gun()->currentammo, 4);
    tap(KeyCode::R);
    stepSeconds(4);
    EXPECT_EQ(gun()->currentammo, 5) << "one round loaded back";
    EXPECT_EQ(selector->reserve(), 59);

    // The switch key goes between the stored primary and the stored secondary (slot 0 + 6).
    tap(KeyCode::E);
    stepSeconds(1.5);
    EXPECT_EQ(selector->currentWeapon, 6);
    EXPECT_TRUE(selector->weapons[6]->activeSelf());
    EXPECT_FALSE(selector->weapons[1]->activeSelf());
    tap(KeyCode::Q);
    stepSeconds(1.5);
    EXPECT_EQ(selector->currentWeapon, 1);
}

TEST_F(PlayerRig, AGrenadeFromTheKeyboardLeavesTheHandAndTheStore) {
    play();
    const int stored = PrefsManager::getGrenadesAmount();
    ASSERT_GT(stored, 0);
    EXPECT_EQ(selector->grenade, stored);
    tap(KeyCode::G);
    stepSeconds(1.5);
    EXPECT_EQ(selector->grenade, stored - 1);
    EXPECT_EQ(PrefsManager::getGrenadesAmount(), stored - 1);
    EXPECT_FALSE(GameObject::findGameObjectsWithTag("grenade").empty());
}

TEST_F(PlayerRig, TheScopeShowsOnlyWhileAScopedGunAims) {
    struct Case {
        int gun;
        bool scope;
    };
    for (const Case c : {Case{2, true}, Case{1, false}}) {
        SCOPED_TRACE(c.gun);
        play(c.gun);
        auto* aim = player->getComponent<PlayerAim>();
        ASSERT_NE(aim, nullptr);
        GameObject& scope = selector->zoomScope->gameObject();
        EXPECT_FALSE(scope.activeSelf());
        keys->setMouseButton(1, true);
        stepSeconds(1);
        EXPECT_TRUE(aim->aiming());
        EXPECT_EQ(scope.activeSelf(), c.scope);
        keys->setMouseButton(1, false);
        stepSeconds(1);
        EXPECT_FALSE(scope.activeSelf());
        SceneManager::loadScene("Main");
        step();
    }
}

TEST_F(PlayerRig, WoundsShowOnTheReadOutAndInTheRed) {
    play();
    auto* pain = walker->painflashtexture.get();
    ASSERT_TRUE(pain && walker->healthtext);
    stepSeconds(1);
    EXPECT_EQ(walker->healthtext->text, "100");
    player->sendMessageUpwards("Damage", 500.0f, false); // as an enemy's shot arrives
    step();
    EXPECT_NE(walker->healthtext->text, "100");
    stepSeconds(0.3);
    EXPECT_GT(pain->color.a, 0.05f);
}

TEST_F(PlayerRig, DeathEndsTheLevelOnceAndLeavesTheFallenView) {
    play();
    player->sendMessageUpwards("Damage", 2000.0f, false);
    player->sendMessageUpwards("Damage", 2000.0f, false);
    step(3);
    EXPECT_TRUE(LevelsController::isGameOver);
    EXPECT_EQ(GameObject::findWithTag("Player"), nullptr);
    ASSERT_NE(Camera::main(), nullptr) << "the dead player's view takes over";
    EXPECT_EQ(Camera::main()->gameObject().parent()->name(), "DeadPlayer");
}

} // namespace
} // namespace sh::testing
