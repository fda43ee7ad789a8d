// The gesture recogniser runs in the UI stage, after the UI has seen the frame's pointers, so
// "over a UI element" is the same answer the UI itself acted on.
#include "platform/ui/touch_gestures.h"

#include "platform/input.h"
#include "platform/ui/event_system.h"
#include "runtime/scene/world.h"
#include "runtime/ui/ui_system.h"

#include <cmath>
#include <map>
#include <vector>

namespace sh {
namespace {

// Turns finger movements into taps and swipes. Each finger is followed from its Began to its end,
// and a gesture is decided only at that end. The two lists hold the results of the latest pass
// alone.
class TouchGestureSystem final : public WorldModule {
public:
    explicit TouchGestureSystem(World& world) {
        world.module<UiSystem>(); // so its pointer stage runs first
        world.stages.uiEvents.push_back([this] { recognise(); });
    }
    bool uiCompatibility = false;
    std::vector<Vector2> taps;
    std::vector<Swipe> swipes;

private:
    // farthest is the greatest distance from start at any time, unlike the distance at the end.
    struct Finger {
        Vector2 start;
        Vector2 last;
        float age = 0;
        float farthest = 0;
        bool ignored = false;
    };
    void recognise() {
        taps.clear();
        swipes.clear();
        for (const Touch& t : Input::touches()) {
            if (t.phase == TouchPhase::Began) {
                // The UI test is made once, at the start: a finger that begins on a control stays
                // ignored even after sliding off it.
                fingers_[t.fingerId] = {t.position, t.position, 0, 0,
                                        uiCompatibility && EventSystem::isPointerOverGameObject(t.fingerId)};
                continue;
            }
            auto it = fingers_.find(t.fingerId);
            // A finger whose start was not seen has no start point to measure from, so it is
            // passed over.
            if (it == fingers_.end()) continue;
            Finger& f = it->second;
            f.age += t.deltaTime;
            f.last = t.position;
            const Vector2 d = t.position - f.start;
            f.farthest = std::max(f.farthest, std::sqrt(d.x * d.x + d.y * d.y));
            if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
            if (!f.ignored && t.phase == TouchPhase::Ended) {
                const float travelled = std::sqrt(d.x * d.x + d.y * d.y);
                // A finger that goes far out and comes back is neither: farthest rules out a tap,
                // and the short final distance rules out a swipe.
                if (f.age <= TouchGestures::tapSeconds && f.farthest <= TouchGestures::tapPixels)
                    taps.push_back(t.position);
                else if (f.age <= TouchGestures::swipeSeconds && travelled >= TouchGestures::swipePixels)
                    swipes.push_back({f.start, t.position});
            }
            // Ignored and canceled fingers are dropped here too, without a gesture.
            fingers_.erase(it);
        }
    }
    std::map<int, Finger> fingers_;
};

TouchGestureSystem* gestures() {
    World* world = World::current();
    return world ? &world->module<TouchGestureSystem>() : nullptr;
}

} // namespace

void TouchGestures::setUiCompatibility(bool on) {
    if (auto* g = gestures()) g->uiCompatibility = on;
}
bool TouchGestures::uiCompatibility() {
    auto* g = gestures();
    return g && g->uiCompatibility;
}
// The span points into the system's own list, which the next pass clears, so callers that need the
// taps longer must copy them.
std::span<const Vector2> TouchGestures::taps() {
    auto* g = gestures();
    return g ? std::span<const Vector2>(g->taps) : std::span<const Vector2>();
}
std::span<const Swipe> TouchGestures::swipes() {
    auto* g = gestures();
    return g ? std::span<const Swipe>(g->swipes) : std::span<const Swipe>();
}

} // namespace sh
