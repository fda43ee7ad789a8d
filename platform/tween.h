#pragma once
// Value tweening: fade, move, turn or scale an object over a time along an ease curve.
//
//   Tweens::scale(*panel, {1.2f, 1.2f, 1}, 0.4f).setEase(EaseType::EaseOutBack).setLoopPingPong();
//
// A tween starts from the value its target has when its delay ends (or from the value given
// to setFrom), advances on game time (or unscaled time when asked) once per frame before the
// frame is drawn, and lets go of a target that has been destroyed. A single-play tween ends on
// its final value; a ping-pong tween runs there and back until it is cancelled.
#include "platform/engine/reflection.h"
#include "platform/math.h"

#include <cstdint>
#include <span>

namespace sh {

class GameObject;

// The ease curves. NotUsed plays as Linear. Spring overshoots and settles on the end value;
// Shake and Punch leave the value where it started: the end value is the size of the jolt.
enum class EaseType {
    NotUsed,
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    Spring,
    Shake,
    Punch,
};
std::span<const EnumEntry> enumEntries(EaseType*);

// How far along a curve is at `t` (0..1, clamped): 0 at the start, 1 at the end for every
// curve but Shake and Punch, which come back to 0.
float easeValue(EaseType ease, float t);

// A started tween. Copies name the same tween; once it has ended or been cancelled every call
// is harmless and running() is false.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}

    TweenHandle& setEase(EaseType ease);
    TweenHandle& setDelay(float seconds);
    TweenHandle& setFrom(float value);          // alpha, and the angle of a rotation
    TweenHandle& setFrom(const Vector3& value); // move and scale
    TweenHandle& setLoopPingPong();
    TweenHandle& setLoopOnce();
    TweenHandle& setIgnoreTimeScale(bool unscaled);

    bool running() const;
    void cancel();
    std::uint64_t id() const { return id_; }

private:
    std::uint64_t id_ = 0;
};

struct Tweens {
    // The alpha of the object's CanvasGroup, or else of the colour of every UI graphic on the
    // object and below it.
    static TweenHandle alpha(GameObject& target, float to, float seconds);
    // A UI element's anchored position (x and y), any other object's world position.
    static TweenHandle move(GameObject& target, const Vector3& to, float seconds);
    // Turns the object by `degrees` about its own `axis` from where it stands.
    static TweenHandle rotateAround(GameObject& target, const Vector3& axis, float degrees, float seconds);
    static TweenHandle scale(GameObject& target, const Vector3& to, float seconds);

    // Every tween of the object ends where it stands.
    static void cancel(GameObject& target);
    static bool isTweening(const GameObject& target);
};

} // namespace sh
