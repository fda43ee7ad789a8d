#include "content/art/furniture/furniture_kit.h"

#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/seeded.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"

namespace sh::art {

Mesh Piece::boxMesh(Vector3 size, float bevel) {
    // Furniture is seen from no nearer than the player's reach: a bevel of a few millimetres
    // rounded in one step strays under half a millimetre from the round, less than a pixel
    // from there, and a shelf of books or a stack of pallets is a third of the triangles.
    constexpr float fineBevel = 0.005f;
    return art::box(size, bevel, bevel <= fineBevel ? 1 : 2);
}

Piece& Piece::box(const char* material, Vector3 size, Vector3 at, float bevel) {
    return mesh(material, boxMesh(size, bevel), transformOf(at));
}

Piece& Piece::mesh(const char* material, const Mesh& m, const Matrix4& transform) {
    append(meshes_[material], m, transform);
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
        mesh("painted", book, transformOf({x + t / 2, floorY + bh / 2, front - bd / 2}));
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
    }
    return modelOf(std::move(root));
}

} // namespace sh::art
