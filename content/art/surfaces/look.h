#pragma once
// A material as a line of a table: its colour, texture, finish and blend. Each family of art
// keeps its own table and turns it into named material recipes with lookRecipes.
#include "content/art/recipes.h"

#include <array>
#include <utility>

namespace sh::art {

struct Look {
    const char* name;
    Color color;
    const char* texture = nullptr; // a surfaceTextures() name
    float textureScale = 1;        // repeats per metre of UV
    float roughness = 0.8f;
    float metallic = 0;
    BlendMode blend = BlendMode::Opaque;
    Color emission{0, 0, 0, 1};
    bool doubleSided = false;
};

// Null only for a table naming a texture that does not exist; the art tests catch that.
std::shared_ptr<Material> buildLook(const Look& look);

namespace detail {
template <const auto& Looks, std::size_t I>
std::shared_ptr<Material> makeLook(ArtParams&) {
    return buildLook(Looks[I]);
}
template <const auto& Looks, std::size_t... I>
constexpr auto lookTable(std::index_sequence<I...>) {
    return std::array<MaterialRecipe, sizeof...(I)>{MaterialRecipe{Looks[I].name, makeLook<Looks, I>}...};
}
} // namespace detail

// One material recipe per line of `Looks`, a constexpr array of Look with static storage.
template <const auto& Looks>
constexpr auto lookRecipes() {
    return detail::lookTable<Looks>(std::make_index_sequence<std::size(Looks)>());
}

} // namespace sh::art
