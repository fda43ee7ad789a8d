/*
 * Builds shared gun meshes in whichever axes the basic shape functions use, then turns them so
 * their length lies along +Z. Each function returns a new mesh for the caller to append or place.
 */
#include "content/art/weapons/gun_parts.h"

#include "content/art/geometry/mesh_ops.h"
#include "content/art/geometry/shapes.h"

namespace sh::art {

Mesh sideProfile(const std::vector<Vector2>& zy, float width) {
    // extrude() works in XY along Z; a quarter turn about Y takes its X onto Z.
    Mesh m = extrude(zy, width);
    // The same turn lays the extruded thickness across X.
    return transformed(m, transformOf(Vector3(0), rotationDegrees(0, -90, 0)));
}

Mesh barrel(Vector3 from, float length, float radius, int segments) {
    return transformed(cylinder(radius, length, segments), transformOf(from, rotationDegrees(90, 0, 0)));
}

Mesh cartridge(float radius, float length) {
    const float r = radius, l = length;
    // Points are (radius, height); starting and ending at radius 0 closes both ends. Painting
    // tests height as v.y, so it must come before the final turn. The colour changes at 0.71,
    // between the rings at 0.7 and 0.72.
    Mesh m = lathe({{0, 0},
                    {r * 1.1f, 0},
                    {r * 1.1f, l * 0.06f},
                    {r * 0.9f, l * 0.08f},
                    {r, l * 0.1f},
                    {r, l * 0.62f},
                    {r * 0.8f, l * 0.7f},
                    {r * 0.7f, l * 0.72f},
                    {r * 0.62f, l * 0.85f},
                    {0, l}},
                   10);
    // Brass case, copper-tinted bullet.
    paintWith(m, [l](Vector3 v) { return v.y > l * 0.71f ? Color{0.85f, 0.5f, 0.35f, 1} : Color{1, 1, 1, 1}; });
    return transformed(m, transformOf(Vector3(0), rotationDegrees(90, 0, 0)));
}

} // namespace sh::art
