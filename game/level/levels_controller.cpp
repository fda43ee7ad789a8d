/*
 * Runs the played level from setup to result. awake picks the level, copies its numbers into the
 * working fields and switches on the first wave. The clock then runs as a chain of one-second
 * invokes, while kill reports lower wavesEnemy and move the waves on. The two paths share
 * isGameOver and isLevelComplete, which end the chain of ticks, and levelsStar, which both time
 * marks and friendly kills lower.
 */
#include "game/level/levels_controller.h"

#include "game/level/ui_controller.h"
#include "game/progress/prefs_manager.h"
#include "platform/settings.h"

#include <string>

namespace sh {

Ref<LevelsController> LevelsController::instence;
bool LevelsController::isGameOver = false;
bool LevelsController::isLevelComplete = false;

// The clock and the delayed results are scheduled by these method names, so a rename here has to
// change the strings passed to invoke and cancelInvoke too.
void LevelsController::reflect(Reflection<LevelsController>& r) {
    r.field("isClearSavedSettings", &LevelsController::isClearSavedSettings)
        .field("levels", &LevelsController::levels)
        .field("gunsScope", &LevelsController::gunsScope)
        .field("_UIController", &LevelsController::_UIController)
        .field("player", &LevelsController::player)
        .field("levelsWave", &LevelsController::levelsWave)
        .field("wavesEnemy", &LevelsController::wavesEnemy)
        .field("levelsFriendly", &LevelsController::levelsFriendly)
        .field("levelsTime", &LevelsController::levelsTime)
        .field("levelsMin3StarTime", &LevelsController::levelsMin3StarTime)
        .field("levelsMin2StarTime", &LevelsController::levelsMin2StarTime)
        .field("levelsStar", &LevelsController::levelsStar)
        .field("levelsBullet", &LevelsController::levelsBullet)
        .field("levelsHeadshot", &LevelsController::levelsHeadshot)
        .field("levelsReward", &LevelsController::levelsReward)
        .field("currentLevel", &LevelsController::currentLevel)
        .field("ourPlayer", &LevelsController::ourPlayer)
        .field("ennviroment", &LevelsController::ennviroment)
        .method("levelsCountDownTime", &LevelsController::levelsCountDownTime)
        .method("CountLevelsTime", &LevelsController::CountLevelsTime)
        .method("checkIsLevelComplete", &LevelsController::checkIsLevelComplete)
        .method("LevelComplete", &LevelsController::LevelComplete)
        .method("setLevelComplete", &LevelsController::setLevelComplete)
        .method("LevelFaild", &LevelsController::LevelFaild)
        .method("setLevelFaild", &LevelsController::setLevelFaild);
}
SH_REFLECT(LevelsController);

void LevelsController::awake() {
    if (ennviroment) ennviroment->setActive(true);
    instence = this;
    if (isClearSavedSettings) Settings::deleteAll();

    const int gun = PrefsManager::getSelectedGun();
    if (player) {
        player->setFirstWeaponIndex(gun);
        if (Image* scope = player->zoomScopeImage()) {
            if (gun >= 0 && gun < static_cast<int>(gunsScope.size()))
                scope->sprite = gunsScope[gun];
            else
                Log::error("LevelsController: no scope picture for gun " + std::to_string(gun));
        }
    }

    for (const Ref<GameObject>& root : levels)
        if (root) root->setActive(false);
    // The stored level comes from the level map or the next-level button, which cannot know
    // how many levels this scene holds: an index past the list plays the last level.
    int index = PrefsManager::getCurrentLevel();
    // With 10 levels a stored 12 plays index 9, and a negative index plays index 0.
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        Log::error("LevelsController: level " + std::to_string(index) + " is not in this scene's " +
                   std::to_string(levels.size()) + " levels");
        index = index < 0 ? 0 : static_cast<int>(levels.size()) - 1;
    }
    playedLevel_ = index;
    if (index >= 0 && levels[index]) {
        levels[index]->setActive(true);
        currentLevel = levels[index]->getComponent<Level>();
    }
    // From here on a null currentLevel marks a level that cannot run: start and restartClock do
    // nothing and waveCount gives 0.
    if (!currentLevel) {
        Log::error("LevelsController: no level definition to play");
        return;
    }

    levelsWave = 0;
    levelsStar = 3;
    passedThreeStarMark_ = false;
    const std::vector<Wave>& waves = currentLevel->levelsWave;
    wavesEnemy = waves.empty() ? 0 : waves[0].levelsProp;
    for (const Wave& w : waves) levelsFriendly += w.levelsFriendly;
    levelsTime = currentLevel->levelTime();
    levelsMin3StarTime = currentLevel->time3Star();
    levelsMin2StarTime = currentLevel->time2Star();
    levelsReward = currentLevel->cashFor1Star;
    for (const Wave& w : waves)
        if (w.waveParent) w.waveParent->setActive(false);
    if (!waves.empty() && waves[0].waveParent) waves[0].waveParent->setActive(true);
}

void LevelsController::onEnable() {
    // The flags are static and outlive the controller, so a result left from an earlier level
    // would stop the new clock at its first tick.
    isGameOver = false;
    isLevelComplete = false;
}

void LevelsController::start() {
    if (!_UIController || !currentLevel) return;
    _UIController->showStartLevel(currentLevel->LevelStartMessage);
    _UIController->itemslist(currentLevel->ItemsList);
}

int LevelsController::waveCount() const { return currentLevel ? static_cast<int>(currentLevel->levelsWave.size()) : 0; }

bool LevelsController::canContinue() const { return currentLevel && levelsWave < waveCount(); }

void LevelsController::restartClock() {
    if (!currentLevel) return;
    cancelInvoke("levelsCountDownTime");
    cancelInvoke("CountLevelsTime");
    if (currentLevel->mode() == LevelMode::FreeTime)
        CountLevelsTime();
    else
        levelsCountDownTime();
}

void LevelsController::levelsCountDownTime() {
    // The star test comes first: friendly kills fail a countdown level whatever the flags say.
    if (levelsStar <= 0) {
        if (_UIController) _UIController->GameOver("尽量不要随意打人");
        isGameOver = true;
        return;
    }
    const int t = levelsTime;
    // The tick at 1 still makes its tests and stores 0, so the failure comes one second later, and
    // only if the level has not been won by then.
    if (t <= 0) {
        if (isLevelComplete || isGameOver) return;
        if (_UIController) _UIController->GameOver("你需要更快");
        isGameOver = true;
        return;
    }
    if (isLevelComplete || isGameOver) return;
    // With a limit of 60 and marks 30 and 10, the level has three stars until the tick at 30, two
    // after it and one after the tick at 10, friendly kills aside.
    if (t == levelsMin3StarTime) {
        if (!passedThreeStarMark_) --levelsStar;
        passedThreeStarMark_ = true;
    } else if (t == levelsMin2StarTime) {
        levelsStar = 1;
    }
    levelsTime = t - 1;
    invoke("levelsCountDownTime", 1);
}

// Unlike the countdown, this tick tests neither a limit nor the star count, so only the two flags
// end the chain.
void LevelsController::CountLevelsTime() {
    if (isLevelComplete || isGameOver) return;
    const int t = levelsTime;
    if (t == levelsMin3StarTime)
        --levelsStar;
    else if (t == levelsMin2StarTime)
        levelsStar = 1;
    levelsTime = t + 1;
    invoke("CountLevelsTime", 1);
}

void LevelsController::checkIsLevelComplete() {
    // The count may fall below 0, so an extra kill still finishes the wave.
    if (wavesEnemy > 0) return;
    // Once the last wave has been counted the outcome is decided; later reports (a prop
    // broken after completion, a kill after a head-shot failure) change nothing more.
    if (levelsWave >= waveCount()) return;
    // levelsWave is both the number of finished waves and the index of the current one: after the
    // first of three waves it is 1, which picks the second.
    ++levelsWave;
    if (levelsWave == waveCount()) {
        // With 3 head shots required and 1 given, 2 are owed. Extra head shots make the number
        // negative, which completes the level too.
        const int owed = currentLevel->headShotCount - levelsHeadshot;
        if (owed <= 0)
            LevelComplete();
        else if (_UIController)
            _UIController->GameOver("Take " + std::to_string(owed) + " Enemy With Headshot");
        return;
    }
    const Wave& next = currentLevel->levelsWave[levelsWave];
    if (next.waveParent) next.waveParent->setActive(true);
    // Assigned rather than added, so kills beyond the last wave's need do not carry over.
    wavesEnemy = next.levelsProp;
    if (_UIController) _UIController->announceWave(levelsWave + 1);
}

void LevelsController::LevelComplete() {
    // Set at once, so a player's death in the 1.5 seconds before the results appear no longer
    // fails the level.
    isLevelComplete = true;
    invoke("setLevelComplete", 1.5f);
}

void LevelsController::setLevelComplete() {
    if (_UIController) _UIController->LevelComplete();
}

void LevelsController::LevelFaild() {
    // Set before the delayed message, so a second death report in that half second schedules
    // nothing more.
    isGameOver = true;
    invoke("setLevelFaild", 0.5f);
}

void LevelsController::setLevelFaild() {
    if (_UIController) _UIController->GameOver("下次做好准备");
}

void LevelsController::enemyKilled() {
    --wavesEnemy;
    checkIsLevelComplete();
}

void LevelsController::friendlyKilled() {
    // Kills beyond the friendlies still counted cost no star. Nothing ends the level here: in a
    // countdown, the next tick finds no star left and fails it.
    if (levelsFriendly < 1) return;
    --levelsFriendly;
    --levelsStar;
}

void LevelsController::headHit() {
    ++levelsHeadshot;
    if (_UIController) _UIController->enableHeadShotEffect();
}

void LevelsController::playerKilled() {
    if (!isGameOver && !isLevelComplete) LevelFaild();
}

} // namespace sh
