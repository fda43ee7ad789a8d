// A camera held at a fixed shape: its projection and the view it draws use the fixed ratio
// while another camera keeps the target's; a reset follows the target again; a ratio that is
// no shape is refused and changes nothing.
#include "tests/render/render_world.h"

#include "runtime/core/log_setup.h"

#include <limits>

namespace sh::testing {
namespace {

using CameraAspect = RenderWorld;

// Width over height as a perspective matrix encodes it.
float projected(const Matrix4& p) { return p[1][1] / p[0][0]; }

TEST_F(CameraAspect, FixedRatioDrawsWhileOthersFollowTheTarget) {
    Camera* fixed = camera("Fixed", {0, 0, 0});
    Camera* other = camera("Other", {0, 0, 0}, 1);
    fixed->setAspect(0.5625f);
    step();
    EXPECT_FLOAT_EQ(fixed->aspect(), 0.5625f);
    EXPECT_NEAR(projected(fixed->projectionMatrix()), 0.5625f, 1e-5f);
    EXPECT_FLOAT_EQ(passOf(fixed)->view.aspect, 0.5625f);
    EXPECT_NEAR(projected(passOf(fixed)->view.projection), 0.5625f, 1e-5f);
    EXPECT_FLOAT_EQ(passOf(other)->view.aspect, 2.0f) << "from the 800 x 400 target";

    fixed->resetAspect();
    step();
    EXPECT_FLOAT_EQ(fixed->aspect(), 2.0f);
    EXPECT_FLOAT_EQ(passOf(fixed)->view.aspect, 2.0f);
}

TEST_F(CameraAspect, RatioThatIsNoShapeIsRefused) {
    Camera* c = camera("Eye", {0, 0, 0});
    c->setAspect(1.5f);
    LogCapture log;
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        c->setAspect(bad);
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 4u);
    EXPECT_EQ(log.texts(LogLevel::Error).front(), "Camera \"Eye\": aspect 0.000000 is not a width over height");
    EXPECT_FLOAT_EQ(c->aspect(), 1.5f);
}

} // namespace
} // namespace sh::testing
