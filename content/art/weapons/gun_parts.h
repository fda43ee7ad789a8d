#pragma once
// Shapes the guns share. Guns lie with the barrel along +Z and the hand's grip at the origin;
// side profiles are drawn as (z, y) outlines and given a thickness across X.
#include "platform/media/mesh.h"

#include <vector>

namespace sh::art {

// An outline in the side view, points as (z, y), thickened to `width` across X.
Mesh sideProfile(const std::vector<Vector2>& zy, float width);
// A tube along +Z starting at `from`.
Mesh barrel(Vector3 from, float length, float radius, int segments = 12);
// A round of ammunition along +Z, base at the origin.
Mesh cartridge(float radius, float length);

} // namespace sh::art
