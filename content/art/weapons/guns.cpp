// The player's guns and throwables, first-person size (real size in metres). Each gun names
// its "muzzle" and "caseEject" points; moving parts (pump, rocket, belt rounds) are parts of
// their own so the game can animate or hide them.
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"
#include "content/art/recipes.h"
#include "content/art/weapons/gun_parts.h"

namespace sh::art {
namespace {

// The muzzle looks along +Z; the ejection port throws cases out to the right (+X).
ModelPart muzzleAt(Vector3 at) { return point("muzzle", at); }
ModelPart ejectAt(Vector3 at) { return point("caseEject", at, rotationDegrees(0, 90, 0)); }

Mesh boltAction(bool scoped) {
    Mesh m;
    append(m, barrel({0, 0.035f, 0.05f}, 0.62f, 0.009f));                            // barrel
    append(m, box({0.028f, 0.032f, 0.2f}, 0.004f), transformOf({0, 0.035f, 0.02f})); // receiver
    // Bolt handle out to the right with a round knob.
    append(m, barrel({0, 0, 0}, 0.05f, 0.004f, 6), transformOf({0.012f, 0.04f, -0.04f}, rotationDegrees(0, 90, 0)));
    append(m, sphere(0.009f, 8, 6), transformOf({0.065f, 0.035f, -0.04f}));
    append(m, box({0.006f, 0.02f, 0.05f}), transformOf({0, 0.005f, 0.0f})); // trigger guard
    if (scoped) {
        append(m, barrel({0, 0.085f, -0.06f}, 0.3f, 0.018f));
        append(m, barrel({0, 0.085f, -0.09f}, 0.05f, 0.024f));
        append(m, barrel({0, 0.085f, 0.2f}, 0.06f, 0.026f));
        append(m, box({0.01f, 0.04f, 0.02f}), transformOf({0, 0.06f, -0.02f}));
        append(m, box({0.01f, 0.04f, 0.02f}), transformOf({0, 0.06f, 0.14f}));
    } else {
        append(m, box({0.004f, 0.012f, 0.008f}), transformOf({0, 0.049f, 0.66f})); // front sight
    }
    return m;
}

std::shared_ptr<Model> boltRifle(const char* name, bool scoped, const char* stockMaterial) {
    ModelPart root = group(name);
    root.children.push_back(part("action", boltAction(scoped), "gunMetal"));
    // Stock and fore-end in one: butt behind the grip, a long fore-end under the barrel.
    Mesh stock = sideProfile({{-0.42f, -0.09f},
                              {-0.42f, 0.04f},
                              {-0.2f, 0.03f},
                              {-0.06f, 0.02f},
                              {0.05f, 0.02f},
                              {0.45f, 0.03f},
                              {0.46f, 0.015f},
                              {0.1f, 0.0f},
                              {0.0f, -0.01f},
                              {-0.03f, -0.08f},
                              {-0.07f, -0.08f},
                              {-0.09f, -0.02f},
                              {-0.2f, -0.04f}},
                             0.036f);
    root.children.push_back(part("stock", stock, stockMaterial));
    root.children.push_back(muzzleAt({0, 0.035f, 0.67f}));
    root.children.push_back(ejectAt({0.016f, 0.045f, 0.03f}));
    if (scoped) root.children.push_back(point("scope", {0, 0.085f, -0.09f}));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> boltRifle1(ArtParams&) { return boltRifle("boltRifle1", false, "gunWood"); }
std::shared_ptr<Model> boltRifle2(ArtParams&) { return boltRifle("boltRifle2", true, "gunPolymer"); }

std::shared_ptr<Model> pumpShotgun(ArtParams&) {
    ModelPart root = group("pumpShotgun");
    Mesh metal;
    append(metal, barrel({0, 0.04f, 0.08f}, 0.5f, 0.012f));                           // barrel
    append(metal, barrel({0, 0.014f, 0.08f}, 0.42f, 0.01f));                          // magazine tube
    append(metal, box({0.036f, 0.05f, 0.2f}, 0.005f), transformOf({0, 0.03f, 0.0f})); // receiver
    append(metal, box({0.006f, 0.02f, 0.05f}), transformOf({0, -0.005f, -0.01f}));    // trigger guard
    append(metal, sphere(0.004f, 6, 4), transformOf({0, 0.054f, 0.575f}));            // bead sight
    root.children.push_back(part("receiver", metal, "gunMetal"));
    Mesh stock = sideProfile({{-0.38f, -0.1f},
                              {-0.38f, 0.045f},
                              {-0.1f, 0.04f},
                              {-0.1f, 0.005f},
                              {-0.05f, -0.01f},
                              {-0.06f, -0.08f},
                              {-0.1f, -0.08f},
                              {-0.13f, -0.03f}},
                             0.04f);
    root.children.push_back(part("stock", stock, "gunPolymer"));
    // The fore-end slides back and forth on the magazine tube.
    Mesh pump = box({0.045f, 0.04f, 0.16f}, 0.012f);
    root.children.push_back(part("pump", pump, "gunPolymer", {0, 0.018f, 0.3f}));
    root.children.push_back(muzzleAt({0, 0.04f, 0.58f}));
    root.children.push_back(ejectAt({0.02f, 0.045f, 0.02f}));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> machineGun(ArtParams& p) {
    // belt=0 leaves the belt off, for a rig that shows its rounds as nodes of its own.
    const bool belt = p.whole("belt", 1, 0, 1) == 1;
    ModelPart root = group("machineGun");
    Mesh metal;
    append(metal, box({0.06f, 0.08f, 0.34f}, 0.006f), transformOf({0, 0.04f, 0.05f})); // receiver
    append(metal, box({0.064f, 0.02f, 0.2f}, 0.004f), transformOf({0, 0.09f, 0.07f})); // feed cover
    append(metal, barrel({0, 0.05f, 0.22f}, 0.5f, 0.012f));                            // barrel
    append(metal, barrel({0, 0.05f, 0.22f}, 0.25f, 0.022f, 10));                       // heat shield
    append(metal, barrel({0, 0.05f, 0.7f}, 0.05f, 0.016f, 8));                         // flash hider
    append(metal, box({0.006f, 0.02f, 0.05f}), transformOf({0, -0.01f, 0.0f}));        // trigger guard
    // A folded bipod under the barrel.
    append(metal, barrel({0.015f, 0.03f, 0.45f}, 0.22f, 0.005f, 6));
    append(metal, barrel({-0.015f, 0.03f, 0.45f}, 0.22f, 0.005f, 6));
    root.children.push_back(part("receiver", metal, "gunMetal"));
    Mesh furniture = sideProfile({{-0.42f, -0.1f},
                                  {-0.42f, 0.06f},
                                  {-0.12f, 0.07f},
                                  {-0.12f, 0.0f},
                                  {-0.05f, -0.01f},
                                  {-0.06f, -0.09f},
                                  {-0.1f, -0.09f},
                                  {-0.14f, -0.03f}},
                                 0.045f);
    root.children.push_back(part("stock", furniture, "gunPolymer"));
    // The ammunition box hangs on the left; the belt climbs from it into the feed tray on the right.
    root.children.push_back(part("ammoBox", box({0.09f, 0.11f, 0.14f}, 0.005f), "olive", {-0.08f, -0.02f, 0.08f}));
    for (int i = 0; belt && i < 5; ++i) {
        const float t = i / 4.0f;
        // From the box's mouth up over the feed tray, each round lying across the gun.
        Vector3 at(-0.08f + 0.05f * t, 0.04f + 0.05f * t - 0.02f * t * t, 0.08f + 0.012f * (i % 2));
        root.children.push_back(
            part("belt" + std::to_string(i), cartridge(0.0055f, 0.07f), "brass", at, rotationDegrees(0, 90, 0)));
    }
    root.children.push_back(muzzleAt({0, 0.05f, 0.75f}));
    root.children.push_back(ejectAt({0.035f, 0.03f, 0.06f}));
    return modelOf(std::move(root));
}

ModelPart pistol(const char* name, Vector3 at) {
    ModelPart gun = group(name);
    gun.position = at;
    Mesh slide = box({0.026f, 0.03f, 0.19f}, 0.004f);
    slide = transformed(slide, transformOf({0, 0.045f, 0.06f}));
    append(slide, box({0.004f, 0.006f, 0.006f}), transformOf({0, 0.062f, 0.15f}));
    gun.children.push_back(part("slide", slide, "gunMetal"));
    Mesh frame = sideProfile({{-0.03f, 0.03f},
                              {0.15f, 0.03f},
                              {0.15f, 0.02f},
                              {0.04f, 0.02f},
                              {0.035f, -0.005f},
                              {0.0f, -0.005f},
                              {-0.01f, -0.1f},
                              {-0.045f, -0.1f},
                              {-0.04f, 0.0f}},
                             0.028f);
    gun.children.push_back(part("frame", frame, "gunPolymer"));
    gun.children.push_back(muzzleAt({0, 0.045f, 0.156f}));
    gun.children.push_back(ejectAt({0.014f, 0.05f, 0.03f}));
    return gun;
}

std::shared_ptr<Model> pistols(ArtParams&) {
    ModelPart root = group("pistols");
    root.children.push_back(pistol("left", {-0.18f, 0, 0}));
    root.children.push_back(pistol("right", {0.18f, 0, 0}));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> rocketLauncher(ArtParams&) {
    ModelPart root = group("rocketLauncher");
    // Carried on the shoulder: the tube runs over the grip from behind the head to well forward.
    Mesh tube = lathe({{0, -0.45f}, {0.05f, -0.45f}, {0.05f, 0.6f}, {0.045f, 0.6f}, {0, 0.55f}}, 16, 40);
    tube = transformed(tube, transformOf({0, 0.1f, 0}, rotationDegrees(90, 0, 0)));
    append(tube, barrel({0, 0.1f, 0.55f}, 0.06f, 0.058f, 16));
    append(tube, barrel({0, 0.1f, -0.5f}, 0.06f, 0.06f, 16));
    root.children.push_back(part("tube", tube, "olive"));
    Mesh grips = sideProfile({{-0.02f, 0.05f}, {0.03f, 0.05f}, {0.015f, -0.08f}, {-0.02f, -0.08f}}, 0.03f);
    append(grips, sideProfile({{0.18f, 0.05f}, {0.22f, 0.05f}, {0.21f, -0.05f}, {0.18f, -0.05f}}, 0.03f));
    append(grips, box({0.02f, 0.05f, 0.06f}), transformOf({-0.05f, 0.16f, 0.1f})); // sight
    root.children.push_back(part("grips", grips, "gunPolymer"));
    // The loaded rocket: warhead cone and fins in the mouth of the tube.
    Mesh rocket = lathe({{0, 0}, {0.035f, 0}, {0.035f, 0.2f}, {0.045f, 0.24f}, {0.045f, 0.3f}, {0, 0.42f}}, 14);
    rocket = transformed(rocket, transformOf(Vector3(0), rotationDegrees(90, 0, 0)));
    for (int i = 0; i < 4; ++i)
        append(rocket, box({0.004f, 0.03f, 0.06f}),
               transformOf(Vector3(0), rotationDegrees(0, 0, 45.0f + 90 * i)) * transformOf({0, 0.04f, 0.03f}));
    root.children.push_back(part("rocket", rocket, "rocketRed", {0, 0.1f, 0.38f}));
    root.children.push_back(point("projectile", {0, 0.1f, 0.62f}));
    root.children.push_back(muzzleAt({0, 0.1f, 0.66f}));
    root.children.push_back(point("caseEject", {0, 0.1f, -0.5f}, rotationDegrees(0, 180, 0))); // back-blast
    return modelOf(std::move(root));
}

std::shared_ptr<Model> shovel(ArtParams&) {
    ModelPart root = group("shovel");
    Mesh shaft = barrel({0, 0, -0.15f}, 0.8f, 0.016f, 10);
    append(shaft, box({0.12f, 0.025f, 0.03f}, 0.008f), transformOf({0, 0, -0.17f})); // D-grip bar
    root.children.push_back(part("shaft", shaft, "gunWood"));
    Mesh blade = sideProfile({{0, 0.003f}, {0.2f, 0.003f}, {0.28f, 0.0f}, {0.2f, -0.003f}, {0, -0.003f}}, 0.22f);
    blade = transformed(blade, transformOf({0, 0, 0}, rotationDegrees(0, 0, 0)));
    // The blade is a flat scoop across X, dished slightly: widen it there and bend the tip.
    for (Vector3& v : blade.positions) v.y -= 2.0f * v.x * v.x;
    append(blade, barrel({0, 0, -0.04f}, 0.06f, 0.022f, 10));
    root.children.push_back(part("blade", blade, "shovelSteel", {0, 0, 0.65f}));
    root.children.push_back(point("tip", {0, 0, 0.93f}));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> grenade(ArtParams&) {
    ModelPart root = group("grenade");
    Mesh body = ellipsoid({0.028f, 0.036f, 0.028f}, 14, 10);
    flatNormals(body); // the segmented look of a fragmentation grenade
    root.children.push_back(part("body", body, "olive", {0, 0.036f, 0}));
    Mesh fuze = cylinder(0.011f, 0.02f, 10);
    root.children.push_back(part("fuze", fuze, "gunMetal", {0, 0.066f, 0}));
    root.children.push_back(
        part("lever", box({0.012f, 0.005f, 0.06f}), "gunMetal", {0, 0.082f, -0.02f}, rotationDegrees(-30, 0, 0)));
    root.children.push_back(
        part("pin", torus(0.011f, 0.0015f, 14, 5), "chrome", {0.022f, 0.078f, 0}, rotationDegrees(0, 0, 90)));
    return modelOf(std::move(root));
}

std::shared_ptr<Model> throwingHand(ArtParams&) {
    ModelPart root = group("throwingHand");
    Mesh hand = box({0.08f, 0.025f, 0.09f}, 0.01f); // palm, facing up
    for (int i = 0; i < 4; ++i) {
        float x = -0.03f + 0.02f * i;
        // Curled to cup what it holds: a near and a far segment per finger.
        append(hand, box({0.016f, 0.018f, 0.045f}, 0.006f),
               transformOf({x, 0.005f, 0.065f}, rotationDegrees(-25, 0, 0)));
        append(hand, box({0.015f, 0.016f, 0.035f}, 0.006f),
               transformOf({x, 0.028f, 0.095f}, rotationDegrees(-70, 0, 0)));
    }
    append(hand, box({0.02f, 0.02f, 0.05f}, 0.007f),
           transformOf({-0.055f, 0.01f, 0.02f}, rotationDegrees(-20, -40, 0)));
    append(hand, cylinder(0.035f, 0.12f, 12), transformOf({0, 0, -0.04f}, rotationDegrees(-90, 0, 0))); // wrist
    root.children.push_back(part("hand", hand, "skin"));
    root.children.push_back(point("projectile", {0, 0.05f, 0.04f}));
    return modelOf(std::move(root));
}

// One round, standing along +Y: a belt round of the machine gun, or a spent case.
std::shared_ptr<Model> round(ArtParams& p) {
    const float length = p.number("length", 0.085f, 0.01f, 0.2f);
    ModelPart root = group("cartridge");
    root.children.push_back(part("round", cartridge(length * 0.08f, length), "brass"));
    return modelOf(std::move(root));
}

const ModelRecipe recipes[] = {
    {"boltRifle1", boltRifle1}, {"boltRifle2", boltRifle2}, {"pumpShotgun", pumpShotgun},
    {"machineGun", machineGun}, {"pistols", pistols},       {"rocketLauncher", rocketLauncher},
    {"shovel", shovel},         {"grenade", grenade},       {"throwingHand", throwingHand},
    {"cartridge", round},
};

} // namespace

std::span<const ModelRecipe> weaponModels() { return recipes; }

} // namespace sh::art
