#pragma once
// The generated art, grouped by family. Each recipe is a pure function of its parameters, so
// the same recipe text always gives the same data.
#include "content/art/art_params.h"
#include "platform/media/material.h"
#include "platform/media/model.h"
#include "platform/media/texture.h"

#include <memory>
#include <span>

namespace sh::art {

// Which broken forms the catalogue derives from a model: "chunks=1" pre-cut pieces,
// "fractured=1" many small shards. A recipe that draws its own broken form reads "broken".
enum Breakage : unsigned { Whole = 0, Chunks = 1, Shards = 2 };

struct ModelRecipe {
    const char* name;
    std::shared_ptr<Model> (*make)(ArtParams&);
    unsigned breakage = Whole;
    const char* inside = nullptr; // material of cut faces; null for a plain copy of the first
};
struct MeshRecipe {
    const char* name;
    std::shared_ptr<Mesh> (*make)(ArtParams&);
};
struct TextureRecipe {
    const char* name;
    std::shared_ptr<Texture> (*make)(ArtParams&);
};
struct SpriteRecipe {
    const char* name;
    std::shared_ptr<Sprite> (*make)(ArtParams&);
};
struct MaterialRecipe {
    const char* name;
    std::shared_ptr<Material> (*make)(ArtParams&);
};

std::span<const ModelRecipe> itemModels();
std::span<const ModelRecipe> weaponModels();
std::span<const ModelRecipe> characterModels();
std::span<const ModelRecipe> furnitureModels();
std::span<const ModelRecipe> roomModels();
std::span<const MeshRecipe> primitiveMeshes();
std::span<const TextureRecipe> surfaceTextures();
std::span<const MaterialRecipe> surfaceMaterials();
std::span<const SpriteRecipe> uiSprites();
// Each interior's own furniture and surfaces.
std::span<const ModelRecipe> flatModels();
std::span<const ModelRecipe> officeModels();
std::span<const ModelRecipe> villaModels();
std::span<const ModelRecipe> warehouseModels();
std::span<const MaterialRecipe> flatMaterials();
std::span<const MaterialRecipe> officeMaterials();
std::span<const MaterialRecipe> villaMaterials();
std::span<const MaterialRecipe> warehouseMaterials();

} // namespace sh::art
