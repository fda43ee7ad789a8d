#include "runtime/input/touch_tracker.h"

#include <algorithm>

namespace sh {
namespace {

// A second tap counts as a double tap when it lands this close, this soon after a short touch.
constexpr double tapInterval = 0.5;
constexpr float tapRadius = 40;
constexpr double tapMaxDuration = 0.5;

} // namespace

void TouchTracker::clear() {
    tracked_.clear();
    touches_.clear();
    deferred_.clear();
    taps_.clear();
}

TouchTracker::Tracked* TouchTracker::find(int finger) {
    for (auto& t : tracked_)
        if (t.touch.fingerId == finger) return &t;
    return nullptr;
}

int TouchTracker::tapCountAt(Vector2 position, double now) const {
    for (auto it = taps_.rbegin(); it != taps_.rend(); ++it)
        if (now - it->endedAt <= tapInterval && glm::distance(it->position, position) <= tapRadius)
            return it->count + 1;
    return 1;
}

void TouchTracker::apply(const FingerEvent& e, double now, std::vector<FingerEvent>& later) {
    Tracked* t = find(e.finger);
    switch (e.phase) {
    case TouchPhase::Began:
        // The same finger id coming back in the frame it was reported gone waits a frame, so
        // the game sees the end of the old touch before the start of the new one.
        if (t && (t->over || t->fresh)) return later.push_back(e);
        if (t) { // a second down without an up: the device lost the up, carry on as a move
            t->touch.position = e.position;
            return;
        }
        tracked_.push_back({});
        t = &tracked_.back();
        t->touch.fingerId = e.finger;
        t->touch.position = t->reportedPosition = e.position;
        t->touch.tapCount = tapCountAt(e.position, now);
        t->reportedAt = t->beganAt = now;
        t->fresh = true;
        return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!t) return; // a move for a finger we never saw go down carries no touch
        if (t->over) return later.push_back(e);
        t->touch.position = e.position;
        return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!t) return;
        if (t->fresh || t->over) return later.push_back(e);
        t->touch.position = e.position;
        t->touch.phase = e.phase;
        t->over = true;
        return;
    }
}

void TouchTracker::update(std::span<const FingerEvent> events, double now) {
    // Touches reported ended last frame are gone now.
    std::erase_if(tracked_, [](const Tracked& t) { return t.over; });
    std::erase_if(taps_, [now](const Tap& tap) { return now - tap.endedAt > tapInterval; });
    for (auto& t : tracked_) t.fresh = false;

    std::vector<FingerEvent> pending = std::move(deferred_);
    deferred_.clear();
    pending.insert(pending.end(), events.begin(), events.end());
    std::vector<FingerEvent> later;
    for (const auto& e : pending) apply(e, now, later);
    deferred_ = std::move(later);

    touches_.clear();
    for (auto& t : tracked_) {
        Touch& touch = t.touch;
        if (t.fresh)
            touch.phase = TouchPhase::Began;
        else if (!t.over)
            touch.phase = touch.position != t.reportedPosition ? TouchPhase::Moved : TouchPhase::Stationary;
        touch.deltaPosition = t.fresh ? Vector2{0, 0} : touch.position - t.reportedPosition;
        touch.deltaTime = t.fresh ? 0.0f : static_cast<float>(now - t.reportedAt);
        t.reportedPosition = touch.position;
        t.reportedAt = now;
        if (t.over && touch.phase == TouchPhase::Ended && now - t.beganAt <= tapMaxDuration)
            taps_.push_back({touch.position, now, touch.tapCount});
        touches_.push_back(touch);
    }
}

} // namespace sh
