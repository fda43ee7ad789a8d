#include "content/art/furniture/furniture_kit.h"

#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"
#include "content/art/model_kit.h"

namespace sh::art {

Piece& Piece::box(const char* material, Vector3 size, Vector3 at, float bevel) {
    return mesh(material, art::box(size, bevel), transformOf(at));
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
