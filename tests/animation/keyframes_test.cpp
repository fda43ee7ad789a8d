// Curve evaluation: each interpolation between and beyond its keys, and rotations taking the
// short way round.
#include "platform/media/animation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sh {
namespace {

AnimationCurve curve(AnimProperty property, Interpolation interpolation, std::vector<Keyframe> keys) {
    return {"", property, interpolation, std::move(keys)};
}

TEST(AnimationCurves, ScalarInterpolationTable) {
    const std::vector<Keyframe> ramp{{0, 0}, {1, 10}, {2, 10}};
    // A Hermite key pair with flat tangents eases; steep out-tangent overshoots early on.
    const std::vector<Keyframe> hermiteKeys{{0, 0, {}, 0, 0}, {1, 1, {}, 0, 0}};
    struct Case {
        const char* what;
        AnimationCurve c;
        float time;
        float expected;
    } cases[] = {
        {"linear midway", curve(AnimProperty::PositionX, Interpolation::Linear, ramp), 0.25f, 2.5f},
        {"before the first key", curve(AnimProperty::PositionX, Interpolation::Linear, ramp), -1, 0},
        {"after the last key", curve(AnimProperty::PositionX, Interpolation::Linear, ramp), 5, 10},
        {"exactly on a key", curve(AnimProperty::PositionX, Interpolation::Linear, ramp), 1, 10},
        {"step holds the earlier key", curve(AnimProperty::PositionX, Interpolation::Step, ramp), 0.99f, 0},
        // Catmull-Rom: tangent at key 0 is 10/s (one-sided), at key 1 is (10-0)/2 = 5/s.
        {"smooth uses neighbour tangents", curve(AnimProperty::PositionX, Interpolation::Smooth, ramp), 0.5f,
         0.5f * 0 + 0.125f * 10 + 0.5f * 10 - 0.125f * 5},
        {"hermite with flat tangents eases", curve(AnimProperty::PositionX, Interpolation::Hermite, hermiteKeys), 0.25f,
         0.15625f},
        {"active flag steps even when asked to be linear",
         curve(AnimProperty::Active, Interpolation::Linear, {{0, 0}, {1, 1}}), 0.9f, 0},
        {"active flag is on from its key", curve(AnimProperty::Active, Interpolation::Linear, {{0, 0}, {1, 1}}), 1, 1},
        {"no keys", curve(AnimProperty::PositionX, Interpolation::Linear, {}), 1, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.c.evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurves, RotationSlerpsTheShortWay) {
    Quaternion from = eulerDegrees({0, 10, 0});
    // The same turn as 350 degrees about y, written with the sign that points the long way.
    Quaternion to = -eulerDegrees({0, -10, 0});
    AnimationCurve c = curve(AnimProperty::Rotation, Interpolation::Linear, {{0, 0, from}, {1, 0, to}});
    Quaternion mid = c.evaluateRotation(0.5f);
    // Halfway the short way is 0 degrees; the long way would be 180.
    EXPECT_NEAR(std::abs(glm::dot(mid, Quaternion(1, 0, 0, 0))), 1.0f, 1e-5f);
    Quaternion quarter = c.evaluateRotation(0.25f);
    EXPECT_NEAR(toEulerDegrees(quarter).y, 5.0f, 1e-3f);

    AnimationCurve held = curve(AnimProperty::Rotation, Interpolation::Step, {{0, 0, from}, {1, 0, to}});
    EXPECT_NEAR(std::abs(glm::dot(held.evaluateRotation(0.9f), from)), 1.0f, 1e-6f);
}

TEST(AnimationCurves, ClipLengthAndWrapping) {
    AnimationClip clip("Swing", 0);
    clip.add("", AnimProperty::PositionX, {{0, 0}, {0.5f, 1}, {2, 0}});
    EXPECT_FLOAT_EQ(clip.duration(), 2) << "without a length the last key ends the clip";
    clip.length = 1;
    struct Case {
        WrapMode wrap;
        float time;
        float expected;
    } cases[] = {
        {WrapMode::Once, 1.5f, 1},       {WrapMode::ClampForever, 7, 1},     {WrapMode::Loop, 2.25f, 0.25f},
        {WrapMode::Loop, -0.25f, 0.75f}, {WrapMode::PingPong, 1.25f, 0.75f}, {WrapMode::PingPong, 2.25f, 0.25f},
    };
    for (const Case& c : cases) {
        clip.wrap = c.wrap;
        EXPECT_NEAR(clip.wrapTime(c.time), c.expected, 1e-5f) << int(c.wrap) << " at " << c.time;
    }
}

} // namespace
} // namespace sh
