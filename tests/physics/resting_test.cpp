// Whether a body's weight is over the points it touches: what lets a piece sleep early.
#include "runtime/physics/resting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sh::testing {
namespace {

// heldUp is asked directly with positions and a gravity vector, so no world is stepped. What
// decides is where the centre lies across the direction of gravity, which is why the same rule
// must work for a floor and for a wall.
TEST(Resting, AWeightIsHeldUpOnlyInsideWhatItTouches) {
    const btVector3 down(0, -9.81f, 0);
    // A 10 cm square of contacts on a floor at y = 0.
    const std::vector<btVector3> square{{-0.05f, 0, -0.05f}, {0.05f, 0, -0.05f}, {0.05f, 0, 0.05f}, {-0.05f, 0, 0.05f}};
    struct Case {
        std::string name;
        btVector3 centre;
        std::vector<btVector3> points;
        btVector3 gravity;
        bool held;
    };
    // The square reaches 0.05 from its middle. A centre at 0.049 is inside by 1 mm and still
    // expected as not held, so the answer needs a margin at the rim. Two points, or a line bent by
    // only 0.00001, span no usable area. Zero gravity leaves no weight to hold, so even an empty
    // set of points gives true.
    const std::vector<Case> cases{
        {"over the middle of a square", {0, 0.02f, 0}, square, down, true},
        {"high over the square: height does not matter", {0.01f, 3, -0.02f}, square, down, true},
        {"points given in any order", {0, 0.02f, 0}, {square[2], square[0], square[3], square[1]}, down, true},
        {"over a triangle", {0.01f, 0.02f, 0}, {{-0.05f, 0, -0.05f}, {0.05f, 0, -0.05f}, {0, 0, 0.05f}}, down, true},
        {"just inside the rim", {0.049f, 0.02f, 0}, square, down, false},
        {"past an edge", {0.07f, 0.02f, 0}, square, down, false},
        {"over a line of points along an edge",
         {0, 0.02f, 0},
         {{0, 0, -0.05f}, {0, 0, 0}, {0.00001f, 0, 0.02f}, {0, 0, 0.05f}},
         down,
         false},
        {"on two points", {0, 0.02f, 0}, {{-0.05f, 0, 0}, {0.05f, 0, 0}}, down, false},
        {"on nothing", {0, 0.02f, 0}, {}, down, false},
        {"against a wall, gravity along x",
         {0.02f, 0, 0},
         {{0, -0.05f, -0.05f}, {0, 0.05f, -0.05f}, {0, 0.05f, 0.05f}, {0, -0.05f, 0.05f}},
         btVector3(-9.81f, 0, 0),
         true},
        {"without gravity", {1, 1, 1}, {}, btVector3(0, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(heldUp(c.centre, c.points, c.gravity), c.held);
    }
}

} // namespace
} // namespace sh::testing
