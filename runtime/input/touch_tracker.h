#pragma once
// Turns finger events into the frame's touches: phases, deltas since each finger's previous
// report, tap counts, and a stable order by when the fingers went down. A finger that goes
// down and up within one frame is still seen: Began this frame, Ended the next.
#include "platform/input/touch.h"
#include "runtime/input/raw_input.h"

#include <span>
#include <vector>

namespace sh {

class TouchTracker {
public:
    void update(std::span<const FingerEvent> events, double now);
    const std::vector<Touch>& touches() const { return touches_; }
    void clear();

private:
    struct Tracked {
        Touch touch;
        Vector2 reportedPosition; // where the game last saw it
        double reportedAt = 0;
        double beganAt = 0;
        bool fresh = false; // began this frame
        bool over = false;  // ended or canceled this frame
    };
    struct Tap {
        Vector2 position;
        double endedAt;
        int count;
    };
    void apply(const FingerEvent& event, double now, std::vector<FingerEvent>& later);
    Tracked* find(int finger);
    int tapCountAt(Vector2 position, double now) const;

    std::vector<Tracked> tracked_;
    std::vector<Touch> touches_;
    std::vector<FingerEvent> deferred_;
    std::vector<Tap> taps_;
};

} // namespace sh
