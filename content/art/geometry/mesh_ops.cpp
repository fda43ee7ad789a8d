/*
 * Places, joins, colours and maps triangle meshes whose submeshes are index lists into shared
 * vertex arrays. Most operations first pad the attribute arrays to the number of positions, so
 * they can index them freely; weld() does not, and keeps a mesh with bare positions bare. Order
 * matters: paintWith(), paintByHeight() and the UV projections work from the positions as they are
 * at the call, and boxUvs() also needs final normals. Welding after flatNormals() or after a UV
 * projection merges just those vertices that still agree in every attribute.
 */
#include "content/art/geometry/mesh_ops.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace sh::art {

// The rightmost factor acts first: scale, then rotate, then move. The position is therefore
// neither scaled nor turned.
Matrix4 transformOf(Vector3 position, Quaternion rotation, Vector3 scale) {
    return glm::translate(Matrix4(1), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4(1), scale);
}

// GLM applies the turn about x first, then y, then z.
Quaternion rotationDegrees(float x, float y, float z) { return Quaternion(glm::radians(Vector3(x, y, z))); }

// Both vectors must have unit length, since their dot product is used as the cosine of the angle.
Quaternion rotationBetween(Vector3 from, Vector3 to) {
    const float c = glm::dot(from, to);
    // For opposite vectors both 1 + c and the cross product vanish, leaving nothing to normalize.
    // Any perpendicular axis serves for a half turn; the helper axis is switched to y when from
    // lies near x, so that the cross product cannot be zero.
    if (c < -0.9999f) {
        Vector3 axis =
            std::abs(from.x) < 0.9f ? glm::cross(from, Vector3(1, 0, 0)) : glm::cross(from, Vector3(0, 1, 0));
        return glm::angleAxis(3.14159265f, glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(from, to);
    // Adding 1 to the cosine halves the angle, as a quaternion needs. For a right angle, (1, axis)
    // normalizes to 0.707 and 0.707, the cosine and sine of 45 degrees.
    return glm::normalize(Quaternion(1 + c, axis.x, axis.y, axis.z));
}

namespace {

// Fills missing attributes so every array matches the positions.
void complete(Mesh& m) {
    // resize() leaves existing entries alone and adds defaults for the rest, with normals pointing
    // up. An array longer than the positions is cut.
    const std::size_t n = m.positions.size();
    m.normals.resize(n, Vector3(0, 1, 0));
    m.uvs.resize(n, Vector2(0));
    m.colors.resize(n, Color{});
}

} // namespace

// All submeshes of part end up in the one slot of into. The two must be different meshes, because
// the loop reads part's size while into grows.
void append(Mesh& into, const Mesh& part, const Matrix4& transform, std::size_t slot) {
    complete(into);
    // Taken before any vertex is added; part's indices are shifted by it.
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling. With x scaled by 2,
    // (0.707, 0.707, 0) becomes (0.447, 0.894, 0) after normalizing. A scale of 0 has no inverse.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform reverses the winding, so two corners of each triangle are swapped
    // below to keep its front facing out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(Vector3(transform * Vector4(part.positions[i], 1)));
        Vector3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : Vector3(0, 1, 0);
        float len = glm::length(n);
        into.normals.push_back(len > 0 ? n / len : Vector3(0, 1, 0));
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vector2(0));
        into.colors.push_back(i < part.colors.size() ? part.colors[i] : Color{});
    }
    // Slots that are skipped become empty submeshes: slot 2 on an empty mesh creates three.
    if (into.submeshes.size() <= slot) into.submeshes.resize(slot + 1);
    auto& out = into.submeshes[slot];
    for (const auto& sub : part.submeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            out.push_back(base + sub[i]);
            out.push_back(base + (mirrored ? sub[i + 2] : sub[i + 1]));
            out.push_back(base + (mirrored ? sub[i + 1] : sub[i + 2]));
        }
}

// Works on a copy and keeps the submeshes apart, unlike append(), with the same treatment of
// normals and mirroring.
Mesh transformed(const Mesh& mesh, const Matrix4& transform) {
    Mesh out = mesh;
    complete(out);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < out.positions.size(); ++i) {
        out.positions[i] = Vector3(transform * Vector4(out.positions[i], 1));
        Vector3 n = normalMatrix * out.normals[i];
        float len = glm::length(n);
        out.normals[i] = len > 0 ? n / len : Vector3(0, 1, 0);
    }
    if (glm::determinant(glm::mat3(transform)) < 0)
        for (auto& sub : out.submeshes)
            for (std::size_t i = 0; i + 2 < sub.size(); i += 3) std::swap(sub[i + 1], sub[i + 2]);
    return out;
}

void paint(Mesh& mesh, Color color) {
    complete(mesh);
    for (Color& c : mesh.colors) c = color;
}

void paintWith(Mesh& mesh, const std::function<Color(Vector3)>& colourAt) {
    complete(mesh);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) mesh.colors[i] = colourAt(mesh.positions[i]);
}

void paintByHeight(Mesh& mesh, float y0, float y1, Color below, Color above) {
    complete(mesh);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // Between y0 = 0 and y1 = 2, a vertex at 0.5 takes a quarter of above. When y1 is not
        // greater than y0, everything takes above and the division is skipped.
        float t = y1 > y0 ? glm::clamp((mesh.positions[i].y - y0) / (y1 - y0), 0.0f, 1.0f) : 1.0f;
        mesh.colors[i] = {below.r + (above.r - below.r) * t, below.g + (above.g - below.g) * t,
                          below.b + (above.b - below.b) * t, below.a + (above.a - below.a) * t};
    }
}

// Each triangle gets three vertices of its own, because a shared vertex can hold just one normal.
// A quad of four vertices becomes six. Triangles without area get an upward normal.
void flatNormals(Mesh& mesh) {
    complete(mesh);
    Mesh out;
    out.name = mesh.name;
    out.submeshes.resize(mesh.submeshes.size());
    for (std::size_t s = 0; s < mesh.submeshes.size(); ++s) {
        const auto& sub = mesh.submeshes[s];
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            Vector3 a = mesh.positions[sub[i]], b = mesh.positions[sub[i + 1]], c = mesh.positions[sub[i + 2]];
            Vector3 n = glm::cross(b - a, c - a);
            float len = glm::length(n);
            n = len > 0 ? n / len : Vector3(0, 1, 0);
            for (int k = 0; k < 3; ++k) {
                std::uint32_t v = sub[i + k];
                out.submeshes[s].push_back(static_cast<std::uint32_t>(out.positions.size()));
                out.positions.push_back(mesh.positions[v]);
                out.normals.push_back(n);
                out.uvs.push_back(mesh.uvs[v]);
                out.colors.push_back(mesh.colors[v]);
            }
        }
    }
    mesh = std::move(out);
}

void smoothNormals(Mesh& mesh) {
    complete(mesh);
    auto keyOf = [](Vector3 p) {
        // Positions are matched to 0.00001, so vertices split for their UVs or colours still share
        // one normal and no seam shows in the shading.
        auto q = [](float v) { return static_cast<long>(std::lround(v * 1e5f)); };
        return std::tuple(q(p.x), q(p.y), q(p.z));
    };
    std::map<std::tuple<long, long, long>, Vector3> sums;
    for (const auto& sub : mesh.submeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            Vector3 a = mesh.positions[sub[i]], b = mesh.positions[sub[i + 1]], c = mesh.positions[sub[i + 2]];
            Vector3 n = glm::cross(b - a, c - a); // area-weighted
            for (int k = 0; k < 3; ++k) sums[keyOf(mesh.positions[sub[i + k]])] += n;
        }
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // A vertex that no triangle uses finds a zero sum here and gets the upward normal.
        Vector3 n = sums[keyOf(mesh.positions[i])];
        float len = glm::length(n);
        mesh.normals[i] = len > 0 ? n / len : Vector3(0, 1, 0);
    }
}

// Merges vertices that are exactly equal in every attribute present. A sharp box with bare
// positions goes from 24 to 8, while with face normals it keeps all 24. Triangles keep their
// number and order.
void weld(Mesh& mesh) {
    const std::size_t n = mesh.positions.size();
    // An array that does not match the positions in length is left out of the comparison and of
    // the result.
    const bool normals = mesh.normals.size() == n, uvs = mesh.uvs.size() == n, colors = mesh.colors.size() == n;
    using Key = std::array<float, 12>;
    std::map<Key, std::uint32_t> first;
    std::vector<std::uint32_t> to(n);
    Mesh out;
    out.name = mesh.name;
    out.gpuOnly = mesh.gpuOnly;
    out.depthOnly = mesh.depthOnly;
    for (std::size_t i = 0; i < n; ++i) {
        Key k{};
        const Vector3 p = mesh.positions[i];
        k[0] = p.x, k[1] = p.y, k[2] = p.z;
        if (normals) k[3] = mesh.normals[i].x, k[4] = mesh.normals[i].y, k[5] = mesh.normals[i].z;
        if (uvs) k[6] = mesh.uvs[i].x, k[7] = mesh.uvs[i].y;
        if (colors) k[8] = mesh.colors[i].r, k[9] = mesh.colors[i].g, k[10] = mesh.colors[i].b, k[11] = mesh.colors[i].a;
        auto [at, added] = first.try_emplace(k, static_cast<std::uint32_t>(out.positions.size()));
        if (added) {
            out.positions.push_back(p);
            if (normals) out.normals.push_back(mesh.normals[i]);
            if (uvs) out.uvs.push_back(mesh.uvs[i]);
            if (colors) out.colors.push_back(mesh.colors[i]);
        }
        // Maps each old vertex to the first one equal to it; the index lists are rewritten through
        // this once all vertices are done.
        to[i] = at->second;
    }
    out.submeshes = std::move(mesh.submeshes);
    for (auto& sub : out.submeshes)
        for (std::uint32_t& v : sub) v = to[v];
    mesh = std::move(out);
}

void boxUvs(Mesh& mesh, float scale) {
    complete(mesh);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        Vector3 p = mesh.positions[i] * scale, n = glm::abs(mesh.normals[i]);
        // The largest normal component picks the projection, with ties going to x, then z. The
        // sign of u, or of v on level faces, follows the side, so the texture is not mirrored on
        // any of the six.
        if (n.x >= n.y && n.x >= n.z)
            mesh.uvs[i] = {mesh.normals[i].x > 0 ? -p.z : p.z, p.y};
        else if (n.z >= n.y)
            mesh.uvs[i] = {mesh.normals[i].z > 0 ? p.x : -p.x, p.y};
        else
            mesh.uvs[i] = {p.x, mesh.normals[i].y > 0 ? -p.z : p.z};
    }
}

void planarUvs(Mesh& mesh, int axis, float scale) {
    complete(mesh);
    // axis is the direction that is dropped: 0 maps by z and y, 1 by x and z, 2 by x and y. With
    // axis 1 and scale 0.5, (2, 0, 3) gives (1, 1.5).
    const int u = axis == 0 ? 2 : 0, v = axis == 1 ? 2 : 1;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        mesh.uvs[i] = Vector2(mesh.positions[i][u], mesh.positions[i][v]) * scale;
}

void cylindricalUvs(Mesh& mesh, float scale) {
    complete(mesh);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        Vector3 p = mesh.positions[i];
        // u goes once round whatever the scale: 0 at +Z, 0.25 at +X. The -X side comes out as
        // -0.25 and is wrapped to 0.75.
        float a = std::atan2(p.x, p.z) / (2 * 3.14159265f);
        mesh.uvs[i] = {a < 0 ? a + 1 : a, p.y * scale};
    }
}

// Sums the signed tetrahedra between the origin and each triangle, six times too large until the
// end. For a closed mesh the result is positive when the triangles wind counter-clockwise seen
// from outside and negative when they are inside out; an open mesh gives a value that depends on
// where it stands.
float signedVolume(const Mesh& mesh) {
    double v = 0;
    for (const auto& sub : mesh.submeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            Vector3 a = mesh.positions[sub[i]], b = mesh.positions[sub[i + 1]], c = mesh.positions[sub[i + 2]];
            v += glm::dot(a, glm::cross(b, c));
        }
    return static_cast<float>(v / 6.0);
}

} // namespace sh::art
