#include "game/menus/sound_toggle.h"

#include "platform/media/audio.h"
#include "platform/settings.h"

namespace sh {

bool SoundToggle::on() { return Settings::getString(key) == "True"; }

void SoundToggle::awake() {
    if (!Settings::hasKey(key)) {
        Settings::setString(key, "True");
        Settings::save();
    }
    apply();
}

void SoundToggle::Toggle() {
    Settings::setString(key, on() ? "False" : "True");
    Settings::save();
    apply();
}

void SoundToggle::update() {
    // The settings panel switches the same setting: the label says what it says.
    if (Settings::changeCount() != seen_) apply();
}

void SoundToggle::apply() {
    seen_ = Settings::changeCount();
    AudioListener::setVolume(on() ? 1.0f : 0.0f);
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
