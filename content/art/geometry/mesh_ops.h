#pragma once
// Editing meshes: merging with transforms, colouring, normals and UV projections.
#include "platform/media/mesh.h"

#include <functional>

namespace sh::art {

Matrix4 transformOf(Vector3 position, Quaternion rotation = Quaternion(1, 0, 0, 0), Vector3 scale = Vector3(1));
// Rotation from Euler angles in degrees (X, then Y, then Z as GLM composes them).
Quaternion rotationDegrees(float x, float y, float z);
// The shortest rotation taking direction `from` onto `to` (both unit length).
Quaternion rotationBetween(Vector3 from, Vector3 to);

// Adds `part` moved by `transform` into `into`, its triangles in submesh `slot`.
void append(Mesh& into, const Mesh& part, const Matrix4& transform = Matrix4(1), std::size_t slot = 0);
// A copy moved by `transform` (normals follow; a mirroring transform keeps the winding right).
Mesh transformed(const Mesh& mesh, const Matrix4& transform);
void paint(Mesh& mesh, Color color);
// Colours each vertex by where it is.
void paintWith(Mesh& mesh, const std::function<Color(Vector3)>& colourAt);
// Colours each vertex by height: `below` under y0 blending to `above` over y1.
void paintByHeight(Mesh& mesh, float y0, float y1, Color below, Color above);

// One vertex per triangle corner, normals of the faces: a faceted look.
void flatNormals(Mesh& mesh);
// Normals averaged over triangles meeting at the same position.
void smoothNormals(Mesh& mesh);

// UVs in metres times `scale`: each vertex projected on the box face its normal points at.
void boxUvs(Mesh& mesh, float scale = 1);
// Projection along `axis` (0 = X, 1 = Y, 2 = Z).
void planarUvs(Mesh& mesh, int axis, float scale = 1);
// Around the Y axis: u is the angle (0..1), v the height times `scale`.
void cylindricalUvs(Mesh& mesh, float scale = 1);

// Vertices alike in every attribute become one, the triangles unchanged: the same picture from
// fewer vertices to shade (corners a bevel's faces share, a box's sharp corners in a depth mesh).
void weld(Mesh& mesh);

// Signed volume from the divergence theorem: positive for a closed mesh wound outwards.
float signedVolume(const Mesh& mesh);

} // namespace sh::art
