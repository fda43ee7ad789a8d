// The game's side of tweening: start tweens on objects and steer them by handle.
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "runtime/scene/world.h"
#include "runtime/tween/tween_system.h"

#include <cmath>

namespace sh {

namespace {

// Handles are resolved afresh on each call, so one whose tween has ended simply finds nothing and
// its setters do nothing.
TweenState* stateOf(std::uint64_t id) {
    World* world = World::current();
    if (!world || id == 0) return nullptr;
    TweenSystem* tweens = world->findModule<TweenSystem>();
    return tweens ? tweens->find(id) : nullptr;
}

// The name in what is used for error reports. A refused request gives back a default handle
// instead of a tween.
TweenHandle start(const char* what, TweenKind kind, GameObject& target, const Vector3& to, float seconds,
                  const Vector3& axis = {0, 1, 0}) {
    World* world = requireWorld(what);
    if (!world) return {};
    // An infinite time would hold the progress at 0 and the tween would never end; a NaN target
    // would be written into the object.
    if (!std::isfinite(seconds) || !std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z)) {
        Log::error(std::string(what) + ": " + target.name() + ": the time and the target value must be finite");
        return {};
    }
    TweenState t;
    t.kind = kind;
    t.target = &target;
    t.to = to;
    t.axis = axis;
    // A negative time becomes 0, which lands on the target at the first step.
    t.duration = std::max(0.0f, seconds);
    // Earlier tweens on the target keep running. If two drive the same value, the one added later
    // writes last each frame.
    return TweenHandle(world->module<TweenSystem>().add(std::move(t)));
}

} // namespace

TweenHandle& TweenHandle::setEase(EaseType ease) {
    if (auto* t = stateOf(id_)) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::setDelay(float seconds) {
    // Once started, a new delay would halt the tween midway, so it is ignored. A time that is not
    // finite counts as no delay.
    if (auto* t = stateOf(id_); t && !t->started) t->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0;
    return *this;
}
TweenHandle& TweenHandle::setFrom(float value) { return setFrom(Vector3(value, 0, 0)); }
TweenHandle& TweenHandle::setFrom(const Vector3& value) {
    if (auto* t = stateOf(id_)) {
        t->from = value;
        // The start value was already taken, so it is replaced too. Elapsed time stays: halfway to
        // 10, a new start of 4 puts a linear tween at 7.
        if (t->started) t->start = value;
    }
    return *this;
}
TweenHandle& TweenHandle::setLoopPingPong() {
    if (auto* t = stateOf(id_)) t->pingPong = true;
    return *this;
}
TweenHandle& TweenHandle::setLoopOnce() {
    // Elapsed time is kept, so a tween already past its first leg lands on its target at the next
    // step and ends.
    if (auto* t = stateOf(id_)) t->pingPong = false;
    return *this;
}
TweenHandle& TweenHandle::setIgnoreTimeScale(bool unscaled) {
    if (auto* t = stateOf(id_)) t->unscaled = unscaled;
    return *this;
}
// Also true while the tween is still waiting out its delay.
bool TweenHandle::running() const { return stateOf(id_) != nullptr; }
void TweenHandle::cancel() {
    if (World* world = World::current())
        if (auto* tweens = world->findModule<TweenSystem>()) tweens->cancel(id_);
}

TweenHandle Tweens::alpha(GameObject& target, float to, float seconds) {
    return start("Tweens.alpha", TweenKind::Alpha, target, {to, 0, 0}, seconds);
}
TweenHandle Tweens::move(GameObject& target, const Vector3& to, float seconds) {
    return start("Tweens.move", TweenKind::Move, target, to, seconds);
}
TweenHandle Tweens::rotateAround(GameObject& target, const Vector3& axis, float degrees, float seconds) {
    float length = glm::length(axis);
    // Written as a negated test so that a NaN length is refused as well. The axis is divided by
    // its length below because angleAxis needs a unit vector. The angle itself is blended, so 720
    // degrees makes two full turns.
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        Log::error("Tweens.rotateAround: " + target.name() + ": the axis has no direction");
        return {};
    }
    return start("Tweens.rotateAround", TweenKind::Rotate, target, {degrees, 0, 0}, seconds, axis / length);
}
TweenHandle Tweens::scale(GameObject& target, const Vector3& to, float seconds) {
    return start("Tweens.scale", TweenKind::Scale, target, to, seconds);
}
// The object stays as the last step left it; it is not moved on to the target.
void Tweens::cancel(GameObject& target) {
    if (World* world = World::current())
        if (auto* tweens = world->findModule<TweenSystem>()) tweens->cancelTarget(target);
}
bool Tweens::isTweening(const GameObject& target) {
    World* world = World::current();
    TweenSystem* tweens = world ? world->findModule<TweenSystem>() : nullptr;
    return tweens && tweens->tweening(target);
}

} // namespace sh
