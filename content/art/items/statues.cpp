// Ornaments: a marble rabbit sitting up with long ears, and a bronze girl in a long dress on a
// plinth. Built from stretched spheres so they stay smooth at low polygon counts.
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/items/items.h"
#include "content/art/model_kit.h"

namespace sh::art {
namespace {

std::shared_ptr<Model> rabbitStatue(ArtParams&) {
    Mesh m = box({0.18f, 0.03f, 0.22f}, 0.006f);
    m = transformed(m, transformOf({0, 0.015f, 0}));
    append(m, ellipsoid({0.07f, 0.085f, 0.085f}, 16, 10), transformOf({0, 0.11f, -0.01f}));   // body
    append(m, ellipsoid({0.03f, 0.022f, 0.06f}, 10, 6), transformOf({0.045f, 0.05f, 0.03f})); // haunches
    append(m, ellipsoid({0.03f, 0.022f, 0.06f}, 10, 6), transformOf({-0.045f, 0.05f, 0.03f}));
    append(m, ellipsoid({0.045f, 0.042f, 0.05f}, 14, 8), transformOf({0, 0.215f, 0.03f})); // head
    append(m, ellipsoid({0.014f, 0.06f, 0.008f}, 8, 6),
           transformOf({0.02f, 0.3f, 0.02f}, rotationDegrees(-10, 0, -12)));
    append(m, ellipsoid({0.014f, 0.06f, 0.008f}, 8, 6),
           transformOf({-0.02f, 0.3f, 0.02f}, rotationDegrees(-10, 0, 12)));
    append(m, sphere(0.02f, 8, 6), transformOf({0, 0.07f, -0.095f}));                         // tail
    append(m, ellipsoid({0.012f, 0.03f, 0.014f}, 8, 6), transformOf({0.02f, 0.08f, 0.075f})); // forepaws
    append(m, ellipsoid({0.012f, 0.03f, 0.014f}, 8, 6), transformOf({-0.02f, 0.08f, 0.075f}));
    ModelPart root = group("rabbitStatue");
    root.children.push_back(part("figure", m, "marble"));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> girlStatue(ArtParams&) {
    Mesh m = lathe({{0, 0}, {0.1f, 0}, {0.1f, 0.05f}, {0, 0.05f}}, 8, 10); // an octagonal plinth
    append(m, lathe({{0, 0}, {0.1f, 0}, {0.05f, 0.2f}, {0.035f, 0.24f}, {0, 0.24f}}, 18),
           transformOf({0, 0.05f, 0}));                                                    // dress
    append(m, ellipsoid({0.035f, 0.06f, 0.025f}, 12, 8), transformOf({0, 0.33f, 0}));      // chest
    append(m, cylinder(0.012f, 0.03f, 8), transformOf({0, 0.38f, 0}));                     // neck
    append(m, sphere(0.035f, 14, 8), transformOf({0, 0.43f, 0}));                          // head
    append(m, sphere(0.018f, 8, 6), transformOf({0, 0.46f, -0.03f}));                      // hair bun
    append(m, ellipsoid({0.038f, 0.02f, 0.04f}, 10, 6), transformOf({0, 0.45f, -0.005f})); // hair
    // Arms: one by her side, one raised to her hair, with round joints so they read as one limb.
    const Vector3 shoulderL(-0.045f, 0.365f, 0), elbowL(-0.095f, 0.4f, 0.01f), handL(-0.045f, 0.455f, 0.0f);
    const Vector3 shoulderR(0.045f, 0.365f, 0), handR(0.062f, 0.24f, 0.01f);
    append(m, rod(shoulderL, elbowL, 0.011f));
    append(m, rod(elbowL, handL, 0.01f));
    append(m, rod(shoulderR, handR, 0.011f));
    for (Vector3 joint : {shoulderL, elbowL, handL, shoulderR, handR})
        append(m, sphere(0.012f, 8, 6), transformOf(joint));
    ModelPart root = group("girlStatue");
    root.children.push_back(part("figure", m, "bronze"));
    return modelOf(std::move(root));
}

const ModelRecipe recipes[] = {
    {"rabbitStatue", rabbitStatue, Chunks, "marble"},
    {"girlStatue", girlStatue, Chunks, "bronze"},
};

} // namespace

std::span<const ModelRecipe> statueItems() { return recipes; }

} // namespace sh::art
