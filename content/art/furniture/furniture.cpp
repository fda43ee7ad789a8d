// Furniture for the rooms, real sizes in metres, fronts to +Z.
#include "content/art/furniture/furniture_kit.h"
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/seeded.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"
#include "content/art/recipes.h"

#include <algorithm>
#include <cmath>

namespace sh::art {
namespace {

// Built up from the floor: legs to 0.1, base from 0.1 to 0.35, cushions from 0.35 to 0.49. The
// width moves the arms and resizes the cushions, while heights and depths stay fixed.
std::shared_ptr<Model> sofa(ArtParams& p) {
    const float w = p.number("width", 2.0f, 1.2f, 3.5f);
    Piece s("sofa");
    s.legs("darkWood", w - 0.1f, 0.8f, 0.1f, 0.05f);
    s.box("sofaFabric", {w, 0.25f, 0.85f}, {0, 0.225f, 0}, 0.04f);              // base
    s.box("sofaFabric", {w, 0.5f, 0.2f}, {0, 0.5f, -0.33f}, 0.06f);             // back
    s.box("sofaFabric", {0.18f, 0.3f, 0.85f}, {w / 2 - 0.09f, 0.5f, 0}, 0.06f); // arms
    s.box("sofaFabric", {0.18f, 0.3f, 0.85f}, {-w / 2 + 0.09f, 0.5f, 0}, 0.06f);
    // The cushions share what the two 0.18 arms leave. A width of 2 gives three of (2 - 0.36) / 3
    // = 0.547; a width of 1.6 is not above the limit and gives two of 0.62. Each box is 0.01
    // narrower than its share, which leaves a visible joint.
    const int seats = w > 1.6f ? 3 : 2;
    const float cw = (w - 0.36f) / seats;
    for (int i = 0; i < seats; ++i)
        s.box("sofaFabric", {cw - 0.01f, 0.14f, 0.62f}, {-w / 2 + 0.18f + cw * (i + 0.5f), 0.42f, 0.07f}, 0.05f);
    return s.model();
}

// The arms reach from 0.265 to 0.425, flush with the base's sides, and the 0.52 cushion fits
// between them with 5 mm to spare on each side.
std::shared_ptr<Model> armchair(ArtParams&) {
    Piece s("armchair");
    s.legs("darkWood", 0.8f, 0.8f, 0.1f, 0.05f);
    s.box("armchairFabric", {0.85f, 0.25f, 0.85f}, {0, 0.225f, 0}, 0.04f);
    s.box("armchairFabric", {0.85f, 0.55f, 0.2f}, {0, 0.6f, -0.33f}, 0.06f);
    s.box("armchairFabric", {0.16f, 0.3f, 0.85f}, {0.345f, 0.5f, 0}, 0.06f);
    s.box("armchairFabric", {0.16f, 0.3f, 0.85f}, {-0.345f, 0.5f, 0}, 0.06f);
    s.box("armchairFabric", {0.52f, 0.14f, 0.62f}, {0, 0.42f, 0.07f}, 0.05f);
    return s.model();
}

// size.y is the height of the finished top surface, and everything else is measured down from it.
// At 0.75 the top fills 0.715 to 0.75, the apron 0.635 to 0.715, and the legs end at 0.715 under
// the top.
std::shared_ptr<Model> table(const char* name, Vector3 size, const char* wood) {
    Piece s(name);
    s.box(wood, {size.x, 0.035f, size.z}, {0, size.y - 0.0175f, 0}, 0.008f);
    s.box(wood, {size.x - 0.12f, 0.08f, size.z - 0.12f}, {0, size.y - 0.075f, 0}, 0.004f); // apron
    // An inset of 0.07 with legs 0.06 thick puts their outer faces 0.04 in from the edge, 2 cm
    // proud of the apron, which is 0.06 in.
    s.legs(wood, size.x, size.z, size.y - 0.035f, 0.06f, 0.07f);
    return s.model();
}

std::shared_ptr<Model> diningTable(ArtParams&) { return table("diningTable", {1.6f, 0.75f, 0.9f}, "wood"); }
std::shared_ptr<Model> coffeeTable(ArtParams&) { return table("coffeeTable", {1.1f, 0.42f, 0.6f}, "darkWood"); }

// The seat fills 0.45 to 0.49, resting on the legs and carrying the back posts. Legs and posts
// share x = 0.19, because legs() places them at 0.44 / 2 - 0.03; change one and the other must
// follow.
std::shared_ptr<Model> chair(ArtParams&) {
    Piece s("chair");
    s.legs("wood", 0.44f, 0.44f, 0.45f, 0.04f, 0.03f);
    s.box("wood", {0.46f, 0.04f, 0.46f}, {0, 0.47f, 0}, 0.006f);
    s.box("wood", {0.04f, 0.5f, 0.04f}, {0.19f, 0.74f, -0.2f}, 0.006f); // back posts
    s.box("wood", {0.04f, 0.5f, 0.04f}, {-0.19f, 0.74f, -0.2f}, 0.006f);
    // The slats run from post centre to post centre, so their ends are hidden inside the posts.
    // The highest ends at 0.99, level with the post tops.
    for (float y : {0.72f, 0.84f, 0.96f}) s.box("wood", {0.38f, 0.06f, 0.02f}, {0, y, -0.2f}, 0.004f); // slats
    return s.model();
}

// Layers overlap slightly so that no gap shows: the frame starts at 0.195, 5 mm below the leg
// tops, and the mattress at 0.34, 5 mm below the frame's top.
std::shared_ptr<Model> bed(ArtParams&) {
    Piece s("bed");
    s.legs("darkWood", 1.45f, 2.05f, 0.2f, 0.07f, 0.05f);
    s.box("darkWood", {1.5f, 0.15f, 2.1f}, {0, 0.27f, 0}, 0.01f);           // frame
    s.box("darkWood", {1.5f, 0.9f, 0.06f}, {0, 0.45f, -1.05f}, 0.015f);     // headboard
    s.box("bedSheet", {1.4f, 0.2f, 2.0f}, {0, 0.44f, 0}, 0.05f);            // mattress
    s.box("bedSheet", {0.55f, 0.12f, 0.35f}, {0.33f, 0.6f, -0.78f}, 0.05f); // pillows
    s.box("bedSheet", {0.55f, 0.12f, 0.35f}, {-0.33f, 0.6f, -0.78f}, 0.05f);
    // Wider than the mattress by 3 cm a side and starting 1 cm below its top, so it wraps over the
    // edge. It ends at z = -0.335, short of the pillows.
    s.box("blanket", {1.46f, 0.06f, 1.35f}, {0, 0.56f, 0.34f}, 0.025f);
    return s.model();
}

std::shared_ptr<Model> wardrobe(ArtParams&) {
    Piece s("wardrobe");
    s.box("wood", {1.2f, 2.0f, 0.6f}, {0, 1.0f, 0}, 0.01f);
    s.box("wood", {1.24f, 0.05f, 0.64f}, {0, 2.025f, 0}, 0.01f); // cornice
    // Two doors with a gap between them, and handles.
    s.box("lightWood", {0.585f, 1.85f, 0.02f}, {0.3f, 1.0f, 0.305f}, 0.005f);
    // Each door spans 0.0075 to 0.5925 from the middle, leaving a gap of 1.5 cm. The doors are
    // sunk 5 mm into the body, whose front is z = 0.3, so the two surfaces never share a plane.
    s.box("lightWood", {0.585f, 1.85f, 0.02f}, {-0.3f, 1.0f, 0.305f}, 0.005f);
    s.box("chrome", {0.015f, 0.15f, 0.02f}, {0.04f, 1.05f, 0.325f}, 0.004f);
    s.box("chrome", {0.015f, 0.15f, 0.02f}, {-0.04f, 1.05f, 0.325f}, 0.004f);
    return s.model();
}

std::shared_ptr<Model> bookshelf(ArtParams& p) {
    // One generator runs through all the shelves, so each row continues the sequence and differs
    // from the last. An extra draw anywhere changes every book after it.
    Seeded random(p.seed());
    Piece s("bookshelf");
    const float w = 0.9f, h = 1.8f, d = 0.3f;
    s.box("wood", {0.02f, h, d}, {w / 2 - 0.01f, h / 2, 0});
    s.box("wood", {0.02f, h, d}, {-w / 2 + 0.01f, h / 2, 0});
    s.box("wood", {w, h, 0.01f}, {0, h / 2, -d / 2 + 0.005f});
    // Five bays need six boards, hence the <= in the first loop. The bays are (1.8 - 0.07) / 5 =
    // 0.346 apart, with board centres from 0.05 up to 1.78.
    const int shelves = 5;
    for (int i = 0; i <= shelves; ++i)
        s.box("wood", {w - 0.04f, 0.02f, d - 0.01f}, {0, 0.05f + i * (h - 0.07f) / shelves, 0.005f});
    for (int i = 0; i < shelves; ++i) {
        // floorY is the top face of board i, half its 0.02 thickness above its centre. The opening
        // is 0.326 high and space is 0.316, so even the tallest book clears the board above.
        const float floorY = 0.06f + i * (h - 0.07f) / shelves, space = (h - 0.07f) / shelves - 0.03f;
        s.books(random, -w / 2 + 0.03f, w / 2 - 0.03f, floorY, space, d / 2 - 0.02f);
    }
    return s.model();
}

// Stacked without gaps: plinth to 0.1, cupboards to 0.88, worktop to 0.92. The sink and tap use
// the worktop's height and must move with it.
std::shared_ptr<Model> kitchenCounter(ArtParams& p) {
    const float w = p.number("width", 2.4f, 0.6f, 6);
    Piece s("kitchenCounter");
    s.box("appliance", {w, 0.1f, 0.55f}, {0, 0.05f, -0.02f}, 0.004f);         // plinth
    s.box("counterTop", {w + 0.02f, 0.04f, 0.62f}, {0, 0.9f, 0.01f}, 0.006f); // worktop
    // Rounding down makes doors at least 0.6 wide, and they stretch to fill the width: 2.4 gives
    // four of 0.6, and 2.9 gives four of 0.725.
    const int doors = std::max(1, static_cast<int>(w / 0.6f));
    const float dw = w / doors;
    for (int i = 0; i < doors; ++i) {
        float x = -w / 2 + dw * (i + 0.5f);
        s.box("lightWood", {dw - 0.006f, 0.78f, 0.58f}, {x, 0.49f, 0}, 0.004f);
        s.box("chrome", {0.12f, 0.015f, 0.02f}, {x, 0.82f, 0.3f}, 0.005f);
    }
    // A sink in the middle of the worktop.
    s.box("chrome", {0.5f, 0.01f, 0.4f}, {0, 0.92f, 0.02f}, 0.004f);
    s.mesh("chrome", cylinder(0.015f, 0.25f, 8), transformOf({0, 0.92f, -0.22f}));
    // The spout's top is at 1.17, which is where the 0.25 pipe set at 0.92 ends.
    s.box("chrome", {0.02f, 0.02f, 0.18f}, {0, 1.16f, -0.14f}, 0.008f);
    return s.model();
}

std::shared_ptr<Model> fridge(ArtParams&) {
    Piece s("fridge");
    s.box("appliance", {0.6f, 1.8f, 0.62f}, {0, 0.9f, 0}, 0.03f);
    // The strip stands 7 mm proud of the front at z = 0.31. Its bevel is given as 0 because the
    // default 0.005 is more than half its 0.006 height.
    s.box("plasticGrey", {0.58f, 0.006f, 0.01f}, {0, 1.2f, 0.312f}, 0);    // door seam
    s.box("chrome", {0.025f, 0.35f, 0.04f}, {0.24f, 1.45f, 0.33f}, 0.01f); // handles
    s.box("chrome", {0.025f, 0.45f, 0.04f}, {0.24f, 0.8f, 0.33f}, 0.01f);
    return s.model();
}

// There are no separate legs: the pedestal and the left side panel reach from the floor to 0.72,
// the underside of the top.
std::shared_ptr<Model> desk(ArtParams&) {
    Piece s("desk");
    s.box("lightWood", {1.4f, 0.03f, 0.7f}, {0, 0.735f, 0}, 0.005f);
    s.box("lightWood", {0.42f, 0.72f, 0.66f}, {0.47f, 0.36f, 0}, 0.005f); // drawer pedestal
    s.box("lightWood", {0.03f, 0.72f, 0.66f}, {-0.67f, 0.36f, 0}, 0.004f);
    s.box("lightWood", {0.9f, 0.3f, 0.02f}, {-0.2f, 0.56f, -0.3f}, 0.004f); // modesty panel
    // Handles at 0.6, 0.38 and 0.16 suggest three drawers; the pedestal itself is a single box.
    for (int i = 0; i < 3; ++i) s.box("chrome", {0.12f, 0.015f, 0.02f}, {0.47f, 0.6f - i * 0.22f, 0.34f}, 0.005f);
    return s.model();
}

// The uprights run from 0.05 to 0.5, the middles of the two boards, so their ends are buried in
// them. The glass covers the +X bay and leaves the other open.
std::shared_ptr<Model> tvStand(ArtParams&) {
    Piece s("tvStand");
    s.box("darkWood", {1.4f, 0.03f, 0.45f}, {0, 0.5f, 0}, 0.005f);
    s.box("darkWood", {1.4f, 0.03f, 0.45f}, {0, 0.05f, 0}, 0.005f);
    s.box("darkWood", {0.03f, 0.45f, 0.45f}, {0.685f, 0.275f, 0}, 0.004f);
    s.box("darkWood", {0.03f, 0.45f, 0.45f}, {-0.685f, 0.275f, 0}, 0.004f);
    s.box("darkWood", {0.03f, 0.45f, 0.45f}, {0, 0.275f, 0}, 0.004f);
    s.box("darkWood", {1.4f, 0.45f, 0.01f}, {0, 0.275f, -0.22f}, 0.002f);
    s.box("glass", {0.66f, 0.42f, 0.008f}, {0.34f, 0.275f, 0.22f}, 0.002f);
    s.legs("chrome", 1.3f, 0.4f, 0.035f, 0.03f, 0.03f);
    return s.model();
}

std::shared_ptr<Model> rug(ArtParams& p) {
    const float w = p.number("width", 2.0f, 0.5f, 6), d = p.number("depth", 1.4f, 0.5f, 6);
    Piece s("rug");
    // Built here instead of through Piece::box() so that it can be painted first. mesh() copies
    // the vertices, so painting r afterwards would have no effect.
    Mesh r = art::box({w, 0.01f, d}, 0.003f);
    // A border and a centre medallion in the weave.
    paintWith(r, [w, d](Vector3 v) {
        // Distances in from the nearest side and end, measured about the rug's own centre. At
        // width 2, a vertex at x = 0.95 is 0.05 in and takes the border colour.
        float ex = w / 2 - std::abs(v.x), ez = d / 2 - std::abs(v.z);
        if (std::min(ex, ez) < 0.12f) return Color{0.9f, 0.8f, 0.55f, 1};
        if (std::hypot(v.x / w, v.z / d) < 0.18f) return Color{0.3f, 0.35f, 0.6f, 1};
        return Color{1, 1, 1, 1};
    });
    s.mesh("rugFabric", r, transformOf({0, 0.005f, 0}));
    return s.model();
}

std::shared_ptr<Model> shelf(ArtParams& p) {
    const float w = p.number("width", 0.8f, 0.2f, 3);
    Piece s("shelf");
    // A wall shelf: its back at z = 0, for hanging on a wall facing +Z.
    s.box("lightWood", {w, 0.025f, 0.22f}, {0, 0, 0.11f}, 0.004f);
    // Brackets sit 0.1 in from the ends. The minimum width of 0.2 brings both to x = 0; anything
    // narrower would make them cross over.
    s.box("ironBand", {0.02f, 0.15f, 0.02f}, {w / 2 - 0.1f, -0.085f, 0.01f}, 0.003f);
    s.box("ironBand", {0.02f, 0.02f, 0.18f}, {w / 2 - 0.1f, -0.02f, 0.1f}, 0.003f);
    s.box("ironBand", {0.02f, 0.15f, 0.02f}, {-w / 2 + 0.1f, -0.085f, 0.01f}, 0.003f);
    s.box("ironBand", {0.02f, 0.02f, 0.18f}, {-w / 2 + 0.1f, -0.02f, 0.1f}, 0.003f);
    return s.model();
}

std::shared_ptr<Model> lampFitting(ArtParams&) {
    Piece s("lampFitting");
    // A ceiling rose and a drum shade, hanging from y = 0 for a ceiling.
    s.mesh("appliance", cylinder(0.07f, 0.025f, 16), transformOf({0, -0.025f, 0}));
    s.mesh("plasticBlack", cylinder(0.004f, 0.45f, 6), transformOf({0, -0.475f, 0}));
    // The profile is a closed loop of radius and height: up the outer wall, over the rim, down the
    // inner wall and back to its first point. That gives the shade 3 cm of thickness and an inside
    // surface.
    s.mesh("lampShade", lathe({{0.2f, -0.7f}, {0.2f, -0.45f}, {0.17f, -0.45f}, {0.17f, -0.7f}, {0.2f, -0.7f}}, 24),
           Matrix4(1));
    return s.model();
}

// The builders are local to this file, so one that is not listed here cannot be reached from
// outside.
const ModelRecipe recipes[] = {
    {"sofa", sofa},
    {"armchair", armchair},
    {"diningTable", diningTable},
    {"coffeeTable", coffeeTable},
    {"chair", chair},
    {"bed", bed},
    {"wardrobe", wardrobe},
    {"bookshelf", bookshelf},
    {"kitchenCounter", kitchenCounter},
    {"fridge", fridge},
    {"desk", desk},
    {"tvStand", tvStand},
    {"rug", rug},
    {"shelf", shelf},
    {"lampFitting", lampFitting},
};

} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const ModelRecipe> furnitureModels() { return recipes; }

} // namespace sh::art
