// Fruit and a pot plant. Melons are painted per vertex: a netted yellow cantaloupe and a long
// striped watermelon; cut open, their chunks show the flesh.
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/seeded.h"
#include "content/art/geometry/shapes.h"
#include "content/art/items/items.h"
#include "content/art/model_kit.h"
#include "content/art/surfaces/noise.h"

#include <cmath>

namespace sh::art {
namespace {

Color scaleColor(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

std::shared_ptr<Model> melon(ArtParams& p) {
    const unsigned seed = p.seed();
    Mesh fruit = ellipsoid({0.085f, 0.08f, 0.085f}, 24, 14);
    paintWith(fruit, [seed](Vector3 v) {
        float a = std::atan2(v.x, v.z) * 4, b = v.y * 60;
        float net = fractalNoise(a + 20, b + 20, 0, seed, 3);
        return scaleColor({1, 1, 1, 1}, 0.75f + net * 0.3f);
    });
    ModelPart root = group("melon");
    root.children.push_back(part("fruit", fruit, "melonSkin", {0, 0.08f, 0}));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> watermelon(ArtParams& p) {
    const unsigned seed = p.seed();
    Mesh fruit = ellipsoid({0.13f, 0.12f, 0.19f}, 32, 16);
    // Dark stripes run end to end: the angle about the long (Z) axis picks the stripe.
    paintWith(fruit, [seed](Vector3 v) {
        float a =
            std::atan2(v.y, v.x) / 6.2831853f * 14 + valueNoise(v.z * 10, std::atan2(v.y, v.x) * 2, 0, seed) * 0.35f;
        float stripe = 0.5f + 0.5f * std::sin(a * 6.2831853f);
        return stripe > 0.6f ? Color{0.45f, 0.6f, 0.45f, 1} : Color{1, 1, 1, 1};
    });
    ModelPart root = group("watermelon");
    root.children.push_back(part("fruit", fruit, "watermelonRind", {0, 0.12f, 0}));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> plant(ArtParams& p) {
    Seeded random(p.seed());
    ModelPart root = group("plant");
    root.children.push_back(
        part("pot", lathe({{0, 0}, {0.08f, 0}, {0.11f, 0.18f}, {0.12f, 0.2f}, {0.105f, 0.2f}, {0, 0.17f}}, 20),
             "terracotta"));
    root.children.push_back(part("soil", cylinder(0.1f, 0.01f, 20), "soil", {0, 0.17f, 0}));
    // Leaves on short stems, fanning out and up from the middle.
    Mesh leaves;
    Mesh leaf = ellipsoid({0.035f, 0.005f, 0.11f}, 10, 6);
    const int count = 11;
    for (int i = 0; i < count; ++i) {
        float yaw = 360.0f * i / count + random.range(-12, 12);
        float tilt = random.range(-55, -25);
        float lift = random.range(0.05f, 0.25f);
        Matrix4 t = transformOf({0, 0.18f + lift, 0}, rotationDegrees(0, yaw, 0) * rotationDegrees(tilt, 0, 0)) *
                    transformOf({0, 0, 0.1f});
        append(leaves, leaf, t);
        append(leaves, cylinder(0.004f, lift + 0.02f, 5), transformOf({0, 0.17f, 0}));
    }
    root.children.push_back(part("leaves", leaves, "leaf"));
    return modelOf(std::move(root));
}

const ModelRecipe recipes[] = {
    {"melon", melon, Chunks, "melonFlesh"},
    {"watermelon", watermelon, Chunks, "watermelonFlesh"},
    {"plant", plant, Chunks, "soil"},
};

} // namespace

std::span<const ModelRecipe> produceItems() { return recipes; }

} // namespace sh::art
