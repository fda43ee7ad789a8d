// The walk grid sampled from a level's colliders: two rooms joined by a doorway, open, with an
// impact door (its leaf swings open when walked into, so it counts as floor), with a tap door
// (a wall to the bot) or walled up; and what it keeps the walker off: walls, the space a wall's
// width from them, furniture; and whether the scenery it was built from has changed since.
#include "kit/autoplay/nav_grid.h"
#include "kit/autoplay/nav_search.h"
#include "tests/kit/autoplay/interior_fixture.h"
#include "tests/support/test_world.h"

namespace sh::testing {
namespace {

class NavGridOnColliders : public TestWorld {};

// Rooms x 0..5 and 5.2..10, z 0..4, the doorway in the wall between them at z 2; a table
// in the first room.
void twoRooms(Doorway kind) {
    GameObject* root = GameObject::create("Interior");
    solid(root, "Floor", {-0.2f, -0.2f, -0.2f}, {10.2f, 0, 4.2f});
    solid(root, "WallSouth", {-0.2f, 0, -0.2f}, {10.2f, 3, 0});
    solid(root, "WallNorth", {-0.2f, 0, 4.0f}, {10.2f, 3, 4.2f});
    solid(root, "WallWest", {-0.2f, 0, 0}, {0, 3, 4.0f});
    solid(root, "WallEast", {10.0f, 0, 0}, {10.2f, 3, 4.0f});
    solid(root, "Table", {1.5f, 0, 2.5f}, {2.7f, 0.75f, 3.2f});
    wallAlongZ(root, "Between", 5.0f, 0, 4.0f, 2.0f, kind);
}

TEST_F(NavGridOnColliders, DoorwaysLetTheWalkerThroughUnlessShut) {
    struct Case {
        const char* name;
        Doorway kind;
        bool through;
    };
    for (const Case c : {Case{"an open doorway", Doorway::Open, true}, Case{"an impact door", Doorway::ImpactDoor, true},
                         Case{"a tap door", Doorway::TapDoor, false}, Case{"a closed wall", Doorway::Wall, false}}) {
        SCOPED_TRACE(c.name);
        twoRooms(c.kind);
        step(); // the doors wake
        NavGrid grid;
        ASSERT_TRUE(grid.build(0));
        const NavCell here = grid.cellAt({3.5f, 0, 1.0f}), there = grid.cellAt({8.0f, 0, 2.0f});
        EXPECT_TRUE(grid.walkable(here));
        EXPECT_TRUE(grid.walkable(there));
        const std::vector<float> walking = distancesFrom(grid, {here});
        EXPECT_EQ(walking[grid.index(there)] != unreachable, c.through);
        EXPECT_EQ(!findPath(grid, here, there).empty(), c.through);
        // Off limits whatever the doorway: inside a wall, a hair from one, the table.
        for (const Vector3& p : {Vector3(5.1f, 0, 0.8f), Vector3(0.15f, 0, 1.5f), Vector3(2.1f, 0, 2.8f),
                                 Vector3(3.5f, 0, 3.85f)})
            EXPECT_FALSE(grid.walkable(grid.cellAt(p))) << p.x << "," << p.z;
        Object::destroy(GameObject::find("Interior"));
        step();
    }
}

TEST_F(NavGridOnColliders, AnImpactDoorSwingingChangesNothingAWallPutUpDoes) {
    twoRooms(Doorway::ImpactDoor);
    step();
    NavGrid grid;
    ASSERT_TRUE(grid.build(0));
    EXPECT_FALSE(grid.sceneryChanged());
    GameObject* door = GameObject::find("Interior/BetweenDoor");
    ASSERT_NE(door, nullptr);
    door->transform().setRotation(eulerDegrees({0, -80, 0}));
    EXPECT_FALSE(grid.sceneryChanged()) << "a door swung open";
    solid(nullptr, "Barricade", {7, 0, 1}, {7.2f, 1, 3});
    EXPECT_TRUE(grid.sceneryChanged());
}

} // namespace
} // namespace sh::testing
