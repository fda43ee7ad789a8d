// The dialog side of the gameplay screen: level start, pause, game over with its continue,
// completion with the reward and the saved results, and the buttons that leave the level.
#include "game/level/levels_controller.h"
#include "game/level/prompt_stars.h"
#include "game/level/ui_controller.h"
#include "game/monetisation/adds_manager.h"
#include "game/monetisation/check_touch.h"
#include "game/progress/prefs_manager.h"
#include "game/progress/saturating.h"
#include "platform/publisher.h"
#include "platform/settings.h"

#include <string>

namespace sh {

namespace {

// Every icon is switched off first, so a row shown before keeps no stars from the earlier result.
// The second loop stops at the shorter of count and the row: a count of 5 over 3 icons lights 3,
// and zero or less lights none.
void showAll(const std::vector<Ref<GameObject>>& icons, int count) {
    for (const Ref<GameObject>& icon : icons)
        if (icon) icon->setActive(false);
    for (int i = 0; i < count && i < static_cast<int>(icons.size()); ++i)
        if (icons[i]) icons[i]->setActive(true);
}
void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

} // namespace

void UIController::playClick() {
    if (source) source->play();
}

void UIController::freezeNow() { Time::setTimeScale(0); }
// Going through invoke lets the rest of the calling method run before time stops. The method is
// found by its name, so renaming timeZero means changing this string too.
void UIController::freezeNextUpdate() { invoke("timeZero", 0); }

// The prompt may be filled after this controller is gone, so the callback holds a Ref and tests it
// before calling. Taking a member pointer lets one helper serve both kinds of freeze.
void UIController::behindPrompt(void (UIController::*then)()) {
    Ref<UIController> self = this;
    CheckTouch::Show([self, then] {
        if (self) (self.get()->*then)();
    });
}

// The dialogs stop game time, so it is started again before the next scene loads. The scene name
// and the operation are kept because checkLeaving needs both to tell which load failed.
void UIController::leaveFor(const char* scene) {
    Time::setTimeScale(1);
    setActive(loading, true);
    leavingFor_ = scene;
    leaving_ = SceneManager::loadSceneAsync(scene);
}

// The failed operation is cleared before anything else, so one failure is handled once and
// leaveFor can store a new one. A failed "Gameplay" load leads to a try at "Main"; a failed "Main"
// ends there, which keeps the two from retrying forever.
void UIController::checkLeaving() {
    if (!leaving_.failed()) return;
    leaving_ = {};
    setActive(loading, false);
    if (leavingFor_ != "Main") {
        Log::error("could not load \"" + leavingFor_ + "\"; going back to the menu");
        leaveFor("Main");
    } else {
        Log::error("could not load the menu; staying in the level");
    }
}

void UIController::OnCLickLevelStart() {
    playClick();
    setActive(levelsStartDialog, false);
    setActive(ItemsList, true);
    freezeNextUpdate();
    LevelsController* level = _levelController.get();
    if (!level || !level->currentLevel) return;
    // In free time levelsTime counts the seconds used; in the other modes it holds the seconds
    // left. LevelComplete relies on this difference when it works out the time taken.
    if (level->currentLevel->mode() == LevelMode::FreeTime)
        level->CountLevelsTime();
    else
        level->levelsCountDownTime();
}

void UIController::OnCLickPause() {
    playClick();
    setActive(pauseDialog, true);
    if (sensitivitySlider) sensitivitySlider->setValue(Settings::getFloat("Sensitivity", 0.5f));
    PublisherBridge& bridge = PublisherBridge::instance();
    if (!bridge.isShielded()) bridge.showInterstitial(0);
    freezeNextUpdate();
}

void UIController::OnCLickUnPause() {
    playClick();
    Time::setTimeScale(1);
    setActive(pauseDialog, false);
}

void UIController::OnCLickWatchVideo() {}

void UIController::OnVideoComplete() {
    LevelsController* level = _levelController.get();
    // A level whose waves are all counted cannot be played on: the dialog stays.
    if (level && !level->canContinue()) return;
    setActive(gameOverDialog, false);
    LevelsController::isGameOver = false;
    if (!level || !level->currentLevel) return;
    // The reward is multiplied by the stars, so a continue from zero would earn nothing for the
    // level itself; one star is the least it resumes with.
    if (level->levelsStar <= 0) level->levelsStar = 1;
    // A death took the player out of play; the continue stands them up again where they fell.
    if (player) player->revive();
    // The seconds already spent are put aside before the clock is refilled. With a limit of 60 and
    // 15 left, 45 is kept and levelsTime goes back to 60.
    if (level->currentLevel->mode() == LevelMode::TimeTrial) {
        const int limit = level->currentLevel->levelTime();
        timeUsedBeforeVideo = limit - level->levelsTime;
        level->levelsTime = limit;
    }
    // Comes last, once levelsTime holds its new value.
    level->restartClock();
}

void UIController::OnCLickReplay() {
    playClick();
    leaveFor("Gameplay");
}

void UIController::OnCLickNextLevel() {
    playClick();
    Time::setTimeScale(1);
    // After the last level there is no next one to store: the button replays the last level
    // instead of sending the next scene past the end of its level list.
    if (AddsManager* ads = AddsManager::Instance()) ads->ShowAddmobInterstitial();
    const LevelsController* level = _levelController.get();
    // Levels count from 0. With 10 levels, finishing 8 stores 9, while finishing 9 gives 10, which
    // is outside the list and is not stored.
    const int next = (level ? level->playedLevel() : PrefsManager::getCurrentLevel()) + 1;
    if (!level || next < static_cast<int>(level->levels.size())) PrefsManager::setCurrentLevel(next);
    leaveFor("Gameplay");
}

void UIController::OnCLickHome() {
    playClick();
    Time::setTimeScale(1);
    setActive(pauseDialog, false);
    leaveFor("Main");
}

// On the shielded path time stops at once; on the other the freeze is handed to the prompt and
// comes only when that has been filled.
void UIController::GameOver(std::string message) {
    if (gameOverMessage) gameOverMessage->text = std::move(message);
    setActive(gameOverDialog, true);
    PublisherBridge& bridge = PublisherBridge::instance();
    if (bridge.isShielded()) {
        bridge.showInterstitial(0);
        freezeNow();
    } else {
        behindPrompt(&UIController::freezeNow);
        showPromptStars(0); // a lost level gave none
    }
}

// The advert or prompt comes before the level check, so it appears even when there is no level to
// score. The saving and the dialog below do not wait for the prompt to be filled.
void UIController::LevelComplete() {
    LevelsController* level = _levelController.get();
    PublisherBridge& bridge = PublisherBridge::instance();
    if (bridge.isShielded()) {
        bridge.showInterstitial(0);
        freezeNextUpdate();
    } else {
        behindPrompt(&UIController::freezeNextUpdate);
        showPromptStars(level ? level->levelsStar : 0);
    }
    if (!level || !level->currentLevel) return;
    Level& def = *level->currentLevel;

    // A base reward of 100 with 3 stars, 4 headshots at 10 and 2 friendlies at 25 gives 300 + 40 +
    // 50 = 390. The helpers are used because plain int overflow is undefined.
    const int reward =
        saturatingAdd(saturatingAdd(saturatingMul(level->levelsReward, level->levelsStar),
                                    saturatingMul(level->levelsHeadshot, def.rewardFor1HeadShot)),
                      saturatingMul(def.rewardFor1SavedFriendly, level->levelsFriendly));
    PrefsManager::setTotalCash(reward);
    const int n = level->playedLevel();
    PrefsManager::setLevelCompleteStatus(n, PrefsManager::completed);

    const bool freeTime = def.mode() == LevelMode::FreeTime;
    // Time spent before a continue is added back. With a limit of 60, 45 seconds put aside and 20
    // left on the refilled clock, the result is 60 + 45 - 20 = 85.
    const int usedTime = freeTime ? level->levelsTime : def.levelTime() + timeUsedBeforeVideo - level->levelsTime;
    // The best time is the shortest time a completion took, in whole seconds; the first
    // completion always stores its own.
    const int best = PrefsManager::getLevelBestTime(n);
    if (best <= 0 || usedTime < best) PrefsManager::setLevelBestTime(n, usedTime);

    // Stored stars only rise here: a replay worth 1 leaves an earlier 3 alone.
    if (PrefsManager::getLevelsStars(n) < level->levelsStar) PrefsManager::setLevelsStars(n, level->levelsStar);
    if (usedTimeText) usedTimeText->setPattern("{0} 秒", {std::to_string(usedTime)});
    if (headshotText) headshotText->text = std::to_string(level->levelsHeadshot);
    if (CashText) CashText->text = std::to_string(reward);
    showAll(playerLevelStar, level->levelsStar);
    setActive(levelCompleteDialog, true);
    // This status is what LevelSelection reads to lift the lock on the next button.
    if (PrefsManager::getCurrentLevelStatus(n + 1) != PrefsManager::unLocked)
        PrefsManager::setCurrentLevelStatus(n + 1, PrefsManager::unLocked);
}

} // namespace sh
