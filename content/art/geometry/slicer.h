#pragma once
// Cutting meshes into pieces for broken forms. A closed mesh stays closed: each cut is capped
// with a face in submesh `capSlot` (the inside material), fanned from the cut's centre, so
// cross-sections that are star-shaped about it (most household solids) come out clean.
#include "platform/media/mesh.h"

#include <cstdint>
#include <vector>

namespace sh::art {

struct Plane {
    Vector3 normal; // unit length
    float offset;   // points p with dot(normal, p) == offset
};

// The parts of `mesh` in front of (dot >= offset) and behind the plane; either may be empty.
void split(const Mesh& mesh, const Plane& plane, std::size_t capSlot, Mesh& front, Mesh& back);

// Cuts into `pieces` chunks with seeded random planes, always splitting the biggest piece
// across its longest side, so the chunks come out compact. Pieces keep object-space positions.
std::vector<Mesh> slice(const Mesh& mesh, int pieces, std::uint32_t seed, std::size_t capSlot);

} // namespace sh::art
