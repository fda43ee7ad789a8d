#pragma once
// The player's mix: master, effects and music volumes and the sound switch, as the settings
// hold them. A source is heard at its own volume times its group's volume, the master volume
// and the switch. Settings that are missing, of another type or out of range never silence
// the game by mistake: a missing or unreadable volume is full, one out of range is clamped,
// and only "Sounds" reading exactly "False" turns sound off.
#include "platform/media/audio.h"

namespace sh {

struct AudioMix {
    static constexpr const char* masterKey = "MasterVolume";
    static constexpr const char* effectsKey = "EffectsVolume";
    static constexpr const char* musicKey = "MusicVolume";
    static constexpr const char* soundsKey = "Sounds";

    float master = 1;
    float effects = 1;
    float music = 1;
    bool soundOn = true;

    static AudioMix fromSettings();
    // What a source of `group` at volume 1 is heard at.
    float gain(AudioGroup group) const;
};

} // namespace sh
