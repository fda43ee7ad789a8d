/*
 * Flips a stored setting and keeps a label in step with it by comparing change counts.
 */
#include "game/menus/sound_toggle.h"

#include "platform/settings.h"

namespace sh {

bool SoundToggle::on() { return Settings::getString(key) != "False"; }

void SoundToggle::awake() {
    if (!Settings::hasKey(key)) {
        Settings::setString(key, "True");
        Settings::save();
    }
    showLabel();
}

void SoundToggle::update() {
    // Redraws only when the count has moved since the last showLabel, which spares rewriting the
    // text each frame.
    if (Settings::changeCount() != shownChanges_) showLabel();
}

void SoundToggle::Toggle() {
    // Any value but "False" counts as on, so a press on such a value stores "False".
    Settings::setString(key, on() ? "False" : "True");
    Settings::save();
    showLabel();
}

void SoundToggle::showLabel() {
    shownChanges_ = Settings::changeCount();
    if (label) label->text = on() ? onText : offText;
}

void SoundToggle::reflect(Reflection<SoundToggle>& r) {
    r.field("label", &SoundToggle::label)
        .field("onText", &SoundToggle::onText)
        .field("offText", &SoundToggle::offText)
        .method("Toggle", &SoundToggle::Toggle);
}
SH_REFLECT(SoundToggle);

} // namespace sh
