#pragma once
// A bot that plays the gameplay scene the way a person would: it presses the start button,
// closes the item list, taps through prompts, breaks the active wave's props one at a time, and
// ends the run when a result dialog opens (exit 0 on completion, 1 on failure). Used by
// `shatterhouse --autoplay` for unattended runs and smoke tests.
#include "platform/engine.h"

#include <set>
#include <string_view>

namespace sh {

class AutoPlayer final : public Behaviour {
public:
    float thinkInterval = 0.35f; // real seconds between two actions
    float giveUpAfter = 300;     // real seconds without a result before the run fails

    void update() override;

    static void reflect(Reflection<AutoPlayer>& r);

private:
    bool act();
    bool breakNextTarget();
    float nextAction_ = 0;
    float started_ = -1;
    std::set<ObjectHandle, bool (*)(const ObjectHandle&, const ObjectHandle&)> hit_{
        [](const ObjectHandle& a, const ObjectHandle& b) {
            return a.index != b.index ? a.index < b.index : a.generation < b.generation;
        }};
};

// Clicks the first active button under `root` bound to `method`; false when there is none.
bool clickButtonBoundTo(GameObject& root, std::string_view method);

} // namespace sh
