#include "kit/autoplay/auto_player.h"

#include "game/level/levels_controller.h"
#include "game/level/ui_controller.h"
#include "game/monetisation/check_touch.h"
#include "game/progress/prefs_manager.h"
#include "kit/autoplay/ui_taps.h"
#include "platform/application.h"

namespace sh {

namespace {
constexpr const char* inLevel = "the level";
} // namespace

void AutoPlayer::reflect(Reflection<AutoPlayer>& r) {
    r.field("thinkInterval", &AutoPlayer::thinkInterval)
        .field("giveUpAfter", &AutoPlayer::giveUpAfter)
        .field("noLevelAfter", &AutoPlayer::noLevelAfter)
        .field("stuckAfter", &AutoPlayer::stuckAfter)
        .field("levelsToPlay", &AutoPlayer::levelsToPlay)
        .field("throughMenus", &AutoPlayer::throughMenus);
}
SH_REFLECT(AutoPlayer);

void AutoPlayer::playWithPad(std::unique_ptr<PadDevice> device) {
    pad_ = std::make_unique<PadPilot>(std::move(device));
    tapWithPad(pad_.get());
}

void AutoPlayer::onDestroy() {
    if (pad_) tapWithPad(nullptr);
}

void AutoPlayer::update() {
    if (pad_) pad_->step();
    // The hands play every frame the level runs; dialogs are taken at a person's pace.
    if (Time::timeScale() > 0 && !dialogUp()) {
        pilot_.step();
        if (pad_ && pilot_.block())
            if (auto* look = componentAs<PlayerYawLook>(pilot_.look())) pad_->play(*pilot_.block(), *look);
    } else if (pad_) {
        pad_->rest();
    }
    // Real time: the dialogs freeze game time.
    const float now = Time::realtimeSinceStartup();
    if (started_ < 0) started_ = now;
    if (now < nextAction_) return;
    nextAction_ = now + thinkInterval;
    if (throughMenus) {
        watch(act(), now);
        return;
    }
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

void AutoPlayer::watch(const std::string& screen, float now) {
    if (Application::quitRequested()) return;
    if (screen != screen_) {
        if (!screen.empty()) Log::info("autoplay: on " + screen);
        screen_ = screen;
        screenSince_ = now;
        return;
    }
    // A level takes its time; any other screen is one tap from the next.
    const float allowance = screen == inLevel ? giveUpAfter : stuckAfter;
    if (now - screenSince_ <= allowance) return;
    // A level the bot cannot finish (a target it never gets at, with no clock to end it) is
    // given up through the pause dialog for the map, which offers the next one: played again,
    // it would most likely stall the same way.
    if (screen == inLevel && replayLost && LevelsController::instence) {
        Log::warning("autoplay: no result in level " + std::to_string(LevelsController::instence->playedLevel()) +
                     " after " + std::to_string(static_cast<int>(allowance)) + " s; leaving it for the map");
        abandoning_ = true;
        // In play the pad's buttons are the player's, not the HUD's: its Start pauses.
        if (pad_)
            pad_->press("PadStart");
        else
            tapAt("HUD/PauseButton");
        screenSince_ = now;
        return;
    }
    Log::error("autoplay: stuck on " + screen + " for " + std::to_string(static_cast<int>(allowance)) + " s");
    Application::quit(1);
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

std::string AutoPlayer::act() {
    // An advert covers everything, the prompt included.
    if (throughMenus)
        if (std::string advert = MenuPilot::closeAdvert(); !advert.empty()) return advert;
    // The tap-to-fill prompt stands in front of everything else: tap it until it lets go.
    if (CheckTouch* prompt = CheckTouch::Instance.get(); prompt && prompt->gameObject().activeInHierarchy()) {
        tapButtonBoundTo(prompt->gameObject(), "TouchCheck");
        return "the tap-to-fill prompt";
    }
    if (std::string here = actInLevel(); !here.empty() || !throughMenus) return here;
    if (std::string here = menus_.step(); !here.empty()) return here;
    const Scene* scene = SceneManager::activeScene();
    return scene ? "the " + scene->name() + " scene" : "a scene loading";
}

std::string AutoPlayer::actInLevel() {
    UIController* ui = UIController::instence.get();
    LevelsController* levels = LevelsController::instence.get();
    if (!ui || !levels) return {}; // a scene still loading, or one without a level
    if (levels != level_.get()) {
        level_ = levels;
        counted_ = false;
        leaving_ = false;
        abandoning_ = false;
        pilot_ = AutoPilot{};
    }
    if (ui->levelCompleteDialog && ui->levelCompleteDialog->activeInHierarchy()) {
        const std::string here = "the completion dialog";
        if (!counted_) {
            counted_ = true;
            ++completed_;
            // The dialog's own figures: what a person reads off it.
            const std::string used = ui->usedTimeText ? ui->usedTimeText->text : "?";
            const std::string reward = ui->CashText ? ui->CashText->text : "?";
            Log::info("autoplay: level " + std::to_string(levels->playedLevel()) + " complete with " +
                      std::to_string(levels->levelsStar) + " stars in " + used + ", reward " + reward + ", " +
                      std::to_string(pilot_.shotsFired()) + " trigger pulls and " +
                      std::to_string(pilot_.grenadesThrown()) + " grenades");
            if (completed_ >= levelsToPlay) Application::quit(0);
            return here;
        }
        // On by the next-level and the home buttons in turn, so both ways back are played.
        if (!leaving_)
            leaving_ = tapButtonBoundTo(*ui->levelCompleteDialog, completed_ % 2 ? "OnCLickNextLevel" : "OnCLickHome");
        return here;
    }
    if (ui->gameOverDialog && ui->gameOverDialog->activeInHierarchy()) {
        const std::string here = "the failure dialog";
        const std::string why = ui->gameOverMessage ? ui->gameOverMessage->text : "";
        if (!replayLost) {
            Log::error("autoplay: the level failed: " + why);
            Application::quit(1);
            return here;
        }
        // A person who loses plays the level again; so does a long run that is after
        // everything but the bot's skill.
        if (!counted_) {
            counted_ = true;
            Log::warning("autoplay: level " + std::to_string(levels->playedLevel()) + " lost (" + why +
                         "); playing it again");
        }
        if (!leaving_) leaving_ = tapButtonBoundTo(*ui->gameOverDialog, "OnCLickReplay");
        return here;
    }
    if (ui->levelsStartDialog && ui->levelsStartDialog->activeInHierarchy()) {
        tapButtonBoundTo(*ui->levelsStartDialog, "OnCLickLevelStart");
        return "the level's start dialog";
    }
    if (ui->ItemsList && ui->ItemsList->activeInHierarchy()) {
        tapButtonBoundTo(*ui->ItemsList, "ItemsDialogueClose");
        return "the item list";
    }
    if (abandoning_ && ui->pauseDialog && ui->pauseDialog->activeInHierarchy()) {
        if (!leaving_) leaving_ = tapButtonBoundTo(*ui->pauseDialog, "OnCLickHome");
        return "the pause dialog";
    }
    return inLevel;
}

} // namespace sh
