// Room shells: openings are real holes through the walls, and the shell encloses the floor.
#include "art_support.h"

namespace sh::art {
namespace {

using testing::load;
using testing::rayHit;

const Mesh& wallOf(const Model& room, const char* name) {
    const ModelPart* wall = room.root.find(name);
    EXPECT_NE(wall, nullptr) << name;
    return *wall->mesh;
}

TEST(ArtRoom, ADoorwayAndAWindowAreHolesInTheirWalls) {
    auto room = load<Model>("gen:room?width=6&depth=5&height=2.8&door=front&window=left");
    ASSERT_NE(room, nullptr);
    const Mesh& front = wallOf(*room, "wallFront");
    const Mesh& left = wallOf(*room, "wallLeft");
    const Vector3 forward(0, 0, 1), leftward(-1, 0, 0);
    // From the middle of the room, through the doorway at walking height: nothing in the way.
    EXPECT_FALSE(rayHit(front, {0, 1, 0}, forward));
    EXPECT_FALSE(rayHit(front, {0.4f, 1.9f, 0}, forward));
    // Beside the doorway and over it, the wall.
    EXPECT_TRUE(rayHit(front, {1.5f, 1, 0}, forward));
    EXPECT_TRUE(rayHit(front, {0, 2.3f, 0}, forward));
    auto hit = rayHit(front, {1.5f, 1, 0}, forward);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(*hit, 2.5f, 1e-3f); // the inner face sits on the floor's edge
    // The window is a hole above its sill, and the sill is wall.
    EXPECT_FALSE(rayHit(left, {0, 1.5f, 0}, leftward));
    EXPECT_TRUE(rayHit(left, {0, 0.5f, 0}, leftward));
    EXPECT_NE(room->root.find("door"), nullptr);
    EXPECT_NE(room->root.find("windowPane"), nullptr);
    // A wall without openings stops every ray.
    EXPECT_TRUE(rayHit(wallOf(*room, "wallBack"), {0, 1, 0}, -forward));
    EXPECT_TRUE(rayHit(wallOf(*room, "wallRight"), {0, 1.5f, 0}, -leftward));
}

TEST(ArtRoom, FloorAndCeilingSpanTheRoom) {
    auto room = load<Model>("gen:room?width=4&depth=3&height=2.5&door=none");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->root.find("door"), nullptr);
    const Bounds floor = room->root.find("floor")->mesh->bounds(), ceiling = room->root.find("ceiling")->mesh->bounds();
    EXPECT_NEAR(floor.size().x, 4, 1e-4f);
    EXPECT_NEAR(floor.size().z, 3, 1e-4f);
    EXPECT_NEAR(ceiling.min.y, 2.5f, 1e-4f);
    EXPECT_TRUE(rayHit(*room->root.find("floor")->mesh, {1, 1, 1}, {0, -1, 0}));
    EXPECT_TRUE(rayHit(*room->root.find("ceiling")->mesh, {1, 1, 1}, {0, 1, 0}));
}

} // namespace
} // namespace sh::art
