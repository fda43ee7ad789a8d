#include "game/controls/touch_layout.h"

#include "platform/device.h"
#include "platform/settings.h"

namespace sh {

void TouchLayout::reflect(Reflection<TouchLayout>& r) { r.field("controls", &TouchLayout::controls); }
SH_REFLECT(TouchLayout);

bool TouchLayout::shows() {
    const std::string chosen = Settings::getString(settingsKey, "Auto");
    if (chosen == "On") return true;
    if (chosen == "Off") return false;
    return Settings::getInt("TouchControls", TouchScreen::present() ? 1 : 0) != 0;
}

void TouchLayout::awake() {
    if (!controls) {
        if (!shows()) gameObject().setActive(false);
        return;
    }
    apply();
}

void TouchLayout::update() {
    if (controls && Settings::changeCount() != seen_) apply();
}

void TouchLayout::apply() {
    seen_ = Settings::changeCount();
    // Only a change of the decision touches the controls: whatever else put them away (the
    // bot plays without them) is left as it is while progress is saved.
    const bool show = shows();
    if (decided_ && show == shown_) return;
    decided_ = true;
    shown_ = show;
    if (controls) controls->setActive(show);
}

} // namespace sh
