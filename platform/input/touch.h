#pragma once
// One finger on the screen, as reported for the current frame.
#include "platform/math.h"

namespace sh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0; // small and reused: the lowest id free when the finger went down
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};      // pixels from the screen's top-left corner, y downwards
    Vector2 deltaPosition{0, 0}; // movement since this finger's previous report
    float deltaTime = 0;         // unscaled seconds since that report; 0 when it began
    int tapCount = 1;            // 2 for the second of two quick taps on the same spot, ...
};

} // namespace sh
