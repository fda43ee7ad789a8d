// The flat's own furniture and surfaces, real sizes in metres, fronts to +Z, standing on y = 0.
#include "content/art/furniture/furniture_kit.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"
#include "content/art/recipes.h"
#include "content/art/surfaces/look.h"

namespace sh::art {
namespace {

// clang-format off
constexpr Look looks[] = {
    {"flatWall", {0.92f, 0.9f, 0.86f, 1}, "plaster", 0.5f, 0.95f},
};
// clang-format on
constexpr auto materials = lookRecipes<looks>();

std::shared_ptr<Model> flatPlaceholder(ArtParams&) {
    Piece s("flatPlaceholder");
    s.box("flatWall", {0.5f, 0.5f, 0.5f}, {0, 0.25f, 0});
    return s.model();
}

const ModelRecipe models[] = {
    {"flatPlaceholder", flatPlaceholder},
};

} // namespace

std::span<const ModelRecipe> flatModels() { return models; }
std::span<const MaterialRecipe> flatMaterials() { return materials; }

} // namespace sh::art
