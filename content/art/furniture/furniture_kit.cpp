#include "content/art/furniture/furniture_kit.h"

#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/seeded.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"

namespace sh::art {

namespace {

bool isFine(float bevel) { return bevel > 0 && bevel <= Piece::fineBevel; }

} // namespace

Mesh Piece::boxMesh(Vector3 size, float bevel) {
    // Furniture is seen from no nearer than the player's reach: a bevel of a few millimetres
    // rounded in one step strays under half a millimetre from the round, less than a pixel
    // from there, and a shelf of books or a stack of pallets is a third of the triangles.
    return art::box(size, bevel, bevel <= fineBevel ? 1 : 2);
}

Piece& Piece::box(const char* material, Vector3 size, Vector3 at, float bevel) {
    const Mesh seen = boxMesh(size, bevel);
    if (!isFine(bevel)) return shape(material, seen, transformOf(at));
    // Sharp, the box stands a millimetre or two proud of its rounded edges: far inside one
    // texel of the shadow map and inside the shadow test's bias, so nothing falls elsewhere.
    const Mesh sharp = art::box(size);
    return shape(material, seen, transformOf(at), &sharp);
}

Piece& Piece::mesh(const char* material, const Mesh& m, const Matrix4& transform) {
    return shape(material, m, transform);
}

Piece& Piece::shape(const char* material, const Mesh& seen, const Matrix4& transform, const Mesh* plainer) {
    append(meshes_[material], seen, transform);
    if (!art::material(material)->castShadows) return *this;
    if (shadowMaterial_.empty()) shadowMaterial_ = material;
    if (plainer) standIn_ = true;
    append(shadow_, plainer ? *plainer : seen, transform);
    return *this;
}

Piece& Piece::legs(const char* material, float width, float depth, float height, float thickness, float inset) {
    for (int i = 0; i < 4; ++i) {
        float x = (i & 1 ? 1 : -1) * (width / 2 - inset), z = (i & 2 ? 1 : -1) * (depth / 2 - inset);
        box(material, {thickness, height, thickness}, {x, height / 2, z}, thickness * 0.15f);
    }
    return *this;
}

Piece& Piece::books(Seeded& random, float left, float right, float floorY, float space, float front) {
    static const Color spines[] = {{0.6f, 0.1f, 0.1f, 1}, {0.1f, 0.25f, 0.5f, 1}, {0.15f, 0.4f, 0.2f, 1},
                                   {0.8f, 0.7f, 0.3f, 1}, {0.3f, 0.2f, 0.15f, 1}, {0.85f, 0.85f, 0.8f, 1}};
    float x = left;
    while (true) {
        const float t = random.range(0.02f, 0.045f), bh = space * random.range(0.6f, 0.92f),
                    bd = random.range(0.16f, 0.24f);
        if (x + t > right) break;
        if (random.value() < 0.06f) {
            x += random.range(0.04f, 0.12f);
            continue;
        }
        Mesh book = boxMesh({t, bh, bd}, 0.002f);
        paint(book, spines[random.next() % std::size(spines)]);
        const Mesh sharp = art::box({t, bh, bd});
        shape("painted", book, transformOf({x + t / 2, floorY + bh / 2, front - bd / 2}), &sharp);
        x += t + 0.002f;
    }
    return *this;
}

std::shared_ptr<Model> Piece::model() const {
    ModelPart root;
    root.name = name_;
    for (const auto& [material, m] : meshes_) {
        Mesh withUvs = m;
        boxUvs(withUvs); // texture in metres, whatever the box sizes
        root.children.push_back(part(material, withUvs, material));
        if (standIn_) root.children.back().shadow = PartShadow::DoesNotCast;
    }
    if (standIn_) {
        // Depth is all the shadow map takes from it, so a sharp box's corners are eight, not the
        // twenty-four its faces had.
        Mesh depth;
        depth.positions = shadow_.positions;
        depth.submeshes = shadow_.submeshes;
        depth.depthOnly = true;
        weld(depth);
        ModelPart& s = root.children.emplace_back(part("shadow", depth, shadowMaterial_));
        s.shadow = PartShadow::CastsOnly;
    }
    return modelOf(std::move(root));
}

} // namespace sh::art
