// Built-in "basic:" recipes, so test scenes and blockouts need no generator: meshes
// "basic:cube?size=1" and "basic:plane?size=10", and materials
// "basic:surface?r=1&g=1&b=1&a=1&er=0&eg=0&eb=0&roughness=0.8&metallic=0&blend=0".
#include "platform/engine/assets.h"
#include "platform/media/material.h"
#include "platform/media/mesh.h"

namespace sh {
namespace {

// Faces wind clockwise seen from outside, with outward normals.
std::shared_ptr<Mesh> cube(float size) {
    // Each face gets four vertices of its own, 24 in all, because the faces meeting at a corner
    // need different normals there.
    auto m = std::make_shared<Mesh>();
    m->name = "cube";
    const float h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    m->submeshes.emplace_back();
    for (const Vector3& n : normals) {
        // Two axes across the face, chosen so (u x v) points along n in our left-handed sense.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : glm::cross(Vector3(0, 1, 0), n);
        // The y faces take a fixed u because crossing the up axis with their normal would give
        // zero. For n = (0, 0, 1), u is (1, 0, 0) and v is (0, 1, 0).
        const Vector3 v = glm::cross(n, u);
        // Taken before this face's vertices go in, so its indices start at 0, 4, 8 and so on up to
        // 20.
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        const Vector2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const Vector2& c : corners) {
            // With size 1 the +z face puts corner (-1, 1) at (-0.5, 0.5, 0.5).
            m->positions.push_back((n + u * c.x + v * c.y) * h);
            m->normals.push_back(n);
            m->uvs.push_back((c + 1.0f) * 0.5f);
        }
        // Measures which way the first three corners turn, so the winding follows the normal
        // whatever u and v came out as. On the +z face of a unit cube this is (0, 0, -1), against
        // n, so the second order is used.
        const Vector3 face =
            glm::cross(m->positions[base + 1] - m->positions[base], m->positions[base + 2] - m->positions[base]);
        if (glm::dot(face, n) >= 0)
            m->submeshes[0].insert(m->submeshes[0].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            m->submeshes[0].insert(m->submeshes[0].end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    return m;
}

std::shared_ptr<Mesh> plane(float size) {
    auto m = std::make_shared<Mesh>();
    m->name = "plane";
    const float h = size * 0.5f;
    // A size of 10 puts the corners at -5 and 5 on x and z, with the plane centred on its origin
    // at y = 0.
    m->positions = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    m->normals.assign(4, Vector3(0, 1, 0));
    m->uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // (b - a) x (c - a) = (0,0,2h) x (2h,0,2h) points up: clockwise seen from above.
    m->submeshes = {{0, 1, 2, 0, 2, 3}};
    return m;
}

// The variable exists only so that its initialiser registers both providers during static
// initialisation; nothing reads it.
[[maybe_unused]] const bool registered = [] {
    Assets::registerProvider(Mesh::assetKind, "basic",
                             [](const AssetRecipe& r, std::string& why) -> std::shared_ptr<void> {
                                 const float size = r.number("size", r.name == "plane" ? 10.0f : 1.0f);
                                 // Written as a negation so that NaN is refused too; size <= 0
                                 // would let it through.
                                 if (!(size > 0)) {
                                     why = "size must be above 0";
                                     return nullptr;
                                 }
                                 if (r.name == "cube") return cube(size);
                                 if (r.name == "plane") return plane(size);
                                 // The size is checked first, so a recipe with both a bad size and
                                 // an unknown name reports the size.
                                 why = "no basic mesh \"" + r.name + "\" (cube, plane)";
                                 return nullptr;
                             });
    Assets::registerProvider(Material::assetKind, "basic",
                             [](const AssetRecipe& r, std::string& why) -> std::shared_ptr<void> {
                                 if (r.name != "surface") {
                                     why = "no basic material \"" + r.name + "\" (surface)";
                                     return nullptr;
                                 }
                                 auto m = std::make_shared<Material>();
                                 // r.name is "surface" for every material that gets this far, so
                                 // it could not tell them apart.
                                 m->name = r.text;
                                 m->color = {r.number("r", 1), r.number("g", 1), r.number("b", 1), r.number("a", 1)};
                                 m->emission = {r.number("er", 0), r.number("eg", 0), r.number("eb", 0), 1};
                                 m->roughness = r.number("roughness", 0.8f);
                                 m->metallic = r.number("metallic", 0);
                                 // The cast drops the fraction, so 1.9 counts as 1. The range is
                                 // checked before the number becomes a BlendMode, so only 0 to 3
                                 // ever do.
                                 const int blend = static_cast<int>(r.number("blend", 0));
                                 if (blend < 0 || blend > 3) {
                                     why = "blend is 0 opaque, 1 cutout, 2 transparent or 3 additive";
                                     return nullptr;
                                 }
                                 m->blend = static_cast<BlendMode>(blend);
                                 return m;
                             });
    return true;
}();

} // namespace
} // namespace sh
