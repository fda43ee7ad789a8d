#pragma once
// The tap-to-fill prompt: a full-screen overlay whose bar drains by itself while the player
// taps to fill it. Passing the low mark asks the publisher for an interstitial; reaching the
// high mark sends the ad event and, a second later, runs the caller's continuation and hides.
// One prompt serves the whole run: it is made from its UI template on first use and survives
// scene loads.
#include "platform/engine.h"
#include "platform/ui.h"

#include <functional>

namespace sh {

class CheckTouch final : public Behaviour {
public:
    static constexpr const char* templatePath = "Template/UITemplate/ChestTouch";
    static constexpr float drainPerStep = 0.004f;
    static constexpr float fillPerTap = 0.1f;
    static constexpr float lowMark = 0.1f;
    static constexpr float highMark = 0.6f;
    static constexpr float interstitialDelay = 1.0f;
    static constexpr float finishingDelay = 1.0f;

    static Ref<CheckTouch> Instance;

    Ref<Slider> slider;
    std::function<void()> action;
    bool isGet = false;
    bool isAd = false;

    // Shows the prompt with `action` (may be empty) as what follows it.
    static void Show(std::function<void()> action);

    void TouchCheck();
    void CheckValue();
    void Next();

    void start() override;
    void fixedUpdate() override;

    static void reflect(Reflection<CheckTouch>& r);

private:
    // Counts showings, so a continuation that shows the prompt again is not hidden by the
    // showing it ends.
    unsigned showing_ = 0;
};

} // namespace sh
