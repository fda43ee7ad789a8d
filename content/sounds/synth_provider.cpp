// Scene fields of kind "clip" take "synth:<name>" recipes from the sound bank.
#include "content/sounds/sound_bank.h"

namespace sh {
namespace {

// Raise whenever a recipe or the synthesis changes what a sound gives, or sounds kept on disk
// by an older build would play in place of the new ones.
constexpr int soundVersion = 1;

[[maybe_unused]] const bool registered = [] {
    Assets::registerProvider(AudioClip::assetKind, "synth",
                             [](const AssetRecipe& recipe, std::string& why) -> std::shared_ptr<void> {
                                 return SoundBank::build(recipe, why);
                             },
                             soundVersion);
    return true;
}();

} // namespace
} // namespace sh
