#pragma once
// A bot that plays the gameplay scene the way a person would: it presses the start button,
// closes the item list, taps through prompts, plays the level through the player's input
// (AutoPilot: turn, walk, aim, fire, reload, throw), and ends the run when a result dialog
// opens (exit 0 on completion, 1 on failure). Used by `shatterhouse --autoplay` for unattended
// runs and smoke tests.
#include "kit/autoplay/auto_pilot.h"
#include "platform/engine.h"

#include <string_view>

namespace sh {

class AutoPlayer final : public Behaviour {
public:
    float thinkInterval = 0.35f; // real seconds between two actions
    float giveUpAfter = 300;     // real seconds without a result before the run fails
    float noLevelAfter = 10;     // real seconds without a level in the scene before the run fails

    void update() override;

    static void reflect(Reflection<AutoPlayer>& r);

private:
    bool act();
    bool dialogUp() const;
    float nextAction_ = 0;
    float started_ = -1;
    AutoPilot pilot_;
    bool sawLevel_ = false;
};

// Clicks the first active button under `root` bound to `method`; false when there is none.
bool clickButtonBoundTo(GameObject& root, std::string_view method);

} // namespace sh
