#include "runtime/audio/audio_mix.h"

#include "platform/settings.h"
#include "runtime/settings/settings_store.h"

#include <algorithm>
#include <cmath>

namespace sh {
namespace {

float volumeSetting(const char* key) {
    // A float stored under another type reads as the default, as does a key never written.
    const float v = Settings::getFloat(key, 1.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

} // namespace

AudioMix AudioMix::fromSettings() {
    AudioMix mix;
    // Before the game has its store there is nothing the player chose yet; reading would
    // only make a throwaway store.
    if (!hasSettingsStore()) return mix;
    mix.master = volumeSetting(masterKey);
    mix.effects = volumeSetting(effectsKey);
    mix.music = volumeSetting(musicKey);
    mix.soundOn = Settings::getString(soundsKey) != "False";
    return mix;
}

float AudioMix::gain(AudioGroup group) const {
    if (!soundOn) return 0;
    return master * (group == AudioGroup::Music ? music : effects);
}

} // namespace sh
