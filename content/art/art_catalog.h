#pragma once
// Every generated picture, material, mesh and model by kind and name, and the "gen" providers
// built on them. A model recipe is also a mesh recipe: the model flattened into one mesh.
#include "content/art/recipes.h"
#include "platform/engine/assets.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sh::art {

struct ArtCatalog {
    // The kinds served: "mesh", "texture", "material", "sprite", "model".
    static const std::vector<std::string>& kinds();
    // Every recipe name of a kind, sorted; empty for a kind not served.
    static std::vector<std::string> names(std::string_view kind);
    // Builds what a "gen:" recipe names; null, with why, for an unknown name or a bad parameter.
    static std::shared_ptr<void> build(std::string_view kind, const AssetRecipe& recipe, std::string& why);
    static const ModelRecipe* model(std::string_view name);
};

} // namespace sh::art
