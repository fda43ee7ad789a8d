// The warehouse's own furniture and surfaces, real sizes in metres, fronts to +Z, standing on y = 0.
// Racks and shelving are steel frames with decks props stand on; what sits on their top decks is
// stock, part of the model, out of reach of the props' places below it.
#include "content/art/furniture/furniture_kit.h"
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/seeded.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"
#include "content/art/recipes.h"
#include "content/art/surfaces/look.h"

#include <cmath>

namespace sh::art {
namespace {

// clang-format off
constexpr Look looks[] = {
    // The building: a power-floated slab, ribbed cladding, a dark roof deck.
    {"warehouseConcrete", {0.6f, 0.6f, 0.58f, 1}, "plaster", 0.25f, 0.85f},
    {"warehouseCladding", {0.56f, 0.63f, 0.68f, 1}, "metal", 0.5f, 0.55f, 0.4f},
    {"warehouseRoof", {0.32f, 0.34f, 0.36f, 1}, "metal", 0.3f, 0.7f, 0.3f},
    {"warehouseGirder", {0.42f, 0.44f, 0.46f, 1}, "metal", 1, 0.5f, 0.8f},
    {"warehouseFloorLine", {0.95f, 0.78f, 0.1f, 1}, nullptr, 1, 0.7f},
    // Racking: blue uprights, orange beams, galvanised decks.
    {"warehouseUpright", {0.12f, 0.26f, 0.58f, 1}, "metal", 2, 0.45f, 0.5f},
    {"warehouseBeam", {0.92f, 0.42f, 0.08f, 1}, "metal", 2, 0.45f, 0.5f},
    {"warehouseDeck", {0.7f, 0.72f, 0.74f, 1}, "metal", 3, 0.4f, 0.9f},
    {"warehouseStretchWrap", {0.85f, 0.88f, 0.9f, 0.75f}, "glass", 1, 0.2f, 0, BlendMode::Transparent},
    {"warehousePalletWood", {0.85f, 0.72f, 0.52f, 1}, "wood", 2, 0.85f},
    {"warehouseCrateWood", {0.78f, 0.6f, 0.4f, 1}, "wood", 1.5f, 0.8f},
    // Machines and safety paint.
    {"warehouseSafetyYellow", {0.95f, 0.72f, 0.05f, 1}, "metal", 1, 0.45f, 0.2f},
    {"warehouseRubber", {0.07f, 0.07f, 0.07f, 1}, nullptr, 1, 0.9f},
    {"warehouseSteel", {0.5f, 0.52f, 0.55f, 1}, "metal", 2, 0.35f, 1},
    {"warehouseRollerDoor", {0.78f, 0.8f, 0.8f, 1}, "metal", 1, 0.45f, 0.6f},
    // Light fittings: strip diffusers and the sodium high bays glow by themselves.
    {"warehouseStripGlow", {0.95f, 0.97f, 1, 1}, nullptr, 1, 0.3f, 0, BlendMode::Opaque, {0.9f, 0.95f, 1, 1}},
    {"warehouseSodiumGlow", {1, 0.7f, 0.35f, 1}, nullptr, 1, 0.3f, 0, BlendMode::Opaque, {1, 0.62f, 0.25f, 1}},
    {"warehouseEnamel", {0.2f, 0.3f, 0.25f, 1}, nullptr, 1, 0.35f, 0.3f},
    // The site office: painted panels, a grey carpet tile, a laminate worktop.
    {"warehouseCabinPanel", {0.86f, 0.85f, 0.78f, 1}, "plaster", 0.5f, 0.8f},
    {"warehouseCarpet", {0.38f, 0.4f, 0.44f, 1}, "fabric", 1, 1},
    {"warehouseLaminate", {0.8f, 0.78f, 0.72f, 1}, "wood", 1, 0.5f},
    {"warehouseLocker", {0.46f, 0.52f, 0.5f, 1}, "metal", 1, 0.5f, 0.5f},
    // The yard: brick walls, asphalt, a green tin shed, a skip.
    {"warehouseBrick", {0.62f, 0.34f, 0.26f, 1}, "tile", 1.5f, 0.9f},
    {"warehouseAsphalt", {0.4f, 0.4f, 0.41f, 1}, "plaster", 0.4f, 0.95f},
    {"warehouseShedTin", {0.3f, 0.45f, 0.32f, 1}, "metal", 0.5f, 0.6f, 0.4f},
    {"warehouseSkip", {0.15f, 0.35f, 0.6f, 1}, "metal", 0.5f, 0.6f, 0.3f},
    {"warehousePegboard", {0.72f, 0.6f, 0.45f, 1}, "fabric", 4, 0.9f},
};
// clang-format on
constexpr auto materials = lookRecipes<looks>();

// Deck tops of the pallet racks, from the floor: stock fills the floor level and the top deck,
// props stand on the two decks between.
constexpr float rackLevels[] = {0.15f, 1.2f, 2.2f, 3.3f};
constexpr float rackBay = 2.7f, rackDepth = 1.1f, rackHeight = 4.2f;

void cardboardStock(Piece& s, Seeded& random, float x0, float x1, float y, float depth, bool gaps) {
    // A pallet of boxes under stretch wrap, a little uneven, now and then a gap.
    float x = x0 + 0.1f;
    while (x + 1.0f < x1) {
        if (gaps && random.value() < 0.2f) {
            x += 1.2f;
            continue;
        }
        s.box("warehousePalletWood", {1.0f, 0.14f, depth - 0.1f}, {x + 0.5f, y + 0.07f, 0});
        const float h = random.range(0.45f, 0.8f);
        s.box("cardboard", {0.96f, h, depth - 0.16f}, {x + 0.5f, y + 0.14f + h / 2, 0}, 0.01f);
        s.box("warehouseStretchWrap", {0.99f, h * 0.8f, depth - 0.13f}, {x + 0.5f, y + 0.14f + h * 0.45f, 0}, 0.02f);
        x += 1.2f;
    }
}

std::shared_ptr<Model> warehouseRack(ArtParams& p) {
    const int bays = p.whole("bays", 3, 1, 6);
    const float w = bays * rackBay, d = rackDepth;
    Seeded random(p.seed());
    Piece s("warehouseRack");
    for (int i = 0; i <= bays; ++i) {
        const float x = -w / 2 + i * rackBay;
        for (float z : {d / 2 - 0.04f, -d / 2 + 0.04f})
            s.box("warehouseUpright", {0.08f, rackHeight, 0.08f}, {x, rackHeight / 2, z}, 0.005f);
        s.box("warehouseSteel", {0.2f, 0.01f, 0.2f}, {x, 0.005f, d / 2 - 0.04f}, 0); // base plates
        s.box("warehouseSteel", {0.2f, 0.01f, 0.2f}, {x, 0.005f, -d / 2 + 0.04f}, 0);
        // Zig-zag bracing across each frame.
        for (float y = 0.3f; y + 0.9f < rackHeight; y += 0.9f) {
            s.mesh("warehouseUpright", rod({x, y, d / 2 - 0.06f}, {x, y + 0.9f, -d / 2 + 0.06f}, 0.015f), Matrix4(1));
            s.mesh("warehouseUpright", rod({x, y + 0.9f, -d / 2 + 0.06f}, {x, y + 0.9f, d / 2 - 0.06f}, 0.015f),
                   Matrix4(1));
        }
        // A yellow guard on the aisle foot of every frame, where the forks clip it.
        s.box("warehouseSafetyYellow", {0.14f, 0.4f, 0.14f}, {x, 0.2f, d / 2 + 0.05f}, 0.01f);
    }
    for (float top : rackLevels) {
        s.box("warehouseDeck", {w - 0.02f, 0.02f, d - 0.04f}, {0, top - 0.01f, 0}, 0);
        if (top < 0.5f) continue; // the floor level rests on the slab
        for (float z : {d / 2 - 0.03f, -d / 2 + 0.03f})
            s.box("warehouseBeam", {w, 0.12f, 0.05f}, {0, top - 0.08f, z}, 0.005f);
    }
    for (int i = 0; i < bays; ++i) {
        const float x0 = -w / 2 + i * rackBay;
        cardboardStock(s, random, x0, x0 + rackBay, rackLevels[0], d, false);
        cardboardStock(s, random, x0, x0 + rackBay, rackLevels[3], d, true);
    }
    return s.model();
}

// Ribbed sheeting for the inside face of a wall, `length` along X, ribs standing out to +Z.
std::shared_ptr<Model> warehouseCladding(ArtParams& p) {
    const float length = p.number("length", 10, 1, 40), height = p.number("height", 6, 1, 10);
    Piece s("warehouseCladding");
    s.box("warehouseCladding", {length, height, 0.01f}, {0, height / 2, 0.005f}, 0);
    for (float x = -length / 2 + 0.12f; x < length / 2 - 0.05f; x += 0.25f)
        s.box("warehouseCladding", {0.07f, height, 0.03f}, {x, height / 2, 0.025f}, 0.01f);
    // Sheeting rails and a kicker plate along the floor.
    for (float y = 1.8f; y < height - 0.3f; y += 1.8f)
        s.box("warehouseGirder", {length, 0.14f, 0.07f}, {0, y, 0.075f}, 0.005f);
    s.box("warehouseConcrete", {length, 0.6f, 0.1f}, {0, 0.3f, 0.05f}, 0.01f);
    return s.model();
}

// A roof truss spanning `span` along X, hanging from y = 0.
std::shared_ptr<Model> warehouseTruss(ArtParams& p) {
    const float span = p.number("span", 18, 4, 40);
    Piece s("warehouseTruss");
    s.box("warehouseGirder", {span, 0.12f, 0.16f}, {0, -0.06f, 0}, 0.005f);
    s.box("warehouseGirder", {span, 0.1f, 0.14f}, {0, -0.75f, 0}, 0.005f);
    for (float x = -span / 2 + 0.5f; x + 1.0f < span / 2; x += 1.0f) {
        s.mesh("warehouseGirder", rod({x, -0.72f, 0}, {x + 0.5f, -0.1f, 0}, 0.025f), Matrix4(1));
        s.mesh("warehouseGirder", rod({x + 0.5f, -0.1f, 0}, {x + 1.0f, -0.72f, 0}, 0.025f), Matrix4(1));
    }
    return s.model();
}

std::shared_ptr<Model> warehouseForklift(ArtParams&) {
    Piece s("warehouseForklift");
    // Body and counterweight at the back (-Z), mast and forks at the front (+Z).
    s.box("warehouseSafetyYellow", {1.1f, 0.75f, 1.7f}, {0, 0.55f, -0.2f}, 0.06f);
    s.box("warehouseSafetyYellow", {1.1f, 0.55f, 0.45f}, {0, 1.15f, -0.85f}, 0.08f); // counterweight
    s.box("warehouseRubber", {0.5f, 0.12f, 0.5f}, {0, 1.0f, -0.15f}, 0.04f);          // seat
    s.box("warehouseRubber", {0.5f, 0.5f, 0.1f}, {0, 1.25f, -0.42f}, 0.04f);
    s.mesh("warehouseRubber", rod({0, 0.95f, 0.35f}, {0, 1.35f, 0.2f}, 0.025f), Matrix4(1)); // steering column
    s.mesh("warehouseRubber", torus(0.16f, 0.015f, 16, 6), transformOf({0, 1.37f, 0.19f}, rotationDegrees(70, 0, 0)));
    // Overhead guard on four posts.
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.65f, 0.45f}) s.box("warehouseRubber", {0.05f, 1.25f, 0.05f}, {x, 1.55f, z}, 0.01f);
    s.box("warehouseRubber", {1.05f, 0.05f, 1.15f}, {0, 2.17f, -0.1f}, 0.01f);
    for (float z = -0.55f; z < 0.45f; z += 0.2f) s.box("warehouseRubber", {1.0f, 0.03f, 0.04f}, {0, 2.2f, z}, 0.005f);
    // Mast, carriage and forks.
    for (float x : {-0.35f, 0.35f}) s.box("warehouseSteel", {0.08f, 2.1f, 0.12f}, {x, 1.1f, 0.72f}, 0.01f);
    s.box("warehouseSteel", {0.85f, 0.4f, 0.06f}, {0, 0.35f, 0.82f}, 0.01f);
    for (float x : {-0.25f, 0.25f}) {
        s.box("warehouseSteel", {0.1f, 0.04f, 1.0f}, {x, 0.1f, 1.35f}, 0.005f);
        s.box("warehouseSteel", {0.1f, 0.4f, 0.04f}, {x, 0.3f, 0.86f}, 0.005f);
    }
    // Wheels on their sides.
    const Quaternion side = rotationDegrees(0, 0, 90);
    for (float z : {-0.75f, 0.4f}) {
        const float r = z < 0 ? 0.24f : 0.3f;
        for (float x : {-0.56f, 0.56f}) s.mesh("warehouseRubber", cylinder(r, 0.22f, 16), transformOf({x + 0.11f, r, z}, side));
    }
    s.box("warehouseSodiumGlow", {0.12f, 0.1f, 0.04f}, {0, 2.3f, -0.65f}, 0.02f); // beacon
    return s.model();
}

// Two big crates, one on the other, a flat top at 1.2 m: cover, and a stand for a box or two.
std::shared_ptr<Model> warehouseCrateStack(ArtParams&) {
    Piece s("warehouseCrateStack");
    for (int i = 0; i < 2; ++i) {
        const float y = 0.3f + i * 0.6f;
        s.box("warehouseCrateWood", {1.2f, 0.58f, 1.2f}, {0, y, 0}, 0.01f);
        // Battens round each crate and across its faces.
        for (float dy : {-0.26f, 0.26f}) s.box("warehousePalletWood", {1.22f, 0.06f, 1.22f}, {0, y + dy, 0}, 0.005f);
        s.box("warehousePalletWood", {0.08f, 0.58f, 1.22f}, {0, y, 0}, 0.005f);
        s.box("warehousePalletWood", {1.22f, 0.58f, 0.08f}, {0, y, 0}, 0.005f);
    }
    return s.model();
}

// Empty pallets stacked to 0.86 m.
std::shared_ptr<Model> warehousePalletStack(ArtParams& p) {
    Seeded random(p.seed());
    Piece s("warehousePalletStack");
    for (int i = 0; i < 6; ++i) {
        const float y = i * 0.144f, dx = random.range(-0.04f, 0.04f), dz = random.range(-0.03f, 0.03f);
        for (float z : {-0.45f, 0.0f, 0.45f}) s.box("warehousePalletWood", {1.2f, 0.08f, 0.1f}, {dx, y + 0.04f, z + dz});
        for (float x = -0.55f; x < 0.6f; x += 0.1833f)
            s.box("warehousePalletWood", {0.12f, 0.022f, 1.0f}, {x + dx, y + 0.092f, dz}, 0.002f);
        for (float x : {-0.55f, 0.55f})
            s.box("warehousePalletWood", {0.12f, 0.022f, 1.0f}, {x + dx, y + 0.133f, dz}, 0.002f);
        s.box("warehousePalletWood", {1.2f, 0.022f, 0.12f}, {dx, y + 0.133f, dz}, 0.002f);
    }
    return s.model();
}

// A twin-tube strip fitting on chains, hanging from y = 0.
std::shared_ptr<Model> warehouseStripLight(ArtParams& p) {
    const float drop = p.number("drop", 0.6f, 0.05f, 4);
    Piece s("warehouseStripLight");
    for (float x : {-0.6f, 0.6f}) s.mesh("warehouseSteel", rod({x, 0, 0}, {x, -drop, 0}, 0.006f), Matrix4(1));
    s.box("warehouseSteel", {1.55f, 0.06f, 0.18f}, {0, -drop - 0.03f, 0}, 0.01f);
    s.box("warehouseStripGlow", {1.5f, 0.03f, 0.14f}, {0, -drop - 0.07f, 0}, 0.01f);
    return s.model();
}

// A sodium high bay: a drop rod, a finned driver and an open bell with a glowing lamp.
std::shared_ptr<Model> warehouseHighBay(ArtParams& p) {
    const float drop = p.number("drop", 0.8f, 0.05f, 4);
    Piece s("warehouseHighBay");
    s.mesh("warehouseSteel", cylinder(0.012f, drop, 6), transformOf({0, -drop, 0}));
    s.mesh("warehouseGirder", cylinder(0.12f, 0.2f, 12), transformOf({0, -drop - 0.2f, 0}));
    s.mesh("warehouseSteel", lathe({{0.32f, -0.3f}, {0.12f, 0}, {0.1f, -0.02f}, {0.3f, -0.3f}, {0.32f, -0.3f}}, 24),
           transformOf({0, -drop - 0.2f, 0}));
    s.mesh("warehouseSodiumGlow", sphere(0.09f, 12, 6), transformOf({0, -drop - 0.36f, 0}));
    return s.model();
}

// A lamp cord with an enamel shade, hanging from y = 0; a bulb hangs from its holder at -drop.
std::shared_ptr<Model> warehousePendant(ArtParams& p) {
    const float drop = p.number("drop", 1.0f, 0.1f, 4);
    Piece s("warehousePendant");
    s.mesh("warehouseSteel", cylinder(0.05f, 0.03f, 12), transformOf({0, -0.03f, 0}));
    s.mesh("warehouseRubber", cylinder(0.005f, drop - 0.03f, 6), transformOf({0, -drop, 0}));
    s.mesh("warehouseRubber", cylinder(0.025f, 0.06f, 10), transformOf({0, -drop - 0.02f, 0}));
    s.mesh("warehouseEnamel",
           lathe({{0.26f, -0.2f}, {0.03f, 0}, {0.02f, -0.012f}, {0.245f, -0.2f}, {0.26f, -0.2f}}, 24), transformOf({0, -drop + 0.01f, 0}));
    return s.model();
}

// A roller shutter: slats across `width`, `height` of it let down, a drum box over the top and
// guide rails each side. The curtain's face is at z = 0, the origin at its lower middle.
std::shared_ptr<Model> warehouseRollerDoor(ArtParams& p) {
    const float w = p.number("width", 3.2f, 1, 8), h = p.number("height", 1.4f, 0.1f, 6);
    Piece s("warehouseRollerDoor");
    s.box("warehouseRollerDoor", {w, h, 0.03f}, {0, h / 2, 0}, 0);
    for (float y = 0.05f; y < h; y += 0.1f) s.box("warehouseRollerDoor", {w, 0.02f, 0.05f}, {0, y, 0}, 0.005f);
    s.box("warehouseRubber", {w, 0.06f, 0.07f}, {0, 0.03f, 0}, 0.01f); // bottom rail
    s.box("warehouseSteel", {0.1f, 0.12f, 0.12f}, {0, 0.3f, 0.06f}, 0.01f); // pull handle
    s.mesh("warehouseRollerDoor", cylinder(0.28f, w + 0.2f, 20), transformOf({-w / 2 - 0.1f, h + 0.28f, 0.1f},
                                                                            rotationDegrees(0, 0, -90)));
    for (float x : {-w / 2 - 0.06f, w / 2 + 0.06f})
        s.box("warehouseSteel", {0.1f, h + 0.6f, 0.12f}, {x, (h + 0.6f) / 2, 0}, 0.005f);
    return s.model();
}

// A bench with a steel-edged top at 0.9 m, a pegboard behind and a vice at one end.
std::shared_ptr<Model> warehouseWorkbench(ArtParams&) {
    Piece s("warehouseWorkbench");
    s.box("warehouseLaminate", {2.0f, 0.05f, 0.75f}, {0, 0.875f, 0}, 0.005f);
    s.box("warehouseSteel", {2.02f, 0.06f, 0.02f}, {0, 0.87f, 0.38f}, 0.003f);
    s.legs("warehouseSteel", 2.0f, 0.75f, 0.85f, 0.05f, 0.05f);
    s.box("warehouseSteel", {1.9f, 0.03f, 0.65f}, {0, 0.2f, 0}, 0.003f); // bottom shelf
    s.box("warehousePegboard", {2.0f, 1.0f, 0.02f}, {0, 1.45f, -0.37f}, 0.003f);
    for (float x : {-0.7f, -0.5f, -0.3f, 0.2f, 0.45f})
        s.box("warehouseSteel", {0.03f, 0.22f, 0.02f}, {x, 1.5f, -0.34f}, 0.004f); // tools hung up
    s.box("warehouseUpright", {0.12f, 0.12f, 0.2f}, {0.85f, 0.96f, 0.25f}, 0.01f); // vice
    s.box("warehouseSteel", {0.16f, 0.05f, 0.04f}, {0.85f, 1.02f, 0.35f}, 0.005f);
    return s.model();
}

// Boltless steel shelving, 1.5 x 0.5, shelves at 0.1, 0.8, 1.5 and 2.0 m.
std::shared_ptr<Model> warehouseSteelShelf(ArtParams&) {
    Piece s("warehouseSteelShelf");
    for (float x : {-0.73f, 0.73f})
        for (float z : {-0.23f, 0.23f}) s.box("warehouseUpright", {0.04f, 2.0f, 0.04f}, {x, 1.0f, z}, 0.004f);
    for (float top : {0.1f, 0.8f, 1.5f, 2.0f}) {
        s.box("warehouseDeck", {1.5f, 0.02f, 0.5f}, {0, top - 0.01f, 0}, 0.003f);
        s.box("warehouseBeam", {1.5f, 0.05f, 0.02f}, {0, top - 0.035f, 0.25f}, 0.003f);
    }
    return s.model();
}

// A bank of three steel lockers.
std::shared_ptr<Model> warehouseLockers(ArtParams&) {
    Piece s("warehouseLockers");
    s.box("warehouseLocker", {1.0f, 1.85f, 0.5f}, {0, 0.925f, 0}, 0.01f);
    for (int i = 0; i < 3; ++i) {
        const float x = -0.333f + i * 0.333f;
        s.box("warehouseLocker", {0.32f, 1.75f, 0.02f}, {x, 0.93f, 0.255f}, 0.004f);
        for (float y : {1.6f, 1.56f, 1.52f}) s.box("warehouseRubber", {0.2f, 0.01f, 0.01f}, {x, y, 0.268f}, 0);
        s.box("warehouseSteel", {0.02f, 0.12f, 0.03f}, {x + 0.12f, 1.0f, 0.27f}, 0.005f);
    }
    return s.model();
}

// A waste skip, 2.0 x 1.3, 1.2 high, with sloped ends.
std::shared_ptr<Model> warehouseSkip(ArtParams&) {
    Piece s("warehouseSkip");
    s.mesh("warehouseSkip",
           extrude({{-0.8f, 0.1f}, {0.8f, 0.1f}, {1.0f, 1.2f}, {-1.0f, 1.2f}}, 1.3f), Matrix4(1));
    s.box("warehouseRubber", {1.6f, 0.02f, 1.2f}, {0, 1.2f, 0}, 0); // what is in it, seen from above
    for (float x : {-0.6f, 0.6f}) s.box("warehouseSteel", {0.15f, 0.1f, 1.3f}, {x, 0.05f, 0}, 0.01f);
    for (float z : {-0.66f, 0.66f}) s.box("warehouseSkip", {0.1f, 0.25f, 0.04f}, {0, 1.0f, z}, 0.01f);
    return s.model();
}

// A yellow steel post, 1 m, with a black band.
std::shared_ptr<Model> warehouseBollard(ArtParams&) {
    Piece s("warehouseBollard");
    s.mesh("warehouseSafetyYellow", cylinder(0.08f, 1.0f, 16), Matrix4(1));
    s.mesh("warehouseRubber", cylinder(0.082f, 0.1f, 16), transformOf({0, 0.75f, 0}));
    return s.model();
}

const ModelRecipe models[] = {
    {"warehouseRack", warehouseRack},
    {"warehouseCladding", warehouseCladding},
    {"warehouseTruss", warehouseTruss},
    {"warehouseForklift", warehouseForklift},
    {"warehouseCrateStack", warehouseCrateStack},
    {"warehousePalletStack", warehousePalletStack},
    {"warehouseStripLight", warehouseStripLight},
    {"warehouseHighBay", warehouseHighBay},
    {"warehousePendant", warehousePendant},
    {"warehouseRollerDoor", warehouseRollerDoor},
    {"warehouseWorkbench", warehouseWorkbench},
    {"warehouseSteelShelf", warehouseSteelShelf},
    {"warehouseLockers", warehouseLockers},
    {"warehouseSkip", warehouseSkip},
    {"warehouseBollard", warehouseBollard},
};

} // namespace

std::span<const ModelRecipe> warehouseModels() { return models; }
std::span<const MaterialRecipe> warehouseMaterials() { return materials; }

} // namespace sh::art
