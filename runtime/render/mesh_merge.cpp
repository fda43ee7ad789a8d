#include "runtime/render/mesh_merge.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace sh {
namespace {

// Smooth normals from the faces, as the GPU upload makes them for meshes that have none.
std::vector<Vector3> faceNormals(const Mesh& mesh) {
    std::vector<Vector3> n(mesh.positions.size(), Vector3(0));
    for (const auto& sub : mesh.submeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            const auto a = sub[i], b = sub[i + 1], c = sub[i + 2];
            if (a >= n.size() || b >= n.size() || c >= n.size()) continue;
            const Vector3 face =
                glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
            n[a] += face, n[b] += face, n[c] += face;
        }
    for (Vector3& v : n) v = glm::length(v) > 0 ? glm::normalize(v) : Vector3(0, 1, 0);
    return n;
}

} // namespace

void appendTransformed(Mesh& into, std::vector<std::uint32_t>& indices, const Mesh& source, std::size_t submesh,
                       const Matrix4& transform, BakedCorners kept) {
    if (submesh >= source.submeshes.size()) return;
    const std::size_t count = source.positions.size();
    const auto& sub = source.submeshes[submesh];
    const bool whole = kept == BakedCorners::Whole;
    const std::vector<Vector3> computed =
        !whole || source.normals.size() == count ? std::vector<Vector3>{} : faceNormals(source);
    const std::vector<Vector3>& normals = computed.empty() ? source.normals : computed;
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    // A model's part is often one mesh over several materials: each baked slot takes only the
    // corners its own triangles use, or every slot and the shadow caster would carry them all.
    constexpr std::uint32_t unused = ~std::uint32_t{0};
    std::vector<std::uint32_t> baked(count, unused);
    auto corner = [&](std::uint32_t i) {
        if (baked[i] != unused) return baked[i];
        baked[i] = static_cast<std::uint32_t>(into.positions.size());
        into.positions.push_back(Vector3(transform * Vector4(source.positions[i], 1)));
        if (!whole) return baked[i];
        const Vector3 n = normalMatrix * normals[i];
        into.normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : Vector3(0, 1, 0));
        into.uvs.push_back(source.uvs.size() == count ? source.uvs[i] : Vector2(0));
        into.colors.push_back(source.colors.size() == count ? source.colors[i] : Color{});
        return baked[i];
    };
    // A mirroring transform turns the winding inside out; swapping two corners turns it back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
        if (sub[i] >= count || sub[i + 1] >= count || sub[i + 2] >= count) continue;
        const std::uint32_t a = corner(sub[i]), b = corner(sub[i + 1]), c = corner(sub[i + 2]);
        if (mirrored)
            indices.insert(indices.end(), {a, c, b});
        else
            indices.insert(indices.end(), {a, b, c});
    }
}

} // namespace sh
