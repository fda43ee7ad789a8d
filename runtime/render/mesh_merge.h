#pragma once
// Baking several posed meshes into one: what static batching draws instead of many parts.
#include "platform/media/mesh.h"

#include <cstdint>
#include <vector>

namespace sh {

// Appends the triangles of `source`'s submesh `submesh`, moved by `transform`, to `into` as
// indices in `indices`, with only the vertices those triangles use, in the order they are first used.
// Normals follow the transform (mirroring ones keep faces turned outwards); a source without
// normals, uvs or colours gets face normals, zero uvs and white. Out-of-range triangles are
// dropped, as the GPU upload would drop them.
// `Positions` leaves normals, uvs and colours out: all the shadow map needs.
enum class BakedCorners { Whole, Positions };
void appendTransformed(Mesh& into, std::vector<std::uint32_t>& indices, const Mesh& source, std::size_t submesh,
                       const Matrix4& transform, BakedCorners kept = BakedCorners::Whole);

} // namespace sh
