// Glass and ceramics: the things that shatter. Lathe profiles give each its silhouette: the
// bottle tall and narrow-necked, the vase wide-bellied with a flared lip, the small vase a
// squat round pot, the cup open with a handle, the plate a shallow disc.
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/items/items.h"
#include "content/art/model_kit.h"

namespace sh::art {
namespace {

// Radius and height take the same factor, so proportions hold, and points on the axis stay at
// radius 0, which keeps the ends closed. The profile is taken by value, so the caller's list is
// not changed.
std::vector<ProfilePoint> scaled(std::vector<ProfilePoint> profile, float k) {
    for (auto& p : profile) p = {p.radius * k, p.y * k};
    return profile;
}

std::shared_ptr<Model> bottle(ArtParams& p) {
    const float height = p.number("height", 0.3f, 0.1f, 0.6f);
    // The profile is drawn for a height of 0.3, so 0.6 gives k = 2. Label and cap need the same k
    // in both size and position, or they would drift off the glass.
    const float k = height / 0.3f;
    ModelPart root = group("bottle");
    root.children.push_back(part("glass",
                                 lathe(scaled({{0, 0},
                                               {0.031f, 0},
                                               {0.034f, 0.004f},
                                               {0.034f, 0.19f},
                                               {0.029f, 0.225f},
                                               {0.0135f, 0.255f},
                                               {0.012f, 0.285f},
                                               {0.0135f, 0.288f},
                                               {0.0135f, 0.296f},
                                               {0, 0.296f}},
                                              k),
                                       20),
                                 "bottleGlass"));
    // At radius 0.0345 the label stands 0.5 mm clear of the 0.034 glass, so the two surfaces do
    // not coincide. It spans y = 0.08 to 0.15, within the straight part of the wall.
    root.children.push_back(part("label", cylinder(0.0345f * k, 0.07f * k, 20), "bottleLabel", {0, 0.08f * k, 0}));
    // The cap is wider than the lip (0.0145 against 0.0135) and starts 3 mm below the glass top at
    // 0.296, so it encloses the end of the neck.
    root.children.push_back(part("cap", cylinder(0.0145f * k, 0.008f * k, 12), "bottleCap", {0, 0.293f * k, 0}));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> vase(ArtParams& p) {
    const float height = p.number("height", 0.38f, 0.15f, 1.2f);
    const float k = height / 0.38f;
    // The profile climbs the outside, crosses the lip at 0.38 and closes at 0.34, so just the
    // mouth is hollow. The close rings at the belly serve the painting below: 0.126 and 0.134 fall
    // in the dark band, 0.141, 0.15 and 0.169 in the pale one. Colour is set per vertex, so moving
    // these rings out of their ranges would lose or smear the bands.
    Mesh body = lathe(scaled({{0, 0},
                              {0.055f, 0},
                              {0.06f, 0.008f},
                              {0.1f, 0.08f},
                              {0.1118f, 0.126f},
                              {0.114f, 0.134f},
                              {0.1156f, 0.141f},
                              {0.118f, 0.15f},
                              {0.1148f, 0.169f},
                              {0.105f, 0.23f},
                              {0.06f, 0.3f},
                              {0.048f, 0.33f},
                              {0.058f, 0.36f},
                              {0.078f, 0.38f},
                              {0.066f, 0.38f},
                              {0.042f, 0.35f},
                              {0, 0.34f}},
                             k),
                      28, 50);
    // A pale band with a darker line under it round the belly.
    paintWith(body, [k](Vector3 v) {
        // Dividing by k returns the vertex to the unscaled profile, so the bands grow with the
        // vase: at height 0.76, k is 2 and a vertex at y = 0.3 tests as 0.15, in the pale band.
        float y = v.y / k;
        if (y > 0.14f && y < 0.17f) return Color{0.95f, 0.9f, 0.7f, 1};
        if (y > 0.125f && y < 0.135f) return Color{0.1f, 0.15f, 0.35f, 1};
        return Color{0.2f, 0.35f, 0.75f, 1};
    });
    ModelPart root = group("vase");
    root.children.push_back(part("body", body, "vaseCeramic"));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> smallVase(ArtParams&) {
    // As in the vase, the inside is a shallow dip, from the lip at 0.155 down to 0.14 on the axis.
    Mesh body = lathe({{0, 0},
                       {0.035f, 0},
                       {0.058f, 0.035f},
                       {0.064f, 0.065f},
                       {0.05f, 0.105f},
                       {0.028f, 0.125f},
                       {0.026f, 0.14f},
                       {0.034f, 0.155f},
                       {0.024f, 0.155f},
                       {0, 0.14f}},
                      20, 50);
    ModelPart root = group("smallVase");
    root.children.push_back(part("body", body, "terracotta"));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> cup(ArtParams&) {
    Mesh body = lathe(
        {{0, 0}, {0.03f, 0}, {0.034f, 0.004f}, {0.041f, 0.09f}, {0.037f, 0.09f}, {0.031f, 0.012f}, {0, 0.012f}}, 20);
    Mesh handle = torus(0.024f, 0.0055f, 16, 8);
    ModelPart root = group("cup");
    root.children.push_back(part("body", body, "ceramicRed"));
    // The torus lies flat around the Y axis, as the barrel hoops use it; the quarter turn about X
    // stands the ring upright beside the cup.
    root.children.push_back(part("handle", handle, "ceramicRed", {0.043f, 0.048f, 0}, rotationDegrees(90, 0, 0)));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> plate(ArtParams& p) {
    const float radius = p.number("radius", 0.13f, 0.05f, 0.3f);
    const float k = radius / 0.13f;
    // The profile runs out along the underside, round the edge at 0.13 and back over the top. It
    // rests on a foot of radius 0.06, and the middle is 0.011 thick.
    Mesh dish = lathe(scaled({{0, 0},
                              {0.06f, 0},
                              {0.064f, 0.004f},
                              {0.128f, 0.018f},
                              {0.13f, 0.021f},
                              {0.126f, 0.022f},
                              {0.07f, 0.011f},
                              {0, 0.011f}},
                             k),
                      32);
    // A blue rim line, as on everyday crockery.
    paintWith(dish, [k](Vector3 v) {
        float r = std::hypot(v.x, v.z) / k;
        return r > 0.112f && r < 0.12f ? Color{0.2f, 0.3f, 0.8f, 1} : Color{};
    });
    ModelPart root = group("plate");
    root.children.push_back(part("dish", dish, "ceramicWhite"));
    return modelOf(std::move(root));
}

// No part in these models is called "screen", so shattered() cuts them up whole instead of
// replacing a single part.
const ModelRecipe recipes[] = {
    {"bottle", bottle, Chunks | Shards, "bottleGlass"},      {"vase", vase, Chunks | Shards, "ceramicWhite"},
    {"smallVase", smallVase, Chunks | Shards, "terracotta"}, {"cup", cup, Chunks | Shards, "ceramicWhite"},
    {"plate", plate, Chunks | Shards, "ceramicWhite"},
};

} // namespace

std::span<const ModelRecipe> tablewareItems() { return recipes; }

} // namespace sh::art
