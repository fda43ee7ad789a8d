// Scene fields of kind mesh, texture, material, sprite and model take "gen:<name>" recipes
// from the art catalogue.
#include "content/art/art_catalog.h"
#include "content/generator_fingerprint.h"

namespace sh::art {
namespace {

[[maybe_unused]] const bool registered = [] {
    for (const std::string& kind : ArtCatalog::kinds())
        Assets::registerProvider(
            kind, "gen",
            [kind](const AssetRecipe& recipe, std::string& why) { return ArtCatalog::build(kind, recipe, why); },
            generatorDiskVersion());
    return true;
}();

} // namespace
} // namespace sh::art
