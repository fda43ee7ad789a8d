#pragma once
// A bot that plays the game the way a person would. In a level it presses the start button,
// closes the item list, taps through prompts and plays the level through the player's input
// (AutoPilot: turn, walk, aim, fire, reload, throw). Through the menus (MenuPilot) it gets from
// the consent to the level map and into a level, and after a completion goes on through the
// dialog's next-level and home buttons in turn. It ends the run when it has completed the levels
// it was asked for (exit 0), or on a lost level or a screen it cannot get past (exit 1, with a
// line naming the screen). A long unattended run can have it replay a lost level instead. Used by `shatterhouse --autoplay` for unattended runs and smoke tests.
#include "kit/autoplay/auto_pilot.h"
#include "kit/autoplay/menu_pilot.h"
#include "kit/autoplay/pad_pilot.h"
#include "platform/engine.h"

#include <memory>
#include <string>

namespace sh {

class LevelsController;

class AutoPlayer final : public Behaviour {
public:
    float thinkInterval = 0.35f; // real seconds between two actions
    float giveUpAfter = 300;     // real seconds without a result in a level before the run fails
    float noLevelAfter = 10;     // without the menus: real seconds without a level before the run fails
    float stuckAfter = 60;       // real seconds on one screen outside a level before the run fails
    int levelsToPlay = 1;        // completions that end the run
    bool throughMenus = false;   // play on through the menus; else the scene's level only
    bool replayLost = false;     // a lost level is played again, one without a result in time left

    void update() override;
    void onDestroy() override;
    // Plays on a controller alone from now on: menus by the pad's focus and A, the level on
    // its sticks, triggers and buttons.
    void playWithPad(std::unique_ptr<PadDevice> device);

    static void reflect(Reflection<AutoPlayer>& r);

private:
    std::string act();        // the screen it acted on; empty when there is nothing to do
    std::string actInLevel(); // empty when no level is in the scene
    bool dialogUp() const;
    void watch(const std::string& screen, float now);
    float nextAction_ = 0;
    float started_ = -1;
    AutoPilot pilot_;
    std::unique_ptr<PadPilot> pad_;
    MenuPilot menus_;
    bool sawLevel_ = false;
    Ref<LevelsController> level_; // the level being played
    bool counted_ = false;        // its completion (or its loss) is counted
    bool leaving_ = false;        // the way out of its completion dialog is tapped
    bool abandoning_ = false;     // given up on: leaving it through the pause dialog
    int completed_ = 0;
    std::string screen_; // where it was at the last action
    float screenSince_ = 0;
};

} // namespace sh
