#pragma once
// Every synthesised sound and music track by name, and the "synth" clip provider built on
// them: "synth:glass_break", "synth:shot_rifle?variant=2&pitch=0.9", "synth:music_villa".
#include "platform/engine/assets.h"
#include "platform/media/audio.h"

#include <memory>
#include <string>
#include <vector>

namespace sh {

struct SoundBank {
    // Every sound name, sorted; the music is not among them.
    static const std::vector<std::string>& names();
    // The music tracks' names ("music_menu", "music_flat", ...), sorted: stereo loops of tens
    // of seconds, served by the same recipes ("synth:music_office").
    static const std::vector<std::string>& musicNames();
    // Builds the sound a "synth:" recipe names; null, with why, for an unknown name or a bad
    // parameter.
    static std::shared_ptr<AudioClip> build(const AssetRecipe& recipe, std::string& why);
};

} // namespace sh
