#pragma once
// Bullet shapes built from collider components, with the object's scale baked into the
// dimensions. A ShapeSet owns a body's shapes and the triangle data they point into.
#include "platform/physics.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace sh {

struct ShapeSet {
    // Declared first so it is freed last: mesh shapes point into it.
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    btCollisionShape* root = nullptr;
    btCompoundShape* compound = nullptr; // root, when the body has children at offsets

    btCollisionShape* keep(std::unique_ptr<btCollisionShape> shape);
    void clear();
};

// The collider's shape at `scale`, centred on its origin (the collider's `center` is
// returned separately, in unscaled local units). Null when the collider has nothing to
// offer (an empty or broken mesh, reported once per build). `forceConvex` turns a triangle
// mesh into its hull, for moving bodies.
btCollisionShape* buildShape(const Collider& collider, const Vector3& scale, bool forceConvex, ShapeSet& into,
                             Vector3& center);

// Works out a convex mesh's hull at `scale` ahead of its first build: a prop makes its shards
// when it is set up, and their hulls are then ready for the frame it breaks in.
void prepareHull(const MeshCollider& mesh, const Vector3& scale);

// The capsule of a character controller (Y axis, unscaled).
std::unique_ptr<btCapsuleShape> controllerCapsule(const CharacterController& controller);

} // namespace sh
