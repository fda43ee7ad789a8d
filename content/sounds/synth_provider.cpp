// Scene fields of kind "clip" take "synth:<name>" recipes from the sound bank.
#include "content/generator_fingerprint.h"
#include "content/sounds/sound_bank.h"

namespace sh {
namespace {

[[maybe_unused]] const bool registered = [] {
    Assets::registerProvider(
        AudioClip::assetKind, "synth",
        [](const AssetRecipe& recipe, std::string& why) -> std::shared_ptr<void> {
            return SoundBank::build(recipe, why);
        },
        generatorDiskVersion());
    return true;
}();

} // namespace
} // namespace sh
