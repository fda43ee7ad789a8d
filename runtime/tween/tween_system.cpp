/*
 * Moves objects over time by blending a start value into a target and writing the result to the
 * object's group, graphics or transform. Each frame the stored tweens are stepped by the scaled or
 * the unscaled delta. A step waits out the delay, calls begin once to fix the start value, then
 * hands the eased progress to apply. When a step returns false the tween is erased and its id
 * stops resolving. Pointers from find lead into the vector, so they last only until the next add
 * or removal.
 */
#include "runtime/tween/tween_system.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "runtime/scene/world.h"

#include <algorithm>
#include <cmath>

namespace sh {

namespace {

// Graphics may differ in alpha; the first one found stands for all of them, and setAlpha later
// writes one value to each. With neither a group nor a graphic the object counts as opaque.
float currentAlpha(const GameObject& object) {
    if (auto* group = object.getComponent<CanvasGroup>()) return group->alpha;
    auto graphics = object.getComponentsInChildren<Graphic>(true);
    return graphics.empty() ? 1.0f : graphics.front()->color.a;
}

void setAlpha(GameObject& object, float alpha) {
    if (auto* group = object.getComponent<CanvasGroup>()) {
        // A group's alpha is a factor: overshooting curves must not leave 0..1.
        group->alpha = std::clamp(alpha, 0.0f, 1.0f);
        return;
    }
    for (Graphic* g : object.getComponentsInChildren<Graphic>(true)) g->color.a = alpha;
}

Vector3 currentPosition(const GameObject& object) {
    // The z only completes the vector: setPosition drops it again for a rect.
    if (auto* rect = object.getComponent<RectTransform>())
        return {rect->anchoredPosition.x, rect->anchoredPosition.y, object.transform().localPosition().z};
    return object.transform().position();
}

void setPosition(GameObject& object, const Vector3& p) {
    if (auto* rect = object.getComponent<RectTransform>()) {
        rect->anchoredPosition = {p.x, p.y};
        return;
    }
    object.transform().setPosition(p);
}

void begin(TweenState& t, GameObject& object) {
    t.started = true;
    switch (t.kind) {
    case TweenKind::Alpha:
        t.start = t.from.value_or(Vector3(currentAlpha(object), 0, 0));
        break;
    case TweenKind::Move:
        t.start = t.from.value_or(currentPosition(object));
        break;
    case TweenKind::Rotate:
        // The angle is relative to the rotation held now, so without a from value it starts at 0
        // and the object does not jump.
        t.start = t.from.value_or(Vector3(0));
        t.startRotation = object.transform().localRotation();
        break;
    case TweenKind::Scale:
        t.start = t.from.value_or(object.transform().localScale());
        break;
    }
}

void apply(const TweenState& t, GameObject& object, float e) {
    // With start 2, target 10 and an overshooting e of 1.1 this gives 10.8; only group alpha is
    // clamped afterwards.
    Vector3 v = t.start + (t.to - t.start) * e;
    switch (t.kind) {
    case TweenKind::Alpha:
        setAlpha(object, v.x);
        break;
    case TweenKind::Move:
        setPosition(object, v);
        break;
    case TweenKind::Rotate:
        // Built from startRotation every time, so rounding does not pile up. Multiplying on the
        // right turns about the axis as seen in the object's starting orientation.
        object.transform().setLocalRotation(t.startRotation * glm::angleAxis(glm::radians(v.x), t.axis));
        break;
    case TweenKind::Scale:
        object.transform().setLocalScale(v);
        break;
    }
}

} // namespace

TweenSystem::TweenSystem(World& world) {
    auto& clock = world.clock;
    // The stage keeps this and a reference to the clock, so both must live as long as it can run.
    world.stages.render.insert(world.stages.render.begin(),
                               [this, &clock] { advance(clock.deltaTime, clock.unscaledDeltaTime); });
}

std::uint64_t TweenSystem::add(TweenState tween) {
    // Ids start at 1, which leaves 0 free to mean no tween.
    tween.id = nextId_++;
    tweens_.push_back(std::move(tween));
    return tweens_.back().id;
}

TweenState* TweenSystem::find(std::uint64_t id) {
    for (auto& t : tweens_)
        if (t.id == id) return &t;
    return nullptr;
}

void TweenSystem::cancel(std::uint64_t id) {
    std::erase_if(tweens_, [id](const TweenState& t) { return t.id == id; });
}

void TweenSystem::cancelTarget(const GameObject& target) {
    std::erase_if(tweens_, [&](const TweenState& t) { return t.target.get() == &target; });
}

bool TweenSystem::tweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenState& t) { return t.target.get() == &target; });
}

void TweenSystem::advance(double scaledDelta, double unscaledDelta) {
    // The predicate does the stepping, once per tween. Nothing reached from a step may add or
    // cancel tweens, as the vector is being compacted meanwhile.
    std::erase_if(tweens_, [&](TweenState& t) { return !advance(t, t.unscaled ? unscaledDelta : scaledDelta); });
}

bool TweenSystem::advance(TweenState& t, double delta) {
    GameObject* object = t.target.get();
    if (!object) return false;
    // With 0.1 of delay left and a step of 0.25, delay falls to -0.15 and the remaining 0.15
    // already moves the tween.
    if (t.delay > 0) {
        t.delay -= static_cast<float>(delta);
        if (t.delay > 0) return true;
        delta = -t.delay; // what is left of this step after the wait
        t.delay = 0;
    }
    if (!t.started) begin(t, *object);
    t.elapsed += delta;

    if (t.duration <= 0) { // nothing to glide over: land at once and stop, even when looping
        apply(t, *object, easeValue(t.ease, 1));
        return false;
    }
    double cycles = t.elapsed / t.duration;
    if (!t.pingPong) {
        // A step past the end is eased at exactly 1, so the last write does not depend on frame
        // length.
        bool over = cycles >= 1;
        apply(t, *object, easeValue(t.ease, over ? 1.0f : static_cast<float>(cycles)));
        return !over;
    }
    // Odd legs run backwards: 1.25 cycles is leg 1, 0.25 along, eased at 0.75. This path never
    // finishes by itself.
    double leg = std::floor(cycles);
    double along = cycles - leg;
    bool back = std::fmod(leg, 2.0) >= 1;
    apply(t, *object, easeValue(t.ease, static_cast<float>(back ? 1 - along : along)));
    return true;
}

} // namespace sh
