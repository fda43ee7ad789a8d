// The shipped player in the gameplay scene, played from the keyboard and mouse as a desktop
// player would: walking, switching between the two carried guns, shooting and reloading,
// throwing a grenade, the scope while a scoped gun aims, and the wounds on the HUD.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "game/weaponkit/firearm.h"
#include "game/weaponkit/playercontroller.h"
#include "game/weaponkit/weapon_selector.h"
#include "kit/player/player_aim.h"
#include "platform/input.h"
#include "platform/media/render.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "runtime/device/device_state.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "tests/support/gameplay_world.h"

#include <set>

namespace sh::testing {
namespace {

class PlayerRig : public GameplayWorld {
protected:
    // Loads the level and gets past its greeting and item list, as a player clicking would.
    void play(int gun = 1, int secondary = 0) {
        PrefsManager::setSelectedGun(gun);
        PrefsManager::setSelectedSecondary(secondary);
        keys = enterLevel();
        ASSERT_NE(keys, nullptr);
        player = GameObject::findWithTag("Player");
        ASSERT_NE(player, nullptr);
        selector = player->getComponent<WeaponSelector>();
        walker = player->getComponent<playercontroller>();
        ASSERT_TRUE(selector && walker);
        clickIntoView(*keys); // that click only takes the cursor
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

TEST_F(PlayerRig, TheSwitchKeyAlwaysChangesTheGunInHandAndTheReadOut) {
    // With the rifle idle, and in the middle of loading its rounds back one by one.
    for (const bool reloading : {false, true}) {
        SCOPED_TRACE(reloading ? "while the rifle reloads" : "with the rifle idle");
        play(1, 0);
        Text* hudAmmo = UIController::instence->ammoText.get();
        ASSERT_NE(hudAmmo, nullptr);
        if (reloading) {
            keys->setMouseButton(0, true);
            step();
            keys->setMouseButton(0, false);
            stepSeconds(1.5);
            tap(KeyCode::R);
            stepSeconds(0.3);
            ASSERT_TRUE(gun()->isreloading);
        }
        const std::string before = hudAmmo->text;
        tap(KeyCode::E);
        stepSeconds(3);
        EXPECT_EQ(selector->currentWeapon, 6);
        EXPECT_TRUE(selector->weapons[6]->activeSelf());
        EXPECT_FALSE(selector->weapons[1]->activeSelf());
        EXPECT_EQ(hudAmmo->text, "16/96") << "was " << before;
        SceneManager::loadScene("Main");
        step();
    }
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

TEST_F(PlayerRig, AHeldGrenadeControlThrowsEveryGrenadeItCountsOff) {
    // The touch layout's grenade button, bottom right on a 1280 x 720 screen.
    constexpr Vector2 grenadeButton{1170, 290};
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "the grenade button held" : "G held");
        PrefsManager::setGrenadesAmount(5 - PrefsManager::getGrenadesAmount());
        declareTouchScreen(touch); // the touch layout shows only on a touch screen
        play();
        ASSERT_EQ(selector->grenade, 5);
        if (touch)
            keys->touch(0, TouchPhase::Began, grenadeButton);
        else
            keys->setKey(KeyCode::G, true);
        // Grenades go off a while after they leave the hand; count each one as it appears.
        std::set<GameObject*> live;
        int thrown = 0;
        for (int i = 0; i < 200; ++i) {
            step();
            std::set<GameObject*> now;
            for (GameObject* g : GameObject::findGameObjectsWithTag("grenade")) {
                now.insert(g);
                if (!live.count(g)) ++thrown;
            }
            live = std::move(now);
        }
        if (touch)
            keys->touch(0, TouchPhase::Ended, grenadeButton);
        else
            keys->setKey(KeyCode::G, false);
        step(2);
        EXPECT_GE(thrown, 3) << "about one a second, as long as it is held";
        EXPECT_EQ(5 - selector->grenade, thrown) << "every grenade counted off left the hand";
        if (!touch) {
            EXPECT_EQ(PrefsManager::getGrenadesAmount(), selector->grenade) << "and left the store";
        }
        SceneManager::loadScene("Main");
        step();
    }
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
    LogCapture log;
    player->sendMessageUpwards("Damage", 2000.0f, false);
    player->sendMessageUpwards("Damage", 2000.0f, false);
    step(3);
    EXPECT_EQ(log.texts(LogLevel::Error), std::vector<std::string>{}) << "the fall plays as authored";
    EXPECT_TRUE(LevelsController::isGameOver);
    EXPECT_EQ(GameObject::findWithTag("Player"), nullptr);
    ASSERT_NE(Camera::main(), nullptr) << "the dead player's view takes over";
    EXPECT_EQ(Camera::main()->gameObject().parent()->name(), "DeadPlayer");
}

// Where a world point shows on a 1280 x 720 screen through a camera's view and projection
// (y down, as the crosshair's place is measured).
Vector2 onScreen(const Matrix4& view, const Matrix4& projection, const Vector3& point) {
    const glm::vec4 clip = projection * view * glm::vec4(point, 1);
    const Vector2 ndc = Vector2(clip.x, clip.y) / clip.w;
    return {(ndc.x + 1) * 0.5f * 1280, (1 - ndc.y) * 0.5f * 720};
}

TEST_F(PlayerRig, AShotLandsOnTheCrosshairAsThePlayerSawItAtThePress) {
    // A rifle and the belt-fed gun, each fired once by a still player at a blank wall.
    for (const int gun : {1, 4}) {
        SCOPED_TRACE(gun);
        play(gun);
        Camera* eye = Camera::main();
        ASSERT_NE(eye, nullptr);
        const Transform& view = eye->transform();
        GameObject* wall = GameObject::create("Wall");
        wall->transform().setPosition(view.position() + view.forward() * 3.0f);
        wall->transform().setRotation(view.rotation());
        wall->addComponent<BoxCollider>()->setSize({6, 4, 0.1f});
        step();
        const Matrix4 seen = eye->worldToCameraMatrix(), lens = eye->projectionMatrix();
        const int before = this->gun()->currentammo;
        keys->setMouseButton(0, true);
        step();
        keys->setMouseButton(0, false);
        step();
        EXPECT_EQ(this->gun()->currentammo, before - 1);
        ASSERT_EQ(wall->transform().childCount(), 1) << "one bullet mark on the wall";
        // A cup three metres off is about 22 pixels across on this screen.
        const Vector2 hole = onScreen(seen, lens, wall->transform().child(0)->position());
        EXPECT_NEAR(hole.x, 640, 5);
        EXPECT_NEAR(hole.y, 360, 5);
        SceneManager::loadScene("Main");
        step();
    }
}

} // namespace
} // namespace sh::testing
