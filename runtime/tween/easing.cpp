// The ease curves: tweeny's bundled easings, plus the spring, shake and punch it lacks.
#include "platform/tween.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sh {

// The pointer is never read; its type alone selects this overload.
std::span<const EnumEntry> enumEntries(EaseType*) {
    // The size is written out, so it must change together with the list: a larger number than
    // there are entries would leave blank ones at the end.
    static constexpr std::array<EnumEntry, 35> names{{
        {"NotUsed", int(EaseType::NotUsed)},
        {"Linear", int(EaseType::Linear)},
        {"EaseInQuad", int(EaseType::EaseInQuad)},
        {"EaseOutQuad", int(EaseType::EaseOutQuad)},
        {"EaseInOutQuad", int(EaseType::EaseInOutQuad)},
        {"EaseInCubic", int(EaseType::EaseInCubic)},
        {"EaseOutCubic", int(EaseType::EaseOutCubic)},
        {"EaseInOutCubic", int(EaseType::EaseInOutCubic)},
        {"EaseInQuart", int(EaseType::EaseInQuart)},
        {"EaseOutQuart", int(EaseType::EaseOutQuart)},
        {"EaseInOutQuart", int(EaseType::EaseInOutQuart)},
        {"EaseInQuint", int(EaseType::EaseInQuint)},
        {"EaseOutQuint", int(EaseType::EaseOutQuint)},
        {"EaseInOutQuint", int(EaseType::EaseInOutQuint)},
        {"EaseInSine", int(EaseType::EaseInSine)},
        {"EaseOutSine", int(EaseType::EaseOutSine)},
        {"EaseInOutSine", int(EaseType::EaseInOutSine)},
        {"EaseInExpo", int(EaseType::EaseInExpo)},
        {"EaseOutExpo", int(EaseType::EaseOutExpo)},
        {"EaseInOutExpo", int(EaseType::EaseInOutExpo)},
        {"EaseInCirc", int(EaseType::EaseInCirc)},
        {"EaseOutCirc", int(EaseType::EaseOutCirc)},
        {"EaseInOutCirc", int(EaseType::EaseInOutCirc)},
        {"EaseInBounce", int(EaseType::EaseInBounce)},
        {"EaseOutBounce", int(EaseType::EaseOutBounce)},
        {"EaseInOutBounce", int(EaseType::EaseInOutBounce)},
        {"EaseInBack", int(EaseType::EaseInBack)},
        {"EaseOutBack", int(EaseType::EaseOutBack)},
        {"EaseInOutBack", int(EaseType::EaseInOutBack)},
        {"EaseInElastic", int(EaseType::EaseInElastic)},
        {"EaseOutElastic", int(EaseType::EaseOutElastic)},
        {"EaseInOutElastic", int(EaseType::EaseInOutElastic)},
        {"Spring", int(EaseType::Spring)},
        {"Shake", int(EaseType::Shake)},
        {"Punch", int(EaseType::Punch)},
    }};
    // The array is static, so the span stays valid after the return.
    return names;
}

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Overshoots with a quickening wobble that dies away on the end value.
float spring(float t) {
    // The sine's angle grows with the fourth power of t, which quickens the wobble, while the
    // power of 1 - t shrinks it to nothing at t = 1. That power needs 1 - t not to be negative, or
    // the result is NaN.
    float s = std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t;
    // Lifts the early part, fading to a factor of 1 at the end. At t = 0.5, s is about 0.657 and
    // the factor 1.6, so the curve is already at about 1.05.
    return s * (1 + 1.2f * (1 - t));
}

// A jolt out to the full amount, then a few fading swings back through the start.
float punch(float t) { return std::sin(t * pi * 5) * (1 - t) * (1 - t) * 1.25f; }

// A fast rattle about the start, shrinking to nothing.
float shake(float t) { return std::sin(t * pi * 16) * (1 - t); }

// Each tweeny easing is a type of its own, so a template takes them all.
template <class E>
float run(const E& e, float t) {
    // Running from 0 to 1 gives the eased fraction itself, and float as the value type keeps its
    // decimals.
    return e.template run<float>(t, 0.0f, 1.0f);
}

} // namespace

// Takes progress from 0 to 1 and returns how far along the change is. The result is not confined
// to that range: Back, Elastic and Spring overshoot it, and Shake and Punch swing to both sides of
// 0.
float easeValue(EaseType ease, float t) {
    using tweeny::easing;
    // Writing this as t <= 0 would let NaN through, since comparisons with it are false.
    if (!(t > 0)) t = 0; // NaN too
    // Progress past the end, such as 1.2, gives the curve's end value.
    t = std::min(t, 1.0f);
    switch (ease) {
    // NotUsed acts as Linear and gives t back.
    case EaseType::NotUsed:
    case EaseType::Linear:
        return run(easing::linear, t);
    // In starts slowly, Out ends slowly, and InOut does both, each half covering half the way. At
    // t = 0.25 the quadratic forms give 0.0625, 0.4375 and 0.125.
    case EaseType::EaseInQuad:
        return run(easing::quadraticIn, t);
    case EaseType::EaseOutQuad:
        return run(easing::quadraticOut, t);
    case EaseType::EaseInOutQuad:
        return run(easing::quadraticInOut, t);
    // Higher powers hold back longer: halfway through, the In forms give 0.125 for cubic, 0.0625
    // for quartic and 0.03125 for quintic.
    case EaseType::EaseInCubic:
        return run(easing::cubicIn, t);
    case EaseType::EaseOutCubic:
        return run(easing::cubicOut, t);
    case EaseType::EaseInOutCubic:
        return run(easing::cubicInOut, t);
    case EaseType::EaseInQuart:
        return run(easing::quarticIn, t);
    case EaseType::EaseOutQuart:
        return run(easing::quarticOut, t);
    case EaseType::EaseInOutQuart:
        return run(easing::quarticInOut, t);
    case EaseType::EaseInQuint:
        return run(easing::quinticIn, t);
    case EaseType::EaseOutQuint:
        return run(easing::quinticOut, t);
    case EaseType::EaseInOutQuint:
        return run(easing::quinticInOut, t);
    case EaseType::EaseInSine:
        return run(easing::sinusoidalIn, t);
    case EaseType::EaseOutSine:
        return run(easing::sinusoidalOut, t);
    case EaseType::EaseInOutSine:
        return run(easing::sinusoidalInOut, t);
    case EaseType::EaseInExpo:
        return run(easing::exponentialIn, t);
    case EaseType::EaseOutExpo:
        return run(easing::exponentialOut, t);
    case EaseType::EaseInOutExpo:
        return run(easing::exponentialInOut, t);
    case EaseType::EaseInCirc:
        return run(easing::circularIn, t);
    case EaseType::EaseOutCirc:
        return run(easing::circularOut, t);
    case EaseType::EaseInOutCirc:
        return run(easing::circularInOut, t);
    // Bounce turns back at the limits instead of passing them, so it stays within 0 to 1.
    case EaseType::EaseInBounce:
        return run(easing::bounceIn, t);
    case EaseType::EaseOutBounce:
        return run(easing::bounceOut, t);
    case EaseType::EaseInOutBounce:
        return run(easing::bounceInOut, t);
    // Back dips below 0 at the start for In, and passes 1 before settling for Out.
    case EaseType::EaseInBack:
        return run(easing::backIn, t);
    case EaseType::EaseOutBack:
        return run(easing::backOut, t);
    case EaseType::EaseInOutBack:
        return run(easing::backInOut, t);
    case EaseType::EaseInElastic:
        return run(easing::elasticIn, t);
    case EaseType::EaseOutElastic:
        return run(easing::elasticOut, t);
    case EaseType::EaseInOutElastic:
        return run(easing::elasticInOut, t);
    // Ends at exactly 1, like the tweeny curves, so the change is kept.
    case EaseType::Spring:
        return t >= 1 ? 1.0f : spring(t);
    // Ends at 0, so what it moves returns to its start. The sine makes eight full swings, the
    // first peaking near 0.97 at t = 1/32.
    case EaseType::Shake:
        return t >= 1 ? 0.0f : shake(t);
    // Also returns to 0. The sine crosses zero every 0.2 of t, and the 1.25 makes up for the
    // fading at the first peak: at t = 0.1 it is 0.81 * 1.25, about 1.01.
    case EaseType::Punch:
        return t >= 1 ? 0.0f : punch(t);
    }
    // The switch has no default, so a value outside its cases comes here and moves linearly.
    return t;
}

} // namespace sh
