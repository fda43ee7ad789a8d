#pragma once
// Triangle meshes as data: what generators build, what renderers draw and what mesh
// colliders are made of. Positions in object space, one material slot per submesh.
#include "platform/math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

struct Bounds {
    Vector3 min{0};
    Vector3 max{0};
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
};

class Mesh {
public:
    static constexpr std::string_view assetKind = "mesh";

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals; // one per position, or empty
    std::vector<Vector2> uvs;     // one per position, or empty
    std::vector<Color> colors;    // one per position, or empty
    // Triangles, three indices each, grouped by material slot.
    std::vector<std::vector<std::uint32_t>> submeshes;
    // Made for drawing and nothing else (a static batch's baked mesh): a GPU renderer lets go
    // of its vertices once they are uploaded, keeping the triangles the draw lists count.
    bool gpuOnly = false;
    // Only ever drawn into the shadow map: it holds positions alone and goes up as positions.
    bool depthOnly = false;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const {
        std::size_t n = 0;
        for (const auto& s : submeshes) n += s.size() / 3;
        return n;
    }
    Bounds bounds() const {
        Bounds b;
        if (positions.empty()) return b;
        b.min = b.max = positions.front();
        for (const Vector3& p : positions) {
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
        return b;
    }
};

} // namespace sh
