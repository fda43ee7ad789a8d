/*
 * Runs one shared prompt through its showings. Show makes or reuses the prompt, resets its bar and
 * flags and stores the continuation. Taps raise the bar while fixedUpdate lowers it, and
 * CheckValue compares it with the two marks, each of which acts once per showing. Next then runs
 * the continuation and hides the prompt, unless the continuation has shown it again.
 */
#include "game/monetisation/check_touch.h"

#include "platform/publisher.h"

#include <utility>

namespace sh {

Ref<CheckTouch> CheckTouch::Instance;

void CheckTouch::Show(std::function<void()> action) {
    if (!Instance) {
        GameObject* prompt = instantiate(Resources::load(templatePath));
        CheckTouch* found = prompt ? prompt->getComponent<CheckTouch>() : nullptr;
        if (!found) {
            // Without its template the prompt cannot stand in the way: go straight on.
            Log::error(std::string(templatePath) + ": no CheckTouch in the template; the prompt is skipped");
            if (prompt) Object::destroy(prompt);
            if (action) action();
            return;
        }
        Instance = found;
        Object::dontDestroyOnLoad(prompt);
    }
    CheckTouch& prompt = *Instance;
    // A finishing call left over from an earlier showing must not end this one.
    prompt.cancelInvoke("Next");
    // Next compares this count before and after the continuation to notice a new showing.
    ++prompt.showing_;
    prompt.action = std::move(action);
    prompt.isGet = false;
    prompt.isAd = false;
    if (prompt.slider) prompt.slider->setValue(0);
    prompt.gameObject().setActive(true);
}

void CheckTouch::start() {
    if (!Instance) Instance = this;
    if (gameObject().parent() == nullptr) Object::dontDestroyOnLoad(&gameObject());
}

void CheckTouch::fixedUpdate() {
    // One tap's 0.1 is drained again in 25 fixed steps of 0.004.
    if (slider) slider->setValue(slider->value() - drainPerStep);
}

void CheckTouch::TouchCheck() {
    if (slider) slider->setValue(slider->value() + fillPerTap);
}

void CheckTouch::CheckValue() {
    if (!slider) return;
    const float value = slider->value();
    PublisherBridge& bridge = PublisherBridge::instance();
    // The flag is set even when the bridge is shielded, so the low mark is considered once per
    // showing.
    if (value >= lowMark && !isAd) {
        isAd = true;
        if (!bridge.isShielded()) bridge.showInterstitial(interstitialDelay);
    }
    // From an empty bar the high mark takes at least six taps of 0.1, more with the drain. isGet
    // keeps later changes from scheduling Next twice.
    if (value < highMark || isGet) return;
    isGet = true;
    if (bridge.isShielded()) {
        Next();
        return;
    }
    bridge.adEvent(static_cast<int>(PublisherAdKind::None), [] {});
    // The name must match the one Show passes to cancelInvoke.
    invoke("Next", finishingDelay);
}

void CheckTouch::Next() {
    const unsigned ending = showing_;
    // Run a copy: the continuation may show the prompt again and replace `action`.
    if (auto then = action) then();
    if (showing_ == ending) gameObject().setActive(false);
}

void CheckTouch::reflect(Reflection<CheckTouch>& r) {
    r.field("slider", &CheckTouch::slider)
        .method("TouchCheck", &CheckTouch::TouchCheck)
        .method("CheckValue", &CheckTouch::CheckValue)
        .method("Next", &CheckTouch::Next);
}
SH_REFLECT(CheckTouch);

} // namespace sh
