// Things with screens and bulbs. The television is a deep tube set with rabbit-ear aerials,
// the monitor a thin flat panel on a stand, so the two never read as one another.
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/geometry/slicer.h"
#include "content/art/items/items.h"
#include "content/art/model_kit.h"

namespace sh::art {
namespace {

// A thin slab facing +Z whose front UVs span the whole texture once, for the screen picture.
Mesh screenSlab(float width, float height, float depth) {
    Mesh m = box({width, height, depth});
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        Vector3 v = m.positions[i];
        // v = 0 at the bottom edge, as everywhere in these meshes.
        m.uvs[i] = {v.x / width + 0.5f, v.y / height + 0.5f};
    }
    return m;
}

// A rod from a to b.
ModelPart rod(std::string name, Vector3 a, Vector3 b, float radius, const char* materialName) {
    return part(std::move(name), art::rod(a, b, radius), materialName);
}

std::shared_ptr<Model> television(ArtParams&) {
    ModelPart root = group("television");
    root.children.push_back(part("cabinet", box({0.62f, 0.48f, 0.3f}, 0.025f), "plasticGrey", {0, 0.24f, 0.03f}));
    root.children.push_back(part("tube", box({0.46f, 0.36f, 0.2f}, 0.04f), "plasticGrey", {0, 0.25f, -0.2f}));
    root.children.push_back(
        part("screen", screenSlab(0.46f, 0.34f, 0.012f), "screen", {0.025f - 0.05f, 0.26f, 0.183f}));
    root.children.push_back(part("knobs", box({0.07f, 0.3f, 0.01f}), "plasticBlack", {0.26f, 0.24f, 0.182f}));
    root.children.push_back(rod("aerialL", {0, 0.48f, -0.05f}, {-0.2f, 0.8f, -0.1f}, 0.004f, "chrome"));
    root.children.push_back(rod("aerialR", {0, 0.48f, -0.05f}, {0.22f, 0.78f, -0.1f}, 0.004f, "chrome"));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> monitor(ArtParams&) {
    ModelPart root = group("monitor");
    root.children.push_back(part("base", box({0.24f, 0.015f, 0.18f}, 0.006f), "plasticBlack", {0, 0.0075f, 0}));
    root.children.push_back(part("neck", box({0.05f, 0.2f, 0.025f}, 0.008f), "plasticBlack", {0, 0.1f, -0.03f}));
    root.children.push_back(part("panel", box({0.56f, 0.34f, 0.025f}, 0.006f), "plasticBlack", {0, 0.3f, 0}));
    root.children.push_back(part("screen", screenSlab(0.54f, 0.31f, 0.004f), "screen", {0, 0.305f, 0.0125f}));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> laptop(ArtParams&) {
    ModelPart root = group("laptop");
    root.children.push_back(part("base", box({0.34f, 0.018f, 0.24f}, 0.004f), "aluminium", {0, 0.009f, 0}));
    root.children.push_back(part("keyboard", box({0.29f, 0.002f, 0.1f}), "keyboard", {0, 0.018f, -0.03f}));
    root.children.push_back(part("touchpad", box({0.1f, 0.001f, 0.06f}), "plasticGrey", {0, 0.018f, 0.07f}));
    // The lid hinges on the back edge, opened a little past upright.
    ModelPart lid =
        part("lid", box({0.34f, 0.22f, 0.008f}, 0.003f), "aluminium", {0, 0.018f, -0.118f}, rotationDegrees(-15, 0, 0));
    lid.mesh = std::make_shared<Mesh>(transformed(*lid.mesh, transformOf({0, 0.11f, 0})));
    lid.children.push_back(part("screen", screenSlab(0.31f, 0.19f, 0.002f), "screen", {0, 0.115f, 0.0045f}));
    root.children.push_back(std::move(lid));
    return modelOf(std::move(root));
}

Mesh bulbGlass() {
    return lathe({{0, -0.11f},
                  {0.02f, -0.108f},
                  {0.03f, -0.095f},
                  {0.031f, -0.08f},
                  {0.022f, -0.058f},
                  {0.013f, -0.045f},
                  {0.013f, -0.04f},
                  {0, -0.04f}},
                 16, 60);
}

// The glass left in a socket after a bulb bursts: the neck, cut twice at a slant.
Mesh brokenGlass(std::uint32_t seed) {
    Mesh glass = bulbGlass(), top, rest;
    split(glass, {glm::normalize(Vector3(0.3f, 1, 0.1f)), -0.07f}, 0, top, rest);
    split(top, {glm::normalize(Vector3(-0.35f, 1, -0.2f)), -0.075f - (seed % 5) * 0.002f}, 0, glass, rest);
    return glass;
}

std::shared_ptr<Model> ceilingBulb(ArtParams& p) {
    const bool broken = p.flag("broken");
    const float drop = p.number("drop", 0.3f, 0.05f, 2);
    ModelPart root = group("ceilingBulb");
    root.children.push_back(part("canopy", cylinder(0.05f, 0.02f, 16), "appliance", {0, -0.02f, 0}));
    root.children.push_back(part("cord", cylinder(0.003f, drop, 6), "plasticBlack", {0, -0.02f - drop, 0}));
    const Vector3 socket{0, -0.02f - drop, 0};
    root.children.push_back(
        part("socket", cylinder(0.016f, 0.04f, 12), "plasticBlack", socket + Vector3(0, -0.04f, 0)));
    ModelPart glass =
        part("bulb", broken ? brokenGlass(p.seed()) : bulbGlass(), broken ? "bulbGlassBroken" : "bulbGlass", socket);
    root.children.push_back(std::move(glass));
    root.children.push_back(point("light", socket + Vector3(0, -0.08f, 0)));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> deskLamp(ArtParams& p) {
    const bool broken = p.flag("broken");
    ModelPart root = group("deskLamp");
    root.children.push_back(part("base", cylinder(0.075f, 0.02f, 20), "lampMetal"));
    // Upright: the lower arm leans back, the upper reaches forward, the shade looks down.
    // Broken: the arm folded over, the shade knocked off onto the desk and its bulb burst.
    const Vector3 shoulder{0, 0.02f, 0};
    const Vector3 elbow = broken ? Vector3(0.05f, 0.2f, 0.12f) : Vector3(0, 0.3f, -0.08f);
    const Vector3 wrist = broken ? Vector3(0.18f, 0.12f, 0.2f) : Vector3(0, 0.42f, 0.16f);
    root.children.push_back(rod("armLower", shoulder, elbow, 0.008f, "lampMetal"));
    root.children.push_back(rod("armUpper", elbow, wrist, 0.007f, "lampMetal"));
    root.children.push_back(part("elbow", sphere(0.014f, 10, 6), "lampMetal", elbow));
    Mesh shade =
        lathe({{0, 0.09f}, {0.02f, 0.09f}, {0.03f, 0.06f}, {0.075f, 0}, {0.07f, 0}, {0.026f, 0.055f}, {0, 0.06f}}, 20);
    ModelPart head = broken
                         ? part("shade", shade, "lampShade", {-0.16f, 0.06f, 0.12f}, rotationDegrees(0, 30, 100))
                         : part("shade", shade, "lampShade", wrist - rotationDegrees(20, 0, 0) * Vector3(0, 0.09f, 0),
                                rotationDegrees(20, 0, 0)); // hung by its top from the arm's end
    head.children.push_back(part("bulb", broken ? brokenGlass(p.seed()) : bulbGlass(),
                                 broken ? "bulbGlassBroken" : "bulbGlass", {0, 0.1f, 0}));
    if (!broken) head.children.push_back(point("light", {0, 0.02f, 0}));
    root.children.push_back(std::move(head));
    return modelOf(std::move(root));
}

const ModelRecipe recipes[] = {
    {"television", television, Chunks | Shards, "plasticBlack"},
    {"monitor", monitor, Chunks | Shards, "plasticBlack"},
    {"laptop", laptop, Chunks, "plasticBlack"},
    {"deskLamp", deskLamp, Chunks, "lampMetal"},
    {"ceilingBulb", ceilingBulb, Chunks, "bulbGlassBroken"},
};

} // namespace

std::span<const ModelRecipe> electronicItems() { return recipes; }

} // namespace sh::art
