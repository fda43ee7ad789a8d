// Baking a posed submesh into a shared mesh: the same triangles, corner for corner, and only
// the vertices those triangles use (for the shadow map, only where they are).
#include "runtime/render/mesh_merge.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <set>

namespace sh {
namespace {

// Six corners over two material slots; slot 1 shares corner 0 with slot 0 and holds one
// triangle that points past the end.
Mesh twoSlots() {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}, {3, 1, 0}};
    m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m.uvs = {{0, 0}, {1, 0}, {0, 1}, {0.2f, 0}, {0.2f, 1}, {0.3f, 1}};
    m.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
    m.submeshes = {{0, 2, 1}, {3, 4, 5, 0, 4, 3, 3, 9, 4}};
    return m;
}

struct Case {
    const char* what;
    std::size_t submesh;
    Matrix4 transform;
    std::size_t vertices; // distinct corners the slot's kept triangles use
    std::size_t corners;  // indices kept
    BakedCorners kept = BakedCorners::Whole;
};

TEST(MeshMerge, ABakedSlotHoldsItsOwnTrianglesAndOnlyTheCornersTheyUse) {
    const Mesh source = twoSlots();
    const Matrix4 moved = glm::translate(Matrix4(1), Vector3(5, 0, 2));
    const Matrix4 mirrored = glm::scale(Matrix4(1), Vector3(-1, 1, 1));
    const Case cases[] = {
        {"slot 0 as it stands", 0, Matrix4(1), 3, 3},
        {"slot 1 moved, the triangle past the end dropped", 1, moved, 4, 6},
        {"slot 1 mirrored", 1, mirrored, 4, 6},
        {"slot 1 moved, for the shadow map: positions alone", 1, moved, 4, 6, BakedCorners::Positions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Something baked before: the new corners go after it and the new indices point past it.
        Mesh into;
        std::vector<std::uint32_t> indices;
        appendTransformed(into, indices, source, 0, Matrix4(1), c.kept);
        const std::size_t before = into.positions.size();
        const std::size_t kept = indices.size();
        appendTransformed(into, indices, source, c.submesh, c.transform, c.kept);

        const bool whole = c.kept == BakedCorners::Whole;
        EXPECT_EQ(into.positions.size() - before, c.vertices);
        EXPECT_EQ(into.normals.size(), whole ? into.positions.size() : 0);
        EXPECT_EQ(into.uvs.size(), whole ? into.positions.size() : 0);
        EXPECT_EQ(into.colors.size(), whole ? into.positions.size() : 0);
        ASSERT_EQ(indices.size() - kept, c.corners);
        std::set<std::uint32_t> used(indices.begin() + static_cast<std::ptrdiff_t>(kept), indices.end());
        EXPECT_EQ(used.size(), c.vertices) << "every corner appended is used";
        EXPECT_GE(*used.begin(), before);

        // Corner for corner the source's triangles, moved, with a mirror swapping two corners.
        const bool mirror = glm::determinant(glm::mat3(c.transform)) < 0;
        const auto& sub = source.submeshes[c.submesh];
        std::size_t k = kept;
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            if (sub[t] >= source.positions.size() || sub[t + 1] >= source.positions.size() ||
                sub[t + 2] >= source.positions.size())
                continue;
            const std::uint32_t want[3] = {sub[t], mirror ? sub[t + 2] : sub[t + 1], mirror ? sub[t + 1] : sub[t + 2]};
            for (std::uint32_t s : want) {
                const std::uint32_t i = indices[k++];
                EXPECT_EQ(into.positions[i], Vector3(c.transform * Vector4(source.positions[s], 1)));
                if (!whole) continue;
                EXPECT_EQ(into.uvs[i], source.uvs[s]);
                EXPECT_EQ(into.colors[i], source.colors[s]);
                EXPECT_NEAR(glm::length(into.normals[i]), 1.0f, 1e-6f);
            }
        }
    }
}

} // namespace
} // namespace sh
