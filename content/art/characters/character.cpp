// People: "gen:character?look=enemy|friendly". Blocky figures of rounded boxes, 1.8 m tall,
// feet on y = 0, facing +Z. Each limb is a part pivoting where it joins (shoulders, hips,
// neck), so rotating a part poses it; the head is its own part for head shots.
#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"
#include "content/art/recipes.h"

namespace sh::art {
namespace {

struct Outfit {
    const char* top;
    const char* bottom;
    const char* head; // skin, or a balaclava
    const char* hands;
};

// A mesh hanging down from its pivot: the box's top at y = 0.
Mesh hanging(Vector3 size, float bevel, float top = 0) {
    return transformed(box(size, bevel), transformOf({0, top - size.y / 2, 0}));
}

ModelPart arm(const char* name, float side, const Outfit& o) {
    ModelPart a = part(name, hanging({0.11f, 0.56f, 0.12f}, 0.04f), o.top, {0.26f * side, 0.5f, 0});
    a.children.push_back(
        part(side > 0 ? "handL" : "handR", hanging({0.09f, 0.11f, 0.1f}, 0.035f), o.hands, {0, -0.56f, 0}));
    // Where a held gun's grip sits.
    a.children.push_back(point(side > 0 ? "gripL" : "gripR", {0, -0.62f, 0.03f}, rotationDegrees(-90, 0, 0)));
    return a;
}

ModelPart leg(const char* name, float side, const Outfit& o) {
    ModelPart l = part(name, hanging({0.15f, 0.86f, 0.16f}, 0.045f), o.bottom, {0.1f * side, 0.95f, 0});
    Mesh boot = hanging({0.15f, 0.1f, 0.26f}, 0.03f);
    l.children.push_back(part(side > 0 ? "footL" : "footR", boot, "boots", {0, -0.85f, 0.04f}));
    return l;
}

std::shared_ptr<Model> character(ArtParams& p) {
    const std::string look = p.choice("look", "enemy", {"enemy", "friendly"});
    const bool enemy = look == "enemy";
    const Outfit o = enemy ? Outfit{"enemyCloth", "enemyDark", "enemyDark", "enemyDark"}
                           : Outfit{"friendlyShirt", "friendlyTrousers", "skin", "skin"};
    ModelPart root;
    root.name = "character";
    // The torso pivots at the hips; chest above, a belt line at the bottom.
    Mesh body = transformed(box({0.42f, 0.58f, 0.24f}, 0.06f), transformOf({0, 0.29f, 0}));
    ModelPart torso = part("torso", body, o.top, {0, 0.95f, 0});
    torso.children.push_back(
        part("belt", box({0.43f, 0.06f, 0.25f}, 0.02f), enemy ? "boots" : "darkWood", {0, 0.03f, 0}));
    if (enemy) // a chest rig of pouches
        torso.children.push_back(part("vest", box({0.36f, 0.22f, 0.06f}, 0.02f), "olive", {0, 0.34f, 0.13f}));
    ModelPart head =
        part("head", transformed(box({0.22f, 0.25f, 0.24f}, 0.08f), transformOf({0, 0.16f, 0})), o.head, {0, 0.6f, 0});
    head.children.push_back(part("neck", cylinder(0.06f, 0.06f, 10), o.head, {0, -0.02f, 0}));
    if (enemy) {
        // Only the eyes show through the balaclava.
        head.children.push_back(part("eyes", box({0.17f, 0.045f, 0.02f}, 0.01f), "skin", {0, 0.19f, 0.115f}));
    } else {
        head.children.push_back(part("hair", box({0.235f, 0.08f, 0.255f}, 0.035f), "hair", {0, 0.27f, -0.005f}));
        head.children.push_back(part("nose", box({0.03f, 0.05f, 0.03f}, 0.01f), "skin", {0, 0.14f, 0.125f}));
    }
    head.children.push_back(point("eyes", {0, 0.18f, 0.12f}));
    torso.children.push_back(std::move(head));
    torso.children.push_back(arm("armL", 1, o));
    torso.children.push_back(arm("armR", -1, o));
    root.children.push_back(std::move(torso));
    root.children.push_back(leg("legL", 1, o));
    root.children.push_back(leg("legR", -1, o));
    return modelOf(std::move(root));
}

const ModelRecipe recipes[] = {{"character", character}};

} // namespace

std::span<const ModelRecipe> characterModels() { return recipes; }

} // namespace sh::art
