#pragma once
// Every synthesised sound by name, and the "synth" clip provider built on them:
// "synth:glass_break", "synth:shot_rifle?variant=2&pitch=0.9".
#include "platform/engine/assets.h"
#include "platform/media/audio.h"

#include <memory>
#include <string>
#include <vector>

namespace sh {

struct SoundBank {
    // Every sound name, sorted.
    static const std::vector<std::string>& names();
    // Builds the sound a "synth:" recipe names; null, with why, for an unknown name or a bad
    // parameter.
    static std::shared_ptr<AudioClip> build(const AssetRecipe& recipe, std::string& why);
};

} // namespace sh
