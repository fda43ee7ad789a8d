// Materials by name, "gen:glass": the surface families and a palette for every item, piece of
// furniture, gun and outfit. Textured ones load their texture as "gen:<texture>", shared.
#include "content/art/recipes.h"
#include "content/art/surfaces/look.h"

#include "platform/engine/assets.h"

namespace sh::art {
namespace {

// Short for the blend column of the table below. The rows are filled by position in the order of
// Look's fields, so a row that needs a late field must spell out the ones before it: "rugFabric"
// writes Opaque and a black emission merely to reach doubleSided. Fields left off the end take
// Look's defaults, so a row that stops after roughness is non-metallic, opaque, unlit and
// single-sided. Inserting a field in the middle of Look would shift the meaning of these values.
constexpr BlendMode see = BlendMode::Transparent;

// clang-format off
constexpr Look looks[] = {
    // Surface families.
    {"wood", {1, 1, 1, 1}, "wood", 1, 0.7f},
    {"plaster", {1, 1, 1, 1}, "plaster", 0.5f, 0.95f},
    {"tile", {1, 1, 1, 1}, "tile", 1, 0.35f},
    {"fabric", {1, 1, 1, 1}, "fabric", 2, 1},
    {"metal", {1, 1, 1, 1}, "metal", 1, 0.35f, 1},
    {"glass", {0.85f, 0.93f, 1, 0.3f}, "glass", 1, 0.05f, 0, see},
    {"screen", {1, 1, 1, 1}, "screen", 1, 0.1f, 0, BlendMode::Opaque, {0.35f, 0.35f, 0.38f, 1}},
    // Room.
    {"floorWood", {0.9f, 0.8f, 0.7f, 1}, "wood", 0.5f, 0.6f},
    {"wallPlaster", {0.95f, 0.92f, 0.85f, 1}, "plaster", 0.5f, 0.95f},
    {"ceilingPlaster", {1, 1, 1, 1}, "plaster", 0.5f, 1},
    {"kitchenTile", {1, 1, 1, 1}, "tile", 1, 0.3f},
    // What a window shows: bright daylight, lit by itself so it reads as outdoors.
    {"daylight", {0.78f, 0.87f, 1, 1}, nullptr, 1, 1, 0, BlendMode::Opaque, {0.78f, 0.87f, 1, 1}},
    // Items.
    {"bottleGlass", {0.2f, 0.55f, 0.25f, 0.55f}, "glass", 4, 0.05f, 0, see},
    {"bottleLabel", {0.92f, 0.86f, 0.62f, 1}, nullptr, 1, 0.9f},
    {"bottleCap", {0.8f, 0.7f, 0.2f, 1}, nullptr, 1, 0.3f, 1},
    {"bulbGlass", {1, 0.97f, 0.85f, 0.6f}, nullptr, 1, 0.05f, 0, see, {1, 0.9f, 0.6f, 1}},
    {"bulbGlassBroken", {0.95f, 0.95f, 0.9f, 0.45f}, nullptr, 1, 0.05f, 0, see, {0, 0, 0, 1}, true},
    {"brass", {0.85f, 0.68f, 0.3f, 1}, nullptr, 1, 0.3f, 1},
    {"ceramicWhite", {0.95f, 0.95f, 0.93f, 1}, nullptr, 1, 0.25f},
    {"ceramicRed", {0.75f, 0.15f, 0.12f, 1}, nullptr, 1, 0.25f},
    {"vaseCeramic", {1, 1, 1, 1}, nullptr, 1, 0.15f}, // blue and cream from the vertices
    {"terracotta", {0.72f, 0.38f, 0.22f, 1}, nullptr, 1, 0.85f},
    {"lampShade", {0.95f, 0.75f, 0.25f, 1}, nullptr, 1, 0.6f, 0, BlendMode::Opaque, {0, 0, 0, 1}, true},
    {"lampMetal", {0.15f, 0.15f, 0.16f, 1}, "metal", 2, 0.4f, 1},
    {"aluminium", {0.78f, 0.79f, 0.82f, 1}, "metal", 2, 0.3f, 1},
    {"plasticBlack", {0.08f, 0.08f, 0.09f, 1}, nullptr, 1, 0.45f},
    {"plasticGrey", {0.35f, 0.36f, 0.38f, 1}, nullptr, 1, 0.5f},
    {"keyboard", {0.15f, 0.15f, 0.17f, 1}, nullptr, 1, 0.7f},
    {"melonSkin", {0.85f, 0.78f, 0.35f, 1}, nullptr, 1, 0.6f},
    {"melonFlesh", {0.98f, 0.7f, 0.42f, 1}, nullptr, 1, 0.7f},
    {"watermelonRind", {0.15f, 0.45f, 0.15f, 1}, nullptr, 1, 0.5f},
    {"watermelonFlesh", {0.9f, 0.2f, 0.22f, 1}, nullptr, 1, 0.7f},
    {"leaf", {0.25f, 0.6f, 0.2f, 1}, nullptr, 1, 0.7f, 0, BlendMode::Opaque, {0, 0, 0, 1}, true},
    {"soil", {0.25f, 0.17f, 0.1f, 1}, nullptr, 1, 1},
    {"lightWood", {1, 0.95f, 0.85f, 1}, "wood", 2, 0.7f},
    {"darkWood", {0.55f, 0.42f, 0.32f, 1}, "wood", 2, 0.6f},
    {"barrelRed", {0.7f, 0.12f, 0.08f, 1}, "metal", 1, 0.5f, 0.6f},
    {"ironBand", {0.22f, 0.22f, 0.24f, 1}, "metal", 2, 0.5f, 1},
    {"marble", {0.92f, 0.91f, 0.88f, 1}, "plaster", 3, 0.3f},
    {"bronze", {0.6f, 0.42f, 0.22f, 1}, "metal", 2, 0.35f, 1},
    {"cardboard", {0.72f, 0.56f, 0.36f, 1}, "fabric", 1, 1},
    // Guns.
    // Blued steel: partly metallic, since nothing in the rooms is there for it to reflect.
    {"gunMetal", {0.3f, 0.31f, 0.34f, 1}, "metal", 4, 0.4f, 0.45f},
    {"gunPolymer", {0.12f, 0.12f, 0.12f, 1}, nullptr, 1, 0.7f},
    {"gunWood", {0.75f, 0.5f, 0.32f, 1}, "wood", 3, 0.5f},
    {"olive", {0.32f, 0.38f, 0.2f, 1}, nullptr, 1, 0.6f, 0.2f},
    {"rocketRed", {0.7f, 0.15f, 0.1f, 1}, nullptr, 1, 0.5f, 0.3f},
    {"shovelSteel", {0.5f, 0.52f, 0.55f, 1}, "metal", 3, 0.45f, 1},
    // People.
    {"skin", {0.87f, 0.68f, 0.55f, 1}, nullptr, 1, 0.7f},
    {"hair", {0.2f, 0.13f, 0.08f, 1}, nullptr, 1, 0.9f},
    {"enemyCloth", {0.55f, 0.1f, 0.1f, 1}, "fabric", 2, 0.9f},
    {"enemyDark", {0.1f, 0.1f, 0.12f, 1}, "fabric", 2, 0.9f},
    {"friendlyShirt", {0.25f, 0.5f, 0.85f, 1}, "fabric", 2, 0.9f},
    {"friendlyTrousers", {0.7f, 0.62f, 0.42f, 1}, "fabric", 2, 0.9f},
    {"boots", {0.18f, 0.12f, 0.08f, 1}, nullptr, 1, 0.6f},
    // Furniture.
    {"sofaFabric", {0.3f, 0.52f, 0.55f, 1}, "fabric", 2, 1},
    {"armchairFabric", {0.62f, 0.32f, 0.25f, 1}, "fabric", 2, 1},
    {"rugFabric", {0.6f, 0.22f, 0.25f, 1}, "fabric", 1, 1, 0, BlendMode::Opaque, {0, 0, 0, 1}, true},
    {"bedSheet", {0.9f, 0.9f, 0.95f, 1}, "fabric", 2, 1},
    {"blanket", {0.35f, 0.4f, 0.65f, 1}, "fabric", 2, 1},
    {"appliance", {0.93f, 0.94f, 0.95f, 1}, nullptr, 1, 0.3f, 0.1f},
    {"counterTop", {0.3f, 0.3f, 0.32f, 1}, "plaster", 4, 0.3f},
    {"chrome", {0.85f, 0.86f, 0.88f, 1}, nullptr, 1, 0.15f, 1},
    {"painted", {1, 1, 1, 1}, nullptr, 1, 0.7f}, // colours come from the vertices
};
// clang-format on

constexpr auto recipes = lookRecipes<looks>();

} // namespace

// Copies a table row into a newly allocated material, then attaches its texture. The recipes made
// by lookRecipes call this with their own row and ignore their parameters, so the row alone
// decides the result. Callers must allow for null, which is returned when a named texture fails to
// load.
std::shared_ptr<Material> buildLook(const Look& look) {
    auto m = std::make_shared<Material>();
    m->name = look.name;
    m->color = look.color;
    // One factor serves both axes, so the texture isn't stretched. At 0.5, as for "floorWood", one
    // repeat covers two metres of UV.
    m->textureScale = {look.textureScale, look.textureScale};
    m->roughness = look.roughness;
    m->metallic = look.metallic;
    m->blend = look.blend;
    m->emission = look.emission;
    // Transparent materials are double-sided whatever the row says, so the far side of a bottle
    // shows through the near one. "bulbGlass" leaves the flag off and still gets it here, while an
    // opaque sheet such as "leaf" has to ask for it.
    m->doubleSided = look.doubleSided || look.blend == BlendMode::Transparent;
    // Decided by blend mode and not by alpha, so a window pane made of "glass" doesn't throw a
    // shadow like a solid board.
    m->castShadows = look.blend != BlendMode::Transparent;
    // A row with no texture skips loading and can't fail; its look comes from the colour and
    // finish values alone.
    if (look.texture) {
        std::string why;
        // The "wood" material asks for "gen:wood", which is also its own public name; the Texture
        // type given to load is what tells the two apart.
        m->texture = Assets::load<Texture>(std::string("gen:") + look.texture, why);
        // The half-built material is dropped, so a missing texture shows up as a failed recipe and
        // not as a plain-coloured surface.
        if (!m->texture) return nullptr; // only a broken table gets here; the registry reports it
    }
    return m;
}

// The span points at a constexpr array with static storage, so it stays valid and is ready before
// any dynamic initialisation. The recipes follow the rows of `looks` in order, so adding a row
// there is enough to publish a new material.
std::span<const MaterialRecipe> surfaceMaterials() { return recipes; }

} // namespace sh::art
