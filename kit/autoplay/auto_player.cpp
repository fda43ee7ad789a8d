#include "kit/autoplay/auto_player.h"

#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/monetisation/check_touch.h"
#include "game/progress/prefs_manager.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace sh {

void AutoPlayer::reflect(Reflection<AutoPlayer>& r) {
    r.field("thinkInterval", &AutoPlayer::thinkInterval)
        .field("giveUpAfter", &AutoPlayer::giveUpAfter)
        .field("noLevelAfter", &AutoPlayer::noLevelAfter);
}
SH_REFLECT(AutoPlayer);

bool clickButtonBoundTo(GameObject& root, std::string_view method) {
    for (Button* b : root.getComponentsInChildren<Button>())
        for (const UiCall& call : b->onClick)
            if (call.method == method && b->isActiveAndEnabled()) {
                b->click();
                return true;
            }
    return false;
}

void AutoPlayer::update() {
    // The hands play every frame the level runs; dialogs are taken at a person's pace.
    if (Time::timeScale() > 0 && !dialogUp()) pilot_.step();
    // Real time: the dialogs freeze game time.
    const float now = Time::realtimeSinceStartup();
    if (started_ < 0) started_ = now;
    if (now < nextAction_) return;
    nextAction_ = now + thinkInterval;
    if (now - started_ > giveUpAfter) {
        Log::error("autoplay: no result after " + std::to_string(static_cast<int>(giveUpAfter)) + " s");
        Application::quit(1);
        return;
    }
    // A scene without a level (the wrong one, or one that failed to load) has nothing to play:
    // say so soon rather than at the end of the whole allowance.
    if (LevelsController::instence && UIController::instence) {
        sawLevel_ = true;
    } else if (!sawLevel_ && now - started_ > noLevelAfter) {
        Log::error("autoplay: no level to play in this scene after " + std::to_string(static_cast<int>(noLevelAfter)) +
                   " s");
        Application::quit(1);
        return;
    }
    act();
}

bool AutoPlayer::dialogUp() const {
    if (CheckTouch* prompt = CheckTouch::Instance.get(); prompt && prompt->gameObject().activeInHierarchy())
        return true;
    UIController* ui = UIController::instence.get();
    if (!ui || !LevelsController::instence) return true; // a scene still loading
    for (const Ref<GameObject>& d :
         {ui->levelCompleteDialog, ui->gameOverDialog, ui->levelsStartDialog, ui->ItemsList, ui->pauseDialog})
        if (d && d->activeInHierarchy()) return true;
    return false;
}

bool AutoPlayer::act() {
    // The tap-to-fill prompt stands in front of everything: tap it until it lets go.
    if (CheckTouch* prompt = CheckTouch::Instance.get(); prompt && prompt->gameObject().activeInHierarchy())
        return clickButtonBoundTo(prompt->gameObject(), "TouchCheck");
    UIController* ui = UIController::instence.get();
    LevelsController* levels = LevelsController::instence.get();
    if (!ui || !levels) return false; // a scene still loading
    if (ui->levelCompleteDialog && ui->levelCompleteDialog->activeInHierarchy()) {
        Log::info("autoplay: level " + std::to_string(PrefsManager::getCurrentLevel()) + " complete with " +
                  std::to_string(levels->levelsStar) + " stars, " + std::to_string(pilot_.shotsFired()) +
                  " trigger pulls and " + std::to_string(pilot_.grenadesThrown()) + " grenades");
        Application::quit(0);
        return true;
    }
    if (ui->gameOverDialog && ui->gameOverDialog->activeInHierarchy()) {
        Log::error("autoplay: the level failed: " + (ui->gameOverMessage ? ui->gameOverMessage->text : ""));
        Application::quit(1);
        return true;
    }
    if (ui->levelsStartDialog && ui->levelsStartDialog->activeInHierarchy())
        return clickButtonBoundTo(*ui->levelsStartDialog, "OnCLickLevelStart");
    if (ui->ItemsList && ui->ItemsList->activeInHierarchy())
        return clickButtonBoundTo(*ui->ItemsList, "ItemsDialogueClose");
    return false;
}

} // namespace sh
