/*
 * Assembles a playable level in memory and keeps raw pointers to its parts, so that tests can
 * drive the controller directly and read the results from the HUD. build() attaches everything
 * under one inactive root, cross-links the controller, the HUD and the two stubs, and activates
 * the root last, so setup runs with its references in place. Setup reads the stored progress
 * during that activation, so the saved level, the saved gun and levelsBefore have to be set before
 * build(). After that a test changes fields or reports events, steps the time and checks the
 * outcome.
 */
#pragma once
// A headless gameplay scene put together in code: an in-memory progress store, a level root
// with waves, the level controller, and a HUD whose texts the tests read. The kit's weapon
// holder and player are stand-ins whose values the tests set.
#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "platform/fpkit.h"
#include "platform/ui.h"
#include "tests/support/progress_world.h"

#include <string>
#include <vector>

namespace sh::testing {

// Choosing a weapon and holding it are the same thing here: both setters write first and
// weaponInHandIndex() reads it back, so a switch takes effect at once.
class StubWeaponHolder final : public FpWeaponHolder {
public:
    // Starts at -1, which is no index into the scope list, so a test can tell that setup really
    // chose a gun.
    int first = -1;
    int left = 0;
    int reserve = 0;
    // Filled in by build(). Setup puts the selected gun's scope picture on it: stored gun 2 gives
    // the recipe "scope-2".
    Ref<Image> scope;
    int firstWeaponIndex() const override { return first; }
    void setFirstWeaponIndex(int index) override { first = index; }
    Image* zoomScopeImage() const override { return scope.get(); }
    void selectWeapon(int index, bool, bool) override { first = index; }
    int weaponInHandIndex() const override { return first; }
    int bulletsLeft() const override { return left; }
    int bulletsToReload() const override { return reserve; }
};

// revive() only counts its calls and leaves hp alone, so a test that needs the health back has to
// set it itself.
class StubPlayer final : public FpPlayer {
public:
    float hp = 100;
    int revived = 0;
    float hitPoints() const override { return hp; }
    void revive() override { ++revived; }
};

// props is how many targets must break before the next wave starts. The friendlies of all waves
// are summed at setup, so {3}, {2, 1}, {1, 2} starts with 3 targets and 3 friendlies.
struct WaveSpec {
    int props = 1;
    int friendlies = 0;
};

class LevelWorld : public ProgressWorld {
protected:
    Text* text(const std::string& name, GameObject* parent) {
        return GameObject::create(name, parent)->addComponent<Text>();
    }

    // A TimeTrial level (limit > 0) or a FreeTime level (limit < 0), its waves, the controller
    // and the HUD; everything wakes together, as a loaded scene does.
    void build(std::vector<WaveSpec> waves, int limit = 10, int three = 7, int two = 3, int headShots = 0) {
        GameObject* scene = GameObject::create("Scene");
        // Inactive before anything is attached; otherwise the components would wake one by one
        // with their links still null.
        scene->setActive(false);

        GameObject* levelRoot = GameObject::create("Level0", scene);
        Level* def = nullptr;
        // Zero also builds a time trial. A negative limit only selects the other kind and is not
        // stored, so -1 and -50 give the same level.
        if (limit >= 0) {
            auto* trial = levelRoot->addComponent<LevelTimeTrial>();
            trial->levelsTime = limit, trial->timeFor3Star = three, trial->timeFor2Star = two;
            def = trial;
        } else {
            auto* free = levelRoot->addComponent<LevelFreeTime>();
            free->timeFor3Star = three, free->timeFor2Star = two;
            def = free;
        }
        def->headShotCount = headShots;
        // Setup copies this into the controller's levelsReward, the cash paid for each star.
        def->cashFor1Star = 100;
        def->LevelStartMessage = "break them all";
        // waveRoots is appended to and not cleared, and the same goes for otherLevels. After a
        // second build() in one test, index 0 still means the first scene's wave, while level, ui
        // and controller point at the newest scene.
        for (std::size_t i = 0; i < waves.size(); ++i) {
            GameObject* parent = GameObject::create("Wave" + std::to_string(i), levelRoot);
            waveRoots.push_back(parent);
            def->levelsWave.push_back({parent, waves[i].props, waves[i].friendlies});
        }
        level = def;

        GameObject* hud = GameObject::create("Hud", scene);
        ui = hud->addComponent<UIController>();
        ui->hudWaveText = text("Wave", hud);
        ui->hudEnemyText = text("Enemy", hud);
        ui->playerHealthText = text("Health", hud);
        ui->ammoText = text("Ammo", hud);
        ui->hudHeadshotText = text("Headshot", hud);
        ui->hudTimeText = text("Time", hud);
        ui->startLevelText = text("StartText", hud);
        ui->gameOverMessage = text("GameOverText", hud);
        ui->usedTimeText = text("UsedTime", hud);
        ui->CashText = text("Cash", hud);
        ui->headshotText = text("Headshots", hud);
        for (int i = 0; i < 3; ++i) {
            ui->hudLevelStar.push_back(GameObject::create("Star" + std::to_string(i), hud));
            ui->playerLevelStar.push_back(GameObject::create("ResultStar" + std::to_string(i), hud));
        }
        // The dialogs start inactive, so a later activeSelf() of true means that the code under
        // test opened them.
        ui->levelsStartDialog = dialog("StartDialog", hud);
        ui->pauseDialog = dialog("PauseDialog", hud);
        ui->gameOverDialog = dialog("GameOverDialog", hud);
        ui->levelCompleteDialog = dialog("CompleteDialog", hud);
        ui->headShotEffect = dialog("HeadShotEffect", hud);
        ui->ItemsList = dialog("ItemsPanel", hud);
        ui->itemListParent = GameObject::create("Rows", ui->ItemsList.get());
        // The row template stays inactive and sits outside "Rows", so it is neither shown nor
        // counted among that parent's children.
        GameObject* row = GameObject::create("Row", hud);
        row->setActive(false);
        text("Name", row);
        text("Count", row);
        ui->itemsListTemplate = row;

        GameObject* playerObject = GameObject::create("Player", scene);
        weapons = playerObject->addComponent<StubWeaponHolder>();
        weapons->scope = GameObject::create("Scope", hud)->addComponent<Image>();
        player = playerObject->addComponent<StubPlayer>();
        ui->player = player;
        ui->playerWeapon = weapons;

        controller = GameObject::create("Levels", scene)->addComponent<LevelsController>();
        // The other levels are listed first, which gives the built level the index levelsBefore.
        // With levelsBefore = 1, stored level 0 plays otherLevels[0] and stored level 1 plays the
        // built one.
        for (int i = 0; i < levelsBefore; ++i) {
            GameObject* other = GameObject::create("Other" + std::to_string(i), scene);
            other->addComponent<LevelTimeTrial>();
            otherLevels.push_back(other);
            controller->levels.push_back(other);
        }
        controller->levels.push_back(levelRoot);
        for (int gun = 0; gun < 6; ++gun) controller->gunsScope.push_back({"scope-" + std::to_string(gun), nullptr});
        controller->_UIController = ui;
        controller->player = weapons;
        ui->_levelController = controller;

        scene->setActive(true);
    }

    GameObject* dialog(const std::string& name, GameObject* parent) {
        GameObject* o = GameObject::create(name, parent);
        o->setActive(false);
        return o;
    }

    // A target of the current wave breaks, as a prop reports it.
    void breakTarget() {
        // The count drops before the check, so the wave's last target ends the wave within this
        // same call. Nothing here stops the count from going below zero.
        --controller->wavesEnemy;
        controller->checkIsLevelComplete();
    }

    // An unset text yields a marker instead of a null dereference, so the failed comparison shows
    // what was absent.
    std::string hud(const Ref<Text>& t) const { return t ? t->text : "<none>"; }
    // Counts the stars shown during play, not those of the result dialog, which are in
    // playerLevelStar.
    int starsShown() const {
        int n = 0;
        for (const auto& s : ui->hudLevelStar) n += s->activeSelf() ? 1 : 0;
        return n;
    }

    int levelsBefore = 0; // other levels listed before the one built
    std::vector<GameObject*> otherLevels;
    // The scene owns the objects behind these pointers. They are null until build() runs and
    // dangle once their object is destroyed.
    Level* level = nullptr;
    std::vector<GameObject*> waveRoots;
    UIController* ui = nullptr;
    LevelsController* controller = nullptr;
    StubWeaponHolder* weapons = nullptr;
    StubPlayer* player = nullptr;
};

} // namespace sh::testing
