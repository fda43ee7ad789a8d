// The flat's own furniture and surfaces, real sizes in metres, fronts to +Z, standing on y = 0.
// A lived-in home: oak floors, painted plaster, tiled kitchen and bathroom, warm lamps.
#include "content/art/furniture/furniture_kit.h"
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"
#include "content/art/recipes.h"
#include "content/art/surfaces/look.h"

namespace sh::art {
namespace {

// clang-format off
constexpr Look looks[] = {
    // Walls: each room its own paint, the wet rooms tiled.
    {"flatWallLiving", {0.96f, 0.88f, 0.74f, 1}, "plaster", 0.5f, 0.95f},
    {"flatWallHall", {0.78f, 0.84f, 0.72f, 1}, "plaster", 0.5f, 0.95f},
    {"flatWallBedroom", {0.86f, 0.74f, 0.72f, 1}, "plaster", 0.5f, 0.95f},
    {"flatWallKitchen", {0.98f, 0.93f, 0.78f, 1}, "plaster", 0.5f, 0.9f},
    {"flatWallTile", {0.9f, 0.95f, 0.97f, 1}, "tile", 2, 0.25f},
    {"flatSplashback", {0.62f, 0.78f, 0.72f, 1}, "tile", 3, 0.25f},
    {"flatSkirting", {0.96f, 0.95f, 0.92f, 1}, nullptr, 1, 0.5f},
    // Floors and ceilings.
    {"flatOak", {0.86f, 0.66f, 0.46f, 1}, "wood", 0.6f, 0.55f},
    {"flatHallOak", {0.66f, 0.48f, 0.34f, 1}, "wood", 0.8f, 0.55f},
    {"flatKitchenFloor", {0.78f, 0.5f, 0.36f, 1}, "tile", 1.5f, 0.4f},
    {"flatBathFloor", {0.55f, 0.62f, 0.7f, 1}, "tile", 3, 0.3f},
    {"flatCeiling", {1, 0.98f, 0.95f, 1}, "plaster", 0.5f, 1},
    // Fittings.
    {"flatCabinet", {0.58f, 0.7f, 0.6f, 1}, nullptr, 1, 0.5f},
    {"flatPaint", {0.95f, 0.94f, 0.9f, 1}, nullptr, 1, 0.45f},
    {"flatPorcelain", {0.97f, 0.97f, 0.96f, 1}, nullptr, 1, 0.12f},
    {"flatMirror", {0.9f, 0.93f, 0.95f, 1}, nullptr, 1, 0.03f, 1},
    {"flatHob", {0.06f, 0.06f, 0.07f, 1}, nullptr, 1, 0.2f},
    {"flatFrontDoor", {0.42f, 0.2f, 0.16f, 1}, "wood", 1, 0.5f},
    {"flatCanvas", {1, 1, 1, 1}, nullptr, 1, 0.8f}, // colours from the vertices
    {"flatFrosted", {0.9f, 0.95f, 1, 0.7f}, "glass", 1, 0.3f, 0, BlendMode::Transparent},
    {"flatDomeGlass", {1, 0.96f, 0.88f, 1}, nullptr, 1, 0.3f, 0, BlendMode::Opaque, {0.9f, 0.78f, 0.55f, 1}},
};
// clang-format on
constexpr auto materials = lookRecipes<looks>();

// A kitchen table for four.
std::shared_ptr<Model> flatKitchenTable(ArtParams&) {
    Piece s("flatKitchenTable");
    s.box("lightWood", {1.2f, 0.035f, 0.8f}, {0, 0.7325f, 0}, 0.008f);
    s.box("lightWood", {1.08f, 0.07f, 0.68f}, {0, 0.68f, 0}, 0.004f);
    s.legs("lightWood", 1.2f, 0.8f, 0.715f, 0.05f, 0.07f);
    return s.model();
}

// Painted wall cupboards, hung by their bottom edge: place them at the height of that edge.
std::shared_ptr<Model> flatWallCabinet(ArtParams& p) {
    const float w = p.number("width", 1.2f, 0.3f, 3);
    Piece s("flatWallCabinet");
    s.box("flatCabinet", {w, 0.7f, 0.33f}, {0, 0.35f, 0}, 0.006f);
    const int doors = w > 0.7f ? 2 : 1;
    const float dw = w / doors;
    for (int i = 0; i < doors; ++i) {
        const float x = -w / 2 + dw * (i + 0.5f);
        s.box("flatCabinet", {dw - 0.01f, 0.66f, 0.02f}, {x, 0.35f, 0.175f}, 0.004f);
        s.box("chrome", {0.015f, 0.1f, 0.02f}, {x + (i == 0 ? dw / 2 - 0.06f : -dw / 2 + 0.06f), 0.1f, 0.19f}, 0.004f);
    }
    return s.model();
}

// A freestanding cooker: oven below, four rings on a black hob, the same height as the worktop.
std::shared_ptr<Model> flatCooker(ArtParams&) {
    Piece s("flatCooker");
    s.box("appliance", {0.6f, 0.9f, 0.6f}, {0, 0.45f, 0}, 0.01f);
    s.box("flatHob", {0.58f, 0.02f, 0.56f}, {0, 0.91f, 0}, 0.004f);
    for (float x : {-0.14f, 0.14f})
        for (float z : {-0.13f, 0.13f}) s.mesh("ironBand", cylinder(0.08f, 0.012f, 16), transformOf({x, 0.92f, z}));
    s.box("glass", {0.46f, 0.36f, 0.01f}, {0, 0.42f, 0.302f}, 0.002f); // oven window
    s.box("chrome", {0.44f, 0.02f, 0.03f}, {0, 0.68f, 0.33f}, 0.008f);
    for (int i = 0; i < 4; ++i)
        s.mesh("plasticBlack", cylinder(0.018f, 0.025f, 10),
               transformOf({-0.21f + i * 0.14f, 0.8f, 0.3f}, rotationDegrees(90, 0, 0)));
    s.box("appliance", {0.6f, 0.1f, 0.03f}, {0, 0.97f, -0.285f}, 0.005f); // upstand
    return s.model();
}

// A bath against the wall, its rim 0.55 up, a tap at the head end.
std::shared_ptr<Model> flatBathtub(ArtParams&) {
    Piece s("flatBathtub");
    const float l = 1.7f, d = 0.75f, h = 0.55f;
    s.box("flatPorcelain", {l, h - 0.08f, d}, {0, (h - 0.08f) / 2, 0}, 0.02f);     // panel and body
    s.box("flatPorcelain", {l, 0.08f, 0.08f}, {0, h - 0.04f, d / 2 - 0.04f}, 0.02f); // rim
    s.box("flatPorcelain", {l, 0.08f, 0.08f}, {0, h - 0.04f, -d / 2 + 0.04f}, 0.02f);
    s.box("flatPorcelain", {0.08f, 0.08f, d}, {l / 2 - 0.04f, h - 0.04f, 0}, 0.02f);
    s.box("flatPorcelain", {0.08f, 0.08f, d}, {-l / 2 + 0.04f, h - 0.04f, 0}, 0.02f);
    s.box("flatBathFloor", {l - 0.16f, 0.01f, d - 0.16f}, {0, h - 0.09f, 0}, 0.002f); // water-blue bottom
    s.mesh("chrome", cylinder(0.015f, 0.2f, 8), transformOf({-l / 2 + 0.05f, h, 0}));
    s.box("chrome", {0.15f, 0.02f, 0.02f}, {-l / 2 + 0.12f, h + 0.2f, 0}, 0.008f);
    return s.model();
}

std::shared_ptr<Model> flatToilet(ArtParams&) {
    Piece s("flatToilet");
    s.mesh("flatPorcelain", lathe({{0, 0}, {0.14f, 0}, {0.16f, 0.25f}, {0.2f, 0.38f}, {0, 0.38f}}, 20),
           transformOf({0, 0, 0.05f}));
    s.box("flatPorcelain", {0.38f, 0.03f, 0.44f}, {0, 0.395f, 0.06f}, 0.012f); // seat
    s.box("flatPorcelain", {0.42f, 0.4f, 0.18f}, {0, 0.58f, -0.22f}, 0.02f);   // cistern
    s.box("chrome", {0.06f, 0.015f, 0.03f}, {0, 0.785f, -0.22f}, 0.006f);
    return s.model();
}

// A basin on a pedestal, its rim at 0.85.
std::shared_ptr<Model> flatBasin(ArtParams&) {
    Piece s("flatBasin");
    s.mesh("flatPorcelain", lathe({{0, 0}, {0.1f, 0}, {0.08f, 0.4f}, {0.09f, 0.7f}, {0, 0.7f}}, 16),
           transformOf({0, 0, -0.1f}));
    s.box("flatPorcelain", {0.55f, 0.15f, 0.42f}, {0, 0.775f, 0}, 0.03f);
    s.mesh("chrome", cylinder(0.012f, 0.14f, 8), transformOf({0, 0.85f, -0.16f}));
    s.box("chrome", {0.02f, 0.02f, 0.1f}, {0, 0.98f, -0.12f}, 0.008f);
    return s.model();
}

// A mirror-fronted cabinet, hung by its bottom edge, its back at z = 0.
std::shared_ptr<Model> flatMirrorCabinet(ArtParams&) {
    Piece s("flatMirrorCabinet");
    s.box("flatPaint", {0.6f, 0.7f, 0.14f}, {0, 0.35f, 0.07f}, 0.006f);
    s.box("flatMirror", {0.56f, 0.66f, 0.01f}, {0, 0.35f, 0.145f}, 0.002f);
    s.box("flatPaint", {0.6f, 0.02f, 0.12f}, {0, -0.01f, 0.07f}, 0.004f); // a little shelf under it
    return s.model();
}

// A small table by the bed: a drawer and an open shelf, its top at 0.55.
std::shared_ptr<Model> flatBedsideTable(ArtParams&) {
    Piece s("flatBedsideTable");
    s.box("darkWood", {0.45f, 0.03f, 0.4f}, {0, 0.535f, 0}, 0.006f);
    s.box("darkWood", {0.45f, 0.02f, 0.4f}, {0, 0.12f, 0}, 0.004f);
    s.box("darkWood", {0.41f, 0.14f, 0.38f}, {0, 0.44f, 0}, 0.004f);
    s.box("brass", {0.06f, 0.015f, 0.02f}, {0, 0.44f, 0.2f}, 0.005f);
    s.legs("darkWood", 0.45f, 0.4f, 0.52f, 0.035f, 0.02f);
    return s.model();
}

// A chest of drawers, its top at 0.8 (`wood`: darkWood or wood).
std::shared_ptr<Model> chest(const char* name, float w, const char* wood) {
    Piece s(name);
    s.box(wood, {w, 0.72f, 0.48f}, {0, 0.44f, 0}, 0.006f);
    s.box(wood, {w + 0.03f, 0.03f, 0.5f}, {0, 0.815f, 0}, 0.006f);
    s.box(wood, {w - 0.02f, 0.08f, 0.46f}, {0, 0.04f, 0}, 0.004f); // plinth
    for (int i = 0; i < 3; ++i) {
        const float y = 0.2f + i * 0.23f;
        s.box(wood, {w - 0.04f, 0.2f, 0.02f}, {0, y, 0.245f}, 0.004f);
        s.box("brass", {0.1f, 0.015f, 0.02f}, {-w / 4, y, 0.265f}, 0.005f);
        s.box("brass", {0.1f, 0.015f, 0.02f}, {w / 4, y, 0.265f}, 0.005f);
    }
    return s.model();
}
std::shared_ptr<Model> flatDresser(ArtParams&) { return chest("flatDresser", 1.1f, "wood"); }
std::shared_ptr<Model> flatSideboard(ArtParams&) { return chest("flatSideboard", 1.6f, "darkWood"); }

// A narrow hall table, its top at 0.8, a shoe shelf below.
std::shared_ptr<Model> flatHallConsole(ArtParams&) {
    Piece s("flatHallConsole");
    s.box("lightWood", {0.9f, 0.03f, 0.3f}, {0, 0.785f, 0}, 0.006f);
    s.box("lightWood", {0.84f, 0.02f, 0.26f}, {0, 0.15f, 0}, 0.004f);
    s.legs("lightWood", 0.9f, 0.3f, 0.77f, 0.035f, 0.02f);
    return s.model();
}

// The painted frame and sash bars of a window opening `width` x `height`, centred on its
// middle, to sit in the wall's thickness.
std::shared_ptr<Model> flatWindowFrame(ArtParams& p) {
    const float w = p.number("width", 1.2f, 0.4f, 3), h = p.number("height", 1.2f, 0.4f, 2.5f);
    Piece s("flatWindowFrame");
    const float t = 0.05f, d = 0.17f;
    s.box("flatPaint", {w, t, d}, {0, h / 2 - t / 2, 0}, 0.005f);
    s.box("flatPaint", {w + 0.1f, t, d + 0.1f}, {0, -h / 2 + t / 2, 0.02f}, 0.005f); // sill
    s.box("flatPaint", {t, h, d}, {w / 2 - t / 2, 0, 0}, 0.005f);
    s.box("flatPaint", {t, h, d}, {-w / 2 + t / 2, 0, 0}, 0.005f);
    s.box("flatPaint", {0.04f, h - 2 * t, 0.05f}, {0, 0, 0}, 0.004f);             // mullion
    s.box("flatPaint", {w - 2 * t, 0.04f, 0.05f}, {0, h * 0.2f, 0}, 0.004f); // transom
    return s.model();
}

// A flush dome light for rooms that have no pendant, hanging from y = 0 for a ceiling.
std::shared_ptr<Model> flatCeilingDome(ArtParams&) {
    Piece s("flatCeilingDome");
    s.mesh("brass", cylinder(0.2f, 0.02f, 20), transformOf({0, -0.02f, 0}));
    s.mesh("flatDomeGlass", ellipsoid({0.17f, 0.09f, 0.17f}, 20, 8), transformOf({0, -0.02f, 0}));
    return s.model();
}

// The flat's front door seen from inside: frame, leaf, handle and spy hole, its back at z = 0.
std::shared_ptr<Model> flatFrontDoor(ArtParams&) {
    Piece s("flatFrontDoor");
    s.box("flatPaint", {1.1f, 0.07f, 0.06f}, {0, 2.115f, 0.03f}, 0.006f);
    s.box("flatPaint", {0.07f, 2.15f, 0.06f}, {0.515f, 1.075f, 0.03f}, 0.006f);
    s.box("flatPaint", {0.07f, 2.15f, 0.06f}, {-0.515f, 1.075f, 0.03f}, 0.006f);
    s.box("flatFrontDoor", {0.96f, 2.06f, 0.04f}, {0, 1.03f, 0.02f}, 0.006f);
    for (float y : {0.55f, 1.5f}) s.box("flatFrontDoor", {0.7f, 0.6f, 0.02f}, {0, y, 0.045f}, 0.01f); // panels
    s.box("brass", {0.12f, 0.02f, 0.03f}, {-0.36f, 1.0f, 0.07f}, 0.008f);
    s.mesh("brass", cylinder(0.012f, 0.02f, 8), transformOf({0, 1.6f, 0.04f}, rotationDegrees(90, 0, 0)));
    return s.model();
}

// A framed picture, its back at z = 0, hung by its middle: a few soft colour fields.
std::shared_ptr<Model> flatPicture(ArtParams& p) {
    const float w = p.number("width", 0.7f, 0.2f, 2), h = p.number("height", 0.5f, 0.2f, 2);
    Piece s("flatPicture");
    s.box("darkWood", {w, 0.04f, 0.03f}, {0, h / 2 - 0.02f, 0.015f}, 0.004f);
    s.box("darkWood", {w, 0.04f, 0.03f}, {0, -h / 2 + 0.02f, 0.015f}, 0.004f);
    s.box("darkWood", {0.04f, h, 0.03f}, {w / 2 - 0.02f, 0, 0.015f}, 0.004f);
    s.box("darkWood", {0.04f, h, 0.03f}, {-w / 2 + 0.02f, 0, 0.015f}, 0.004f);
    // A landscape in three bands: a field, green hills, the sky.
    const float iw = w - 0.06f, ih = h - 0.06f;
    const struct {
        float from, to;
        Color color;
    } bands[] = {{0, 0.35f, {0.85f, 0.68f, 0.36f, 1}}, {0.35f, 0.6f, {0.36f, 0.55f, 0.32f, 1}},
                 {0.6f, 1, {0.55f, 0.74f, 0.9f, 1}}};
    for (const auto& b : bands) {
        Mesh band = art::box({iw, ih * (b.to - b.from), 0.01f}, 0);
        paint(band, b.color);
        s.mesh("flatCanvas", band, transformOf({0, -ih / 2 + ih * (b.from + b.to) / 2, 0.01f}));
    }
    return s.model();
}

// A panel radiator under a window, standing on short feet.
std::shared_ptr<Model> flatRadiator(ArtParams& p) {
    const float w = p.number("width", 1.0f, 0.3f, 2.5f);
    Piece s("flatRadiator");
    s.box("flatPaint", {w, 0.5f, 0.08f}, {0, 0.4f, 0}, 0.01f);
    for (float x = -w / 2 + 0.05f; x < w / 2 - 0.02f; x += 0.07f)
        s.box("flatPaint", {0.03f, 0.48f, 0.1f}, {x, 0.4f, 0}, 0.008f);
    s.box("chrome", {0.03f, 0.15f, 0.03f}, {w / 2 - 0.05f, 0.075f, 0}, 0.006f);
    s.box("chrome", {0.03f, 0.15f, 0.03f}, {-w / 2 + 0.05f, 0.075f, 0}, 0.006f);
    return s.model();
}

const ModelRecipe models[] = {
    {"flatKitchenTable", flatKitchenTable},   {"flatWallCabinet", flatWallCabinet},
    {"flatCooker", flatCooker},               {"flatBathtub", flatBathtub},
    {"flatToilet", flatToilet},               {"flatBasin", flatBasin},
    {"flatMirrorCabinet", flatMirrorCabinet}, {"flatBedsideTable", flatBedsideTable},
    {"flatDresser", flatDresser},             {"flatSideboard", flatSideboard},
    {"flatHallConsole", flatHallConsole},     {"flatWindowFrame", flatWindowFrame},
    {"flatCeilingDome", flatCeilingDome},     {"flatFrontDoor", flatFrontDoor},
    {"flatPicture", flatPicture},             {"flatRadiator", flatRadiator},
};

} // namespace

std::span<const ModelRecipe> flatModels() { return models; }
std::span<const MaterialRecipe> flatMaterials() { return materials; }

} // namespace sh::art
