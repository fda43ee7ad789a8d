// Wooden and metal containers: a serving tray, a slatted crate, a hooped barrel and an oil drum.
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/items/items.h"
#include "content/art/model_kit.h"

#include <cmath>

namespace sh::art {
namespace {

std::shared_ptr<Model> woodenTray(ArtParams&) {
    const float w = 0.46f, d = 0.32f, rim = 0.045f, t = 0.012f;
    Mesh tray = box({w, t, d}, 0.002f);
    tray = transformed(tray, transformOf({0, t / 2, 0}));
    append(tray, box({w, rim, t}, 0.003f), transformOf({0, rim / 2, d / 2 - t / 2}));
    append(tray, box({w, rim, t}, 0.003f), transformOf({0, rim / 2, -d / 2 + t / 2}));
    // The short sides stand higher, with the hand holds.
    append(tray, box({t, rim * 1.5f, d}, 0.003f), transformOf({w / 2 - t / 2, rim * 0.75f, 0}));
    append(tray, box({t, rim * 1.5f, d}, 0.003f), transformOf({-w / 2 + t / 2, rim * 0.75f, 0}));
    boxUvs(tray, 2);
    ModelPart root = group("woodenTray");
    root.children.push_back(part("tray", tray, "lightWood"));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> woodenBox(ArtParams& p) {
    const float s = p.number("size", 0.42f, 0.15f, 1.5f);
    Mesh crate = box(Vector3(s * 0.94f), 0);
    // The mesh holds just the boards at this point, so the tint misses the frame, which is
    // appended later.
    paint(crate, {0.75f, 0.7f, 0.62f, 1}); // the boards behind the frame, in shadow
    // A frame along all twelve edges and a diagonal brace on the sides.
    const float b = s * 0.09f, h = s / 2 - b / 2;
    Mesh frame;
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < 4; ++i) {
            Vector3 size(b), at(0);
            size[axis] = s;
            // u and v are the axes across the beam, and the two bits of i pick their signs, giving
            // four parallel edges per axis. With s = 0.42, b is 0.0378 and h is 0.1911, so the
            // beam's outer face lands on s / 2 = 0.21.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            at[u] = (i & 1) ? h : -h;
            at[v] = (i & 2) ? h : -h;
            append(frame, box(size, 0.004f), transformOf(at));
        }
    for (int side = 0; side < 4; ++side) {
        Quaternion facing = rotationDegrees(0, 90.0f * side, 0);
        // The brace's back lies at s / 2 - 0.35 b = 0.4685 s, just inside the boards' face at 0.47
        // s, so no gap shows behind it. Turned 45 degrees, its ends reach about 0.45 s, into the
        // frame but short of its outer edge.
        append(frame, box({s * 1.2f, b * 0.8f, b * 0.5f}, 0.003f),
               transformOf(facing * Vector3(0, 0, s / 2 - b * 0.1f), facing * rotationDegrees(0, 0, 45)));
    }
    append(crate, frame);
    boxUvs(crate, 2);
    crate = transformed(crate, transformOf({0, s / 2, 0}));
    ModelPart root = group("woodenBox");
    root.children.push_back(part("crate", crate, "wood"));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> woodenBarrel(ArtParams&) {
    const int staves = 18;
    Mesh body = lathe({{0, 0},
                       {0.23f, 0},
                       {0.255f, 0.12f},
                       {0.275f, 0.3f},
                       {0.28f, 0.38f},
                       {0.275f, 0.46f},
                       {0.255f, 0.64f},
                       {0.23f, 0.76f},
                       {0, 0.76f}},
                      staves * 2, 40);
    // Alternate staves a shade apart, so the boards read from across the room.
    paintWith(body, [](Vector3 v) {
        // The angle gives -9 to 9 staves; adding 18 makes it positive so the cast rounds down.
        // Without it -0.5 and 0.5 would both become 0, a double-width board. This 18 has to change
        // together with staves, and stay even for the shades to alternate all round.
        float a = std::atan2(v.x, v.z) / 6.2831853f * 18 + 18;
        float k = static_cast<int>(a) % 2 ? 0.85f : 1.0f;
        return Color{k, k, k, 1};
    });
    Mesh hoops;
    for (float y : {0.08f, 0.25f, 0.51f, 0.68f}) {
        // The radius is measured from the nearer end, so y = 0.08 and 0.68 both give 0.242. The
        // staves bulge to about 0.247 there, and the hoop still shows, reaching 0.242 + 0.003 +
        // 0.008 = 0.253.
        float r = y < 0.38f ? 0.23f + (0.275f - 0.23f) * (y / 0.3f) : 0.23f + (0.275f - 0.23f) * ((0.76f - y) / 0.3f);
        append(hoops, torus(r + 0.003f, 0.008f, 36, 6), transformOf({0, y, 0}, Quaternion(1, 0, 0, 0), {1, 1.6f, 1}));
    }
    ModelPart root = group("woodenBarrel");
    root.children.push_back(part("staves", body, "darkWood"));
    root.children.push_back(part("hoops", hoops, "ironBand"));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> metalBarrel(ArtParams&) {
    // A steel drum: rolled rim at each end and two rolling hoops pressed into the side.
    Mesh drum = lathe({{0, 0.005f},
                       {0.27f, 0.005f},
                       {0.285f, 0},
                       {0.29f, 0.015f},
                       {0.28f, 0.03f},
                       {0.28f, 0.28f},
                       {0.292f, 0.295f},
                       {0.28f, 0.31f},
                       {0.28f, 0.57f},
                       {0.292f, 0.585f},
                       {0.28f, 0.6f},
                       {0.28f, 0.85f},
                       {0.29f, 0.865f},
                       {0.285f, 0.88f},
                       {0.27f, 0.875f},
                       {0, 0.875f}},
                      32, 40);
    cylindricalUvs(drum, 1);
    ModelPart root = group("metalBarrel");
    root.children.push_back(part("drum", drum, "barrelRed"));
    // The lid lies at 0.875, 5 mm below the rim, and the bung stands on it.
    root.children.push_back(part("bung", cylinder(0.025f, 0.008f, 10), "ironBand", {0.17f, 0.875f, 0}));
    return modelOf(std::move(root));
}

const ModelRecipe recipes[] = {
    {"woodenTray", woodenTray, Chunks, "lightWood"},
    {"woodenBox", woodenBox, Chunks, "lightWood"},
    {"woodenBarrel", woodenBarrel, Chunks, "lightWood"},
    {"metalBarrel", metalBarrel, Chunks, "ironBand"},
};

} // namespace

std::span<const ModelRecipe> containerItems() { return recipes; }

} // namespace sh::art
