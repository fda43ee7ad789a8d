// The office's own furniture and surfaces, real sizes in metres, fronts to +Z, standing on y = 0.
// Cool and tidy: white laminate, grey steel, blue-grey fabric, walnut only at the reception.
#include "content/art/furniture/furniture_kit.h"
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"
#include "content/art/recipes.h"
#include "content/art/surfaces/look.h"

#include <cmath>

namespace sh::art {
namespace {

// Builds the office models out of boxes, cylinders and lathed profiles, and supplies the surface
// looks they wear. Each builder starts a Piece, adds parts that name their material by string, and
// returns the finished model; the builders share no mutable state. The looks become material
// recipes at compile time, while a table at the end pairs model names with builders. Callers get
// both lists through the two functions at the bottom. Parts also name materials such as chrome and
// aluminium, which are not in this table, so those must be registered elsewhere.
constexpr BlendMode see = BlendMode::Transparent;
// The rows are filled by position, so a row that sets the last colour must spell out the blend
// mode before it, even when it is opaque. The three rows using the transparent alias are those
// with alpha below 1.
constexpr BlendMode solid = BlendMode::Opaque;

// clang-format off
constexpr Look looks[] = {
    {"officeWall", {0.86f, 0.89f, 0.92f, 1}, "plaster", 0.5f, 0.95f},
    {"officeAccent", {0.16f, 0.4f, 0.46f, 1}, "plaster", 0.5f, 0.8f},
    {"officeCarpet", {0.36f, 0.4f, 0.48f, 1}, "fabric", 1.5f, 1},
    {"officeLobbyFloor", {0.95f, 0.95f, 0.96f, 1}, "tile", 0.25f, 0.25f},
    {"officeServerFloor", {0.7f, 0.73f, 0.77f, 1}, "tile", 0.42f, 0.5f, 0.2f},
    {"officeVinyl", {0.74f, 0.76f, 0.74f, 1}, "tile", 1, 0.4f},
    {"officeCeilingTile", {0.95f, 0.96f, 0.97f, 1}, "tile", 0.42f, 1},
    {"officePanelLight", {0.92f, 0.96f, 1, 1}, nullptr, 1, 1, 0, solid, {0.92f, 0.96f, 1, 1}},
    {"officeLaminate", {0.93f, 0.93f, 0.92f, 1}, nullptr, 1, 0.4f},
    {"officeFrame", {0.24f, 0.25f, 0.27f, 1}, "metal", 2, 0.4f, 1},
    {"officeSteel", {0.72f, 0.74f, 0.77f, 1}, "metal", 2, 0.45f, 0.6f},
    {"officePartition", {0.33f, 0.44f, 0.55f, 1}, "fabric", 2, 1},
    {"officeChairFabric", {0.15f, 0.16f, 0.18f, 1}, "fabric", 2, 1},
    {"officeRackBlack", {0.07f, 0.07f, 0.08f, 1}, "metal", 2, 0.5f, 0.5f},
    {"officeLedGreen", {0.2f, 1, 0.35f, 1}, nullptr, 1, 0.3f, 0, solid, {0.2f, 1, 0.35f, 1}},
    {"officeLedBlue", {0.3f, 0.6f, 1, 1}, nullptr, 1, 0.3f, 0, solid, {0.3f, 0.6f, 1, 1}},
    {"officeWalnut", {0.52f, 0.37f, 0.26f, 1}, "wood", 2, 0.5f},
    {"officeStone", {0.9f, 0.9f, 0.88f, 1}, "plaster", 3, 0.3f},
    {"officeGlass", {0.78f, 0.9f, 0.95f, 0.2f}, "glass", 1, 0.05f, 0, see},
    {"officeFrosted", {0.92f, 0.95f, 0.97f, 0.6f}, "glass", 1, 0.4f, 0, see},
    {"officeBoard", {0.97f, 0.97f, 0.97f, 1}, nullptr, 1, 0.15f},
    {"officeWaterBlue", {0.45f, 0.68f, 0.95f, 0.5f}, "glass", 2, 0.05f, 0, see},
    {"officeTeal", {0.18f, 0.5f, 0.55f, 1}, "fabric", 2, 1},
};
// clang-format on
constexpr auto materials = lookRecipes<looks>();

// A rotation quaternion takes half the angle, hence 360 rather than 180 in the conversion. The
// scalar part goes first: 30 degrees gives h = 0.262 and (0.966, 0, 0.259, 0).
Quaternion aboutY(float degrees) {
    const float h = degrees * 3.14159265f / 360.0f;
    return Quaternion(std::cos(h), 0, std::sin(h), 0);
}

// A workstation: white top on a steel frame, a drawer pedestal, a fabric screen along the back
// (-Z) and a keyboard. The desk's top is at 0.75; the screen stands to 1.2.
std::shared_ptr<Model> officeWorkstation(ArtParams&) {
    Piece s("officeWorkstation");
    // Boxes are placed by their centre, so the top surface is 0.7375 + 0.0125 = 0.75. Things laid
    // on the desk are worked out from that height.
    s.box("officeLaminate", {1.4f, 0.025f, 0.75f}, {0, 0.7375f, 0}, 0.004f);
    for (float x : {-0.66f, 0.66f}) {
        s.box("officeFrame", {0.05f, 0.72f, 0.05f}, {x, 0.36f, 0.3f}, 0.006f);
        s.box("officeFrame", {0.05f, 0.72f, 0.05f}, {x, 0.36f, -0.3f}, 0.006f);
        s.box("officeFrame", {0.05f, 0.04f, 0.66f}, {x, 0.02f, 0}, 0.006f);
        s.box("officeFrame", {0.05f, 0.04f, 0.66f}, {x, 0.7f, 0}, 0.006f);
    }
    // The pedestal's front face is at z = -0.05 + 0.275 = 0.225; the handles below depend on it.
    s.box("officeSteel", {0.4f, 0.58f, 0.55f}, {0.42f, 0.32f, -0.05f}, 0.006f);
    // Handles step down from 0.53 to 0.35 and 0.17. Centred at z = 0.23 and 0.015 deep, they start
    // just inside the pedestal's face and stand 12.5 mm out of it.
    for (int i = 0; i < 3; ++i) s.box("officeFrame", {0.14f, 0.012f, 0.015f}, {0.42f, 0.53f - i * 0.18f, 0.23f}, 0.003f);
    // The screen's front is at z = -0.395 + 0.02 = -0.375, exactly the back edge of the 0.75 deep
    // top. A change to the desk's depth has to move the screen and its cap as well.
    s.box("officePartition", {1.4f, 1.18f, 0.04f}, {0, 0.61f, -0.395f}, 0.01f);
    s.box("aluminium", {1.42f, 0.025f, 0.05f}, {0, 1.21f, -0.395f}, 0.006f);
    // Centred at 0.76 and 0.02 thick, so its underside rests on the top at 0.75; the small box
    // beside it follows the same sum.
    s.box("keyboard", {0.44f, 0.02f, 0.14f}, {0.1f, 0.76f, 0.07f}, 0.005f);
    s.box("plasticBlack", {0.06f, 0.02f, 0.1f}, {0.42f, 0.76f, 0.08f}, 0.008f);
    return s.model();
}

// A five-armed base on castors carries a column, seat, back and two armrests, each placed by hand
// to meet its neighbour, so a new seat height means moving the column, bracket and arms too.
std::shared_ptr<Model> officeChair(ArtParams&) {
    Piece s("officeChair");
    for (int i = 0; i < 5; ++i) {
        // Arms are 72 degrees apart, and the first points straight to the front because sin 0 = 0
        // and cos 0 = 1.
        const float a = i * 6.2831853f / 5;
        const Vector3 tip{0.3f * std::sin(a), 0.06f, 0.3f * std::cos(a)};
        s.mesh("officeFrame", rod({0, 0.08f, 0}, tip, 0.018f), Matrix4(1));
        // The castor's centre is at its own radius, 0.03, so it just touches the floor. Its top is
        // then at 0.06, which is where the arm's tip ends.
        s.mesh("plasticBlack", sphere(0.03f, 8, 4), transformOf({tip.x, 0.03f, tip.z}));
    }
    // A cylinder grows upwards from the point it is put at: 0.08 + 0.36 = 0.44, the underside of
    // the seat (0.48 - 0.04).
    s.mesh("aluminium", cylinder(0.025f, 0.36f, 10), transformOf({0, 0.08f, 0}));
    s.box("officeChairFabric", {0.5f, 0.08f, 0.48f}, {0, 0.48f, 0.02f}, 0.03f);
    // This bracket spans 0.44 to 0.76 and runs up inside the backrest, which starts at 0.63, so
    // the back is visibly joined to the seat.
    s.box("officeFrame", {0.04f, 0.32f, 0.03f}, {0, 0.6f, -0.24f}, 0.008f);
    s.box("officeChairFabric", {0.46f, 0.5f, 0.07f}, {0, 0.88f, -0.25f}, 0.03f);
    for (float x : {-0.26f, 0.26f}) {
        s.box("officeFrame", {0.03f, 0.2f, 0.03f}, {x, 0.6f, 0}, 0.006f);
        s.box("plasticBlack", {0.06f, 0.03f, 0.26f}, {x, 0.71f, 0}, 0.01f);
    }
    return s.model();
}

// Three metres of white top on two chrome pedestals, long side along X.
std::shared_ptr<Model> officeMeetingTable(ArtParams&) {
    Piece s("officeMeetingTable");
    s.box("officeLaminate", {3.0f, 0.04f, 1.2f}, {0, 0.73f, 0}, 0.01f);
    for (float x : {-0.95f, 0.95f}) {
        // The pedestals reach from 0.01 to 0.71, where the top's underside is, and their lower
        // ends are sunk into the foot plates.
        s.box("chrome", {0.08f, 0.7f, 0.5f}, {x, 0.36f, 0}, 0.01f);
        s.box("chrome", {0.12f, 0.02f, 0.9f}, {x, 0.01f, 0}, 0.005f);
    }
    s.box("plasticBlack", {0.2f, 0.01f, 0.12f}, {0, 0.755f, 0}, 0.004f); // conference phone
    return s.model();
}

// A full-height rack: black body, a perforated front door and rows of blinking servers.
std::shared_ptr<Model> officeServerRack(ArtParams&) {
    Piece s("officeServerRack");
    s.box("officeRackBlack", {0.6f, 2.0f, 1.0f}, {0, 1.0f, 0}, 0.01f);
    // The front is built in thin layers, each a little further out than the last: door to 0.507,
    // server faces to 0.513, lights to 0.518. Each layer starts inside the one behind it, which
    // avoids gaps and faces lying in the same plane.
    s.box("officeFrame", {0.54f, 1.86f, 0.01f}, {0, 1.0f, 0.502f}, 0.002f);
    for (int i = 0; i < 14; ++i) {
        // Server faces are 0.085 tall at a 0.12 pitch, leaving 0.035 of door showing between them;
        // the last one is centred at 1.76.
        const float y = 0.2f + i * 0.12f;
        s.box("plasticGrey", {0.5f, 0.085f, 0.01f}, {0, y, 0.508f}, 0.002f);
        // Rows 0, 3, 6, 9 and 12 get blue lights, the rest green.
        const bool blue = i % 3 == 0;
        // The remainder test leaves some lights out by plain arithmetic, so every rack comes out
        // the same. Row 0 skips k = 0, row 1 skips k = 1 (5 + 3 = 8), row 2 skips k = 2 (10 + 6 =
        // 16), row 3 has all three, and then the pattern repeats.
        for (int k = 0; k < 3; ++k)
            if ((i * 5 + k * 3) % 4 != 0)
                s.box(blue ? "officeLedBlue" : "officeLedGreen", {0.012f, 0.012f, 0.006f},
                      {0.2f - k * 0.03f, y + 0.02f, 0.515f}, 0);
    }
    s.box("chrome", {0.02f, 0.3f, 0.03f}, {-0.24f, 1.1f, 0.52f}, 0.005f);
    return s.model();
}

// The reception desk: a walnut-clad front to 1.1 with a stone ledge for visitors, and a white
// work surface at 0.75 behind it (-Z) for the receptionist.
std::shared_ptr<Model> officeReception(ArtParams&) {
    Piece s("officeReception");
    s.box("officeWalnut", {2.4f, 1.08f, 0.06f}, {0, 0.54f, 0.37f}, 0.006f);
    for (float x : {-1.17f, 1.17f}) s.box("officeWalnut", {0.06f, 1.08f, 0.8f}, {x, 0.54f, 0}, 0.006f);
    // The ledge rests on the panels at 1.08 and overhangs each end by 0.03 (2.46 against 2.4).
    s.box("officeStone", {2.46f, 0.03f, 0.32f}, {0, 1.095f, 0.25f}, 0.006f);
    s.box("officeStone", {2.46f, 0.05f, 0.04f}, {0, 1.0f, 0.1f}, 0.004f);
    // At 2.3 wide the work surface runs 0.01 into each side panel, whose inner faces are at 1.14,
    // so no slit shows at the ends.
    s.box("officeLaminate", {2.3f, 0.03f, 0.62f}, {0, 0.735f, -0.08f}, 0.005f);
    s.box("officeSteel", {0.45f, 0.7f, 0.55f}, {0.8f, 0.36f, -0.08f}, 0.006f);
    // Set 5 mm into the front panel, whose face is at z = 0.4, and standing 15 mm proud of it.
    s.box("officeAccent", {2.3f, 0.06f, 0.02f}, {0, 0.12f, 0.405f}, 0.004f); // a teal kick strip
    return s.model();
}

// A low cabinet with sliding doors, top at 0.7: screens and plants stand on it.
std::shared_ptr<Model> officeCredenza(ArtParams&) {
    Piece s("officeCredenza");
    s.box("officeLaminate", {1.8f, 0.03f, 0.5f}, {0, 0.685f, 0}, 0.005f);
    s.box("officeLaminate", {1.76f, 0.6f, 0.46f}, {0, 0.37f, -0.01f}, 0.004f);
    // The two doors meet at x = 0 but lie at different depths, 0.225 and 0.24. With a thickness of
    // 0.015 the right one begins just where the left one ends, as if each ran in its own track.
    s.box("officeWalnut", {0.88f, 0.56f, 0.015f}, {-0.44f, 0.37f, 0.225f}, 0.003f);
    s.box("officeWalnut", {0.88f, 0.56f, 0.015f}, {0.44f, 0.37f, 0.24f}, 0.003f);
    // The 0.07 here matches the underside of the body (0.37 - 0.3), so the two must change
    // together.
    s.legs("officeFrame", 1.7f, 0.4f, 0.07f, 0.03f, 0.02f);
    return s.model();
}

// One steel body with three drawer fronts laid over it, each carrying a handle and a label card.
std::shared_ptr<Model> officeFilingCabinet(ArtParams&) {
    Piece s("officeFilingCabinet");
    s.box("officeSteel", {0.47f, 1.02f, 0.62f}, {0, 0.51f, 0}, 0.008f);
    for (int i = 0; i < 3; ++i) {
        // Drawer centres fall at 0.19, 0.51 and 0.83. Fronts 0.3 tall on a 0.32 pitch leave a 0.02
        // gap that reads as the joint between drawers.
        const float y = 0.19f + i * 0.32f;
        s.box("officeSteel", {0.44f, 0.3f, 0.015f}, {0, y, 0.315f}, 0.004f);
        s.box("chrome", {0.16f, 0.02f, 0.03f}, {0, y + 0.08f, 0.33f}, 0.006f);
        // The card is sunk 1 mm into the drawer front, which ends at z = 0.3225, and shows 4 mm of
        // its thickness; it ends 0.01 below the handle.
        s.box("officeBoard", {0.08f, 0.04f, 0.005f}, {0, y + 0.04f, 0.324f}, 0);
    }
    return s.model();
}

// A recessed fluorescent panel hanging from y = 0 for a ceiling.
std::shared_ptr<Model> officeCeilingPanel(ArtParams&) {
    Piece s("officeCeilingPanel");
    s.box("aluminium", {1.24f, 0.03f, 0.64f}, {0, -0.015f, 0}, 0.003f);
    // The lit face overlaps the frame by 2 mm and drops to -0.04, leaving a 0.03 metal border all
    // round.
    s.box("officePanelLight", {1.18f, 0.012f, 0.58f}, {0, -0.034f, 0}, 0);
    return s.model();
}

// A cord and a spun steel shade hanging from y = 0; the bulb screws in 0.3 below the ceiling.
std::shared_ptr<Model> officePendant(ArtParams&) {
    Piece s("officePendant");
    s.mesh("officeFrame", cylinder(0.05f, 0.02f, 16), transformOf({0, -0.02f, 0}));
    // The cord starts at -0.26 and grows up to -0.02, the underside of the ceiling cap.
    s.mesh("plasticBlack", cylinder(0.004f, 0.24f, 6), transformOf({0, -0.26f, 0}));
    // The profile is radius and height pairs. It runs down the outside to the rim at 0.17, then
    // back up about 5 mm further in, giving the shade a wall with an inner surface that shows from
    // below.
    s.mesh("officeFrame",
           lathe({{0.03f, -0.26f}, {0.05f, -0.3f}, {0.17f, -0.4f}, {0.165f, -0.405f}, {0.045f, -0.305f},
                  {0.025f, -0.27f}},
                 24),
           Matrix4(1));
    // The socket fills -0.3 to -0.26: its top meets the end of the cord, and its lower end is
    // where the bulb belongs. Moving it would leave separately placed bulbs out of line.
    s.mesh("chrome", cylinder(0.022f, 0.04f, 10), transformOf({0, -0.3f, 0}));
    return s.model();
}

// A cabinet with two taps over a drip tray and an upturned bottle on top; the cabinet's front is
// at z = 0.16 and its top at 1.0.
std::shared_ptr<Model> officeWaterCooler(ArtParams&) {
    Piece s("officeWaterCooler");
    s.box("appliance", {0.32f, 1.0f, 0.32f}, {0, 0.5f, 0}, 0.02f);
    s.box("plasticGrey", {0.2f, 0.12f, 0.05f}, {0, 0.82f, 0.17f}, 0.01f);
    // The light's material is borrowed here just for its colour, to pair with the red tap on the
    // other side.
    s.box("officeLedBlue", {0.03f, 0.03f, 0.02f}, {-0.04f, 0.78f, 0.2f}, 0.005f);
    s.box("ceramicRed", {0.03f, 0.03f, 0.02f}, {0.04f, 0.78f, 0.2f}, 0.005f);
    s.box("plasticGrey", {0.18f, 0.02f, 0.1f}, {0, 0.62f, 0.16f}, 0.005f); // drip tray
    // The profile begins and ends at radius 0, which closes the bottle at both ends. It starts at
    // 1.0, right on the cabinet, with a narrow neck below the wide body.
    s.mesh("officeWaterBlue",
           lathe({{0, 1.0f}, {0.05f, 1.0f}, {0.05f, 1.05f}, {0.13f, 1.1f}, {0.135f, 1.38f}, {0.12f, 1.44f},
                  {0, 1.45f}},
                 20),
           Matrix4(1));
    return s.model();
}

// Open steel shelving, top shelf at 0.9: boxes and trays sit on it at eye reach.
std::shared_ptr<Model> officeLowRack(ArtParams&) {
    Piece s("officeLowRack");
    for (float x : {-0.88f, 0.88f})
        for (float z : {-0.23f, 0.23f}) s.box("officeFrame", {0.04f, 0.9f, 0.04f}, {x, 0.45f, z}, 0.004f);
    // Shelf tops come out at 0.135, 0.515 and 0.9. The boxes below are placed by hand from these,
    // for example 0.275 - 0.14 = 0.135, so they do not follow if a shelf moves.
    for (float y : {0.12f, 0.5f, 0.885f}) s.box("officeSteel", {1.8f, 0.03f, 0.5f}, {0, y, 0}, 0.004f);
    s.box("cardboard", {0.5f, 0.28f, 0.4f}, {-0.5f, 0.275f, 0}, 0.01f);
    s.box("cardboard", {0.4f, 0.22f, 0.35f}, {0.45f, 0.245f, 0.02f}, 0.01f);
    s.box("plasticBlack", {0.44f, 0.18f, 0.4f}, {0.1f, 0.605f, 0}, 0.01f); // a spare switch
    return s.model();
}

// A whiteboard, its back at z = 0 for hanging on a wall facing +Z, its bottom at y = 0.
std::shared_ptr<Model> officeWhiteboard(ArtParams&) {
    Piece s("officeWhiteboard");
    s.box("aluminium", {1.8f, 1.2f, 0.025f}, {0, 0.6f, 0.0125f}, 0.005f);
    // The writing surface ends at z = 0.032; the drawn lines span 0.031 to 0.035, so they stand
    // clear of it instead of flickering in the same plane.
    s.box("officeBoard", {1.74f, 1.14f, 0.01f}, {0, 0.6f, 0.027f}, 0);
    s.box("aluminium", {0.8f, 0.03f, 0.06f}, {0, 0.015f, 0.04f}, 0.005f); // pen tray
    s.box("ceramicRed", {0.12f, 0.015f, 0.015f}, {0.2f, 0.037f, 0.045f}, 0.004f);
    s.box("officeLedBlue", {0.5f, 0.012f, 0.004f}, {-0.3f, 0.85f, 0.033f}, 0); // someone's diagram
    s.box("officeAccent", {0.35f, 0.012f, 0.004f}, {-0.2f, 0.7f, 0.033f}, 0);
    s.box("officeAccent", {0.012f, 0.4f, 0.004f}, {0.4f, 0.6f, 0.033f}, 0);
    return s.model();
}

// A body up to 0.95 with a scanner lid, a control screen and an output tray added around it.
std::shared_ptr<Model> officeCopier(ArtParams&) {
    Piece s("officeCopier");
    s.box("appliance", {0.62f, 0.95f, 0.62f}, {0, 0.475f, 0}, 0.02f);
    // The lid stops at z = 0.21 while the body goes on to 0.31, which leaves a strip at the front
    // for the screen.
    s.box("plasticGrey", {0.6f, 0.1f, 0.5f}, {0, 1.0f, -0.04f}, 0.02f);
    s.box("plasticGrey", {0.58f, 0.01f, 0.6f}, {0, 0.6f, 0.312f}, 0);
    s.box("plasticGrey", {0.58f, 0.01f, 0.6f}, {0, 0.3f, 0.312f}, 0);
    s.box("screen", {0.14f, 0.08f, 0.02f}, {0.18f, 0.98f, 0.28f}, 0.004f);
    s.box("plasticBlack", {0.3f, 0.02f, 0.2f}, {0, 0.82f, 0.35f}, 0.004f); // output tray
    return s.model();
}

// A round cafe table, top at 0.75.
std::shared_ptr<Model> officeCafeTable(ArtParams&) {
    Piece s("officeCafeTable");
    // Base, stem and top stack without gaps: 0 to 0.02, 0.02 to 0.72, and 0.72 to 0.75.
    s.mesh("officeLaminate", cylinder(0.4f, 0.03f, 28), transformOf({0, 0.72f, 0}));
    s.mesh("officeFrame", cylinder(0.035f, 0.7f, 10), transformOf({0, 0.02f, 0}));
    s.mesh("officeFrame", cylinder(0.25f, 0.02f, 20), Matrix4(1));
    return s.model();
}

// Wall cupboards for over a kitchen counter, standing on their own bottom at y = 0.
std::shared_ptr<Model> officeWallCupboards(ArtParams& p) {
    const float w = p.number("width", 2.4f, 0.6f, 5);
    Piece s("officeWallCupboards");
    s.box("appliance", {w, 0.7f, 0.35f}, {0, 0.35f, 0}, 0.005f);
    // Rounding down makes doors at least 0.6 wide and stretches them to fill the width: 2.4 gives
    // four of 0.6, and 2.0 gives three of 0.667. A width under 0.6 would give a box with no doors.
    const int doors = static_cast<int>(w / 0.6f);
    for (int i = 0; i < doors; ++i) {
        // Centres of equal shares of the width; for 2.4 they are -0.9, -0.3, 0.3 and 0.9. Each
        // door is then cut 8 mm short so that a seam shows.
        const float x = -w / 2 + w / doors * (i + 0.5f);
        s.box("officeLaminate", {w / doors - 0.008f, 0.68f, 0.02f}, {x, 0.35f, 0.18f}, 0.003f);
        // The handle sits 0.05 above the door's lower edge, within reach when the cupboards hang
        // overhead.
        s.box("chrome", {0.12f, 0.015f, 0.02f}, {x, 0.06f, 0.2f}, 0.005f);
    }
    return s.model();
}

// A tall planter: a steel tub and a clipped bush, for the lobby's corners.
std::shared_ptr<Model> officePlanter(ArtParams&) {
    Piece s("officePlanter");
    // The profile goes up the outside, across a 0.02 rim and down to a flat disc at 0.5 that
    // closes the tub, so it never looks hollow.
    s.mesh("officeFrame", lathe({{0, 0}, {0.2f, 0}, {0.25f, 0.55f}, {0.23f, 0.55f}, {0.2f, 0.5f}, {0, 0.5f}}, 20),
           Matrix4(1));
    // The bush reaches down to 1.05 - 0.55 = 0.5, where it meets that disc.
    s.mesh("leaf", ellipsoid({0.32f, 0.55f, 0.32f}, 12, 8), transformOf({0, 1.05f, 0}));
    // A smaller clump set off centre breaks up the outline. Its X and Z sizes are equal, so the
    // turn only shifts where its facets fall.
    s.mesh("leaf", ellipsoid({0.22f, 0.3f, 0.22f}, 10, 6), transformOf({0.1f, 1.5f, 0.05f}, aboutY(30)));
    return s.model();
}

// A builder is handed out only if it has a row here, and its signature must match the others. The
// string is written separately from the one given to Piece, so a rename has to change both.
const ModelRecipe models[] = {
    {"officeWorkstation", officeWorkstation},
    {"officeChair", officeChair},
    {"officeMeetingTable", officeMeetingTable},
    {"officeServerRack", officeServerRack},
    {"officeReception", officeReception},
    {"officeCredenza", officeCredenza},
    {"officeFilingCabinet", officeFilingCabinet},
    {"officeCeilingPanel", officeCeilingPanel},
    {"officePendant", officePendant},
    {"officeWaterCooler", officeWaterCooler},
    {"officeLowRack", officeLowRack},
    {"officeWhiteboard", officeWhiteboard},
    {"officeCopier", officeCopier},
    {"officeCafeTable", officeCafeTable},
    {"officeWallCupboards", officeWallCupboards},
    {"officePlanter", officePlanter},
};

} // namespace

// Both functions return views of arrays with static storage: nothing is copied, and the spans stay
// valid after the call.
std::span<const ModelRecipe> officeModels() { return models; }
std::span<const MaterialRecipe> officeMaterials() { return materials; }

} // namespace sh::art
