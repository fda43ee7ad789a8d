// Scene fields of kind mesh, texture, material, sprite and model take "gen:<name>" recipes
// from the art catalogue.
#include "content/art/art_catalog.h"

namespace sh::art {
namespace {

// Raise whenever a generator changes what a recipe gives, or pictures and meshes kept on disk
// by an older build would be shown in place of the new ones.
constexpr int artVersion = 1;

[[maybe_unused]] const bool registered = [] {
    for (const std::string& kind : ArtCatalog::kinds())
        Assets::registerProvider(kind, "gen", [kind](const AssetRecipe& recipe, std::string& why) {
            return ArtCatalog::build(kind, recipe, why);
        }, artVersion);
    return true;
}();

} // namespace
} // namespace sh::art
