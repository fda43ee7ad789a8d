#pragma once
// Small interiors for the bot's way-finding, built from static boxes the way the level scenes
// build theirs (walls, floors and furniture as BoxColliders; doors from their templates).
// Walls are 0.2 thick and 3 high; doorways 0.9 wide and 2.05 high under a lintel.
#include "platform/engine.h"
#include "platform/physics.h"

#include <string>

namespace sh::testing {

// A static box between two corners.
inline GameObject* solid(GameObject* parent, const std::string& name, const Vector3& lo, const Vector3& hi) {
    GameObject* o = GameObject::create(name, parent);
    o->transform().setPosition((lo + hi) * 0.5f);
    o->addComponent<BoxCollider>()->setSize(hi - lo);
    return o;
}

enum class Doorway { Open, ImpactDoor, TapDoor, Wall };

// A wall across x = `x` (from its -x face) for z from `z0` to `z1`, with a doorway centred on
// `doorZ` unless it is a plain wall. A door hangs from the doorway's +z post.
inline void wallAlongZ(GameObject* parent, const std::string& name, float x, float z0, float z1, float doorZ,
                       Doorway kind) {
    if (kind == Doorway::Wall) {
        solid(parent, name, {x, 0, z0}, {x + 0.2f, 3, z1});
        return;
    }
    solid(parent, name + "A", {x, 0, z0}, {x + 0.2f, 3, doorZ - 0.45f});
    solid(parent, name + "B", {x, 0, doorZ + 0.45f}, {x + 0.2f, 3, z1});
    solid(parent, name + "Lintel", {x, 2.05f, doorZ - 0.45f}, {x + 0.2f, 3, doorZ + 0.45f});
    if (kind == Doorway::Open) return;
    // The leaf hangs from its hinge along the door's -z, across the doorway.
    GameObject* door = instantiate(Resources::load(kind == Doorway::ImpactDoor ? "Template/Doors/ImpactDoor"
                                                                              : "Template/Doors/TapDoor"),
                                   {x + 0.1f, 0, doorZ + 0.45f}, Quaternion(1, 0, 0, 0), parent);
    door->setName(name + "Door");
}

// The same across z = `z` for x from `x0` to `x1`, the doorway centred on `doorX`, open.
inline void wallAlongX(GameObject* parent, const std::string& name, float z, float x0, float x1, float doorX) {
    solid(parent, name + "A", {x0, 0, z}, {doorX - 0.45f, 3, z + 0.2f});
    solid(parent, name + "B", {doorX + 0.45f, 0, z}, {x1, 3, z + 0.2f});
    solid(parent, name + "Lintel", {doorX - 0.45f, 2.05f, z}, {doorX + 0.45f, 3, z + 0.2f});
}

// Three rooms in an L, each with floor and ceiling: the start room A (x 0..5, z 0..4), through
// an impact door to B (x 5.2..10.2, z 0..4), and through an open doorway in B's far wall to
// C (x 5.2..10.2, z 4.2..9.2), where a table stands in the corner away from the doorway (its
// top at 0.75, centred on 6.2, 8.4).
inline GameObject* threeRooms() {
    GameObject* root = GameObject::create("Interior");
    solid(root, "FloorAB", {-0.2f, -0.2f, -0.2f}, {10.4f, 0, 4.2f});
    solid(root, "FloorC", {5.0f, -0.2f, 4.0f}, {10.4f, 0, 9.4f});
    solid(root, "CeilingAB", {-0.2f, 3, -0.2f}, {10.4f, 3.2f, 4.2f});
    solid(root, "CeilingC", {5.0f, 3, 4.0f}, {10.4f, 3.2f, 9.4f});
    solid(root, "WallSouth", {-0.2f, 0, -0.2f}, {10.4f, 3, 0});
    solid(root, "WallWest", {-0.2f, 0, 0}, {0, 3, 4.2f});
    solid(root, "WallNorthA", {0, 0, 4.0f}, {5.0f, 3, 4.2f});
    wallAlongZ(root, "WallAB", 5.0f, 0, 4.0f, 2.0f, Doorway::ImpactDoor);
    wallAlongX(root, "WallBC", 4.0f, 5.2f, 10.2f, 9.25f);
    solid(root, "WallWestC", {5.0f, 0, 4.2f}, {5.2f, 3, 9.4f});
    solid(root, "WallEast", {10.2f, 0, 0}, {10.4f, 3, 9.4f});
    solid(root, "WallNorthC", {5.2f, 0, 9.2f}, {10.2f, 3, 9.4f});
    solid(root, "Table", {5.6f, 0, 8.05f}, {6.8f, 0.75f, 8.75f});
    return root;
}

} // namespace sh::testing
