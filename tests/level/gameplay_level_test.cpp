// The shipped gameplay scene, played headless: a level's two waves are cleared, once
// through the calls the kit's hit handler makes (a prop's break, "Damage" on an enemy), and once
// by the bot playing through the player's own input, and the level completes.
#include "game/level/levels_controller.h"
#include "game/level/props/corridor_lamp.h"
#include "game/level/props/desk_lamp.h"
#include "game/level/props/destruction.h"
#include "game/level/props/metal_barrel.h"
#include "game/level/ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "game/weaponkit/weapon_selector.h"
#include "kit/autoplay/auto_player.h"
#include "kit/characters/character_body.h"
#include "platform/application.h"
#include "platform/ui.h"
#include "runtime/core/application_state.h"
#include "tests/support/progress_world.h"

namespace sh::testing {
namespace {

class GameplayLevel : public ProgressWorld {
protected:
    void TearDown() override {
        ProgressWorld::TearDown();
        clearQuitRequest();
    }

    // What the kit's hit handler does for a shot on a breakable: the first prop component in
    // its order of preference takes the hit.
    static bool crush(GameObject& target) {
        if (auto* p = target.getComponent<destruction>()) return p->Crushing(), true;
        if (auto* p = target.getComponent<MetalBarrel>()) return p->Crushing(), true;
        if (auto* p = target.getComponent<CorridorLamp>()) return p->Crushing(), true;
        if (auto* p = target.getComponent<DeskLamp>()) return p->Crushing(), true;
        return false;
    }
    // Breaks every prop under a wave's root and shoots down its enemies (the friendlies are
    // spared); returns how many targets fell.
    static int clearWave(GameObject& wave) {
        int fallen = 0;
        for (int i = 0; i < wave.transform().childCount(); ++i) {
            GameObject& o = wave.transform().child(i)->gameObject();
            if (crush(o)) {
                ++fallen;
            } else if (auto* body = o.getComponent<CharacterBody>(); body && !body->friendly) {
                o.sendMessageUpwards("Damage", 1000.0f, false);
                fallen += body->isDead() ? 1 : 0;
            }
        }
        return fallen;
    }
    static int enemiesIn(GameObject& wave) {
        int n = 0;
        for (CharacterBody* b : wave.getComponentsInChildren<CharacterBody>()) n += b->friendly ? 0 : 1;
        return n;
    }
    static int totalCount(const UIController& ui) {
        int n = 0;
        for (const itemInfo& row : ui.items()) n += row.itemCount;
        return n;
    }
};

TEST_F(GameplayLevel, TwoWavesOfPropsAreBrokenAndTheLevelCompletes) {
    // The flat's fourth level: props in both waves, two enemies in the second.
    constexpr int played = 3;
    PrefsManager::setCurrentLevel(played);
    LogCapture log;
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step(3);
    ASSERT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
    LevelsController* levels = LevelsController::instence.get();
    UIController* ui = UIController::instence.get();
    ASSERT_TRUE(levels && ui && levels->currentLevel);
    const std::vector<Wave>& waves = levels->currentLevel->levelsWave;
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_TRUE(ui->levelsStartDialog->activeSelf());

    ui->OnCLickLevelStart();
    step();
    ui->ItemsDialogueClose(ui->ItemsList.get());
    stepSeconds(1); // the props settle on the furniture

    const int firstWaveRows = static_cast<int>(ui->items().size());
    EXPECT_GT(firstWaveRows, 0);
    EXPECT_EQ(totalCount(*ui), waves[0].levelsProp);
    EXPECT_FALSE(waves[1].waveParent->activeSelf());

    EXPECT_EQ(clearWave(*waves[0].waveParent), waves[0].levelsProp);
    EXPECT_EQ(totalCount(*ui), 0) << "the first wave's rows are empty";
    EXPECT_EQ(levels->levelsWave, 1);
    step();
    EXPECT_TRUE(waves[1].waveParent->activeSelf()) << "the second wave appears";
    ASSERT_TRUE(ui->waveAnnouncement);
    EXPECT_TRUE(ui->waveAnnouncement->gameObject().activeInHierarchy()) << "and is announced";
    EXPECT_EQ(ui->waveAnnouncement->text, "第 2 波");
    const int enemies = enemiesIn(*waves[1].waveParent);
    EXPECT_EQ(enemies, 2);
    EXPECT_EQ(totalCount(*ui), waves[1].levelsProp - enemies) << "the tally lists the props";

    EXPECT_EQ(clearWave(*waves[1].waveParent), waves[1].levelsProp);
    EXPECT_EQ(totalCount(*ui), 0);
    for (const itemInfo& row : ui->items()) EXPECT_EQ(row.itemCount, 0) << row.itemName;
    EXPECT_TRUE(LevelsController::isLevelComplete);
    stepSeconds(2);
    EXPECT_TRUE(ui->levelCompleteDialog->activeSelf());
    EXPECT_EQ(PrefsManager::getLevelCompleteStatus(played), "Completed");
    EXPECT_EQ(PrefsManager::getCurrentLevelStatus(played + 1), "Unlocked");
    EXPECT_GT(PrefsManager::getTotalCash(), 0);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
}

TEST_F(GameplayLevel, TheBotClearsTheLevelThroughThePlayersInput) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step();
    GameObject::create("AutoPlayer")->addComponent<AutoPlayer>();
    auto* selector = GameObject::findWithTag("Player")->getComponent<WeaponSelector>();
    ASSERT_NE(selector, nullptr);
    const int grenades = PrefsManager::getGrenadesAmount();
    // Two minutes of play at most; the bot stops the run when the completion dialog opens.
    for (int i = 0; i < 6000 && !Application::quitRequested(); ++i) step();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 0);
    EXPECT_TRUE(LevelsController::isLevelComplete);
    EXPECT_EQ(PrefsManager::getLevelCompleteStatus(0), "Completed");
    // The targets went down to the player's own guns: rounds left the magazine, or grenades
    // the store.
    EXPECT_TRUE(selector->currentammo < 5 || selector->reserve() < 55 || PrefsManager::getGrenadesAmount() < grenades);
    for (CharacterBody* b :
         LevelsController::instence->currentLevel->gameObject().getComponentsInChildren<CharacterBody>())
        EXPECT_EQ(b->isDead(), !b->friendly) << b->name();
    EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
}

// The completion dialog's stars sit in a row of three places: a star earned fills its own
// place, and a place not earned still shows, so one star reads as one of three.
TEST_F(GameplayLevel, EachCompletionStarKeepsItsPlaceInARowOfThree) {
    ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
    step();
    UIController* ui = UIController::instence.get();
    ASSERT_NE(ui, nullptr);
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        LevelsController::instence->levelsStar = stars;
        ui->LevelComplete();
        step();
        Transform* row = ui->levelCompleteDialog->transform().find("Panel/Stars");
        ASSERT_NE(row, nullptr);
        std::vector<Vector2> places;
        for (int i = 0; i < 3; ++i) {
            GameObject* place =
                GameObject::find("HUD/LevelCompleteDialog/Panel/Stars/ResultStarPlace" + std::to_string(i));
            ASSERT_NE(place, nullptr) << "place " << i << " shows";
            places.push_back(place->getComponent<RectTransform>()->rect().center());
            GameObject& star = *ui->playerLevelStar[i];
            EXPECT_EQ(star.activeSelf(), i < stars);
            EXPECT_EQ(star.getComponent<RectTransform>()->rect().center(), places[i]) << "star " << i;
        }
        const Vector2 middle = row->parent()->gameObject().getComponent<RectTransform>()->rect().center();
        EXPECT_NEAR(places[1].x, middle.x, 0.5f) << "the middle place is the dialog's middle";
        EXPECT_LT(places[0].x, places[1].x);
        EXPECT_LT(places[1].x, places[2].x);
    }
    // The HUD's row of stars hangs from the middle of the top edge in the same way.
    const Rect screen = ui->gameObject().getComponent<RectTransform>()->rect();
    EXPECT_NEAR(ui->hudLevelStar[1]->getComponent<RectTransform>()->rect().center().x, screen.center().x, 0.5f);
}

// Where a wave's enemies stand when it appears: never beside the player, who is then at the
// start or by one of the previous wave's targets, breaking it.
} // namespace
} // namespace sh::testing
