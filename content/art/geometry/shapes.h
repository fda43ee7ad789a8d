#pragma once
// Closed primitive meshes in metres, Y up, front faces wound counter-clockwise seen from
// outside. Every shape fills positions, normals, uvs (in metres unless said) and colours
// (white), with one submesh, so shapes merge without patching attributes.
#include "platform/media/mesh.h"

#include <vector>

namespace sh::art {

// A box centred on the origin; `bevel` rounds every edge with that radius (clamped to fit).
// `bevelSteps` (1 or 2) is how finely: two steps a face follow the round to 2 % of the radius
// along an edge and 5 % at a corner, one step to 8 % and 13 %, for a third of the triangles.
Mesh box(Vector3 size, float bevel = 0, int bevelSteps = 2);
// A point of a lathe profile: distance from the Y axis, height.
struct ProfilePoint {
    float radius;
    float y;
};
// A surface of revolution about Y. The profile runs bottom to top; start and end it on the
// axis (radius 0) for a closed solid. Profile corners sharper than `creaseDegrees` stay sharp.
Mesh lathe(const std::vector<ProfilePoint>& profile, int segments = 24, float creaseDegrees = 35);
// Stands on y = 0, centred on the Y axis.
Mesh cylinder(float radius, float height, int segments = 24);
Mesh cone(float radius, float height, int segments = 24);
// Centred on the origin; `rings` from pole to pole.
Mesh sphere(float radius, int segments = 24, int rings = 12);
// A sphere stretched to `radii`, centred on the origin.
Mesh ellipsoid(Vector3 radii, int segments = 24, int rings = 12);
// Around the Y axis, in the XZ plane.
Mesh torus(float majorRadius, float minorRadius, int segments = 24, int sides = 10);
// A round rod from a to b.
Mesh rod(Vector3 a, Vector3 b, float radius, int segments = 8);
// A simple polygon in the XY plane (either winding) pushed along Z from -depth/2 to depth/2.
Mesh extrude(const std::vector<Vector2>& outline, float depth);

} // namespace sh::art
