#pragma once
// Taps and swipes recognised from the raw touches, for game code that reacts to gestures on
// the scene itself. With UI compatibility on, a finger that came down over a UI element is
// left to the UI and makes no gesture.
#include "platform/math.h"

#include <span>

namespace sh {

struct Swipe {
    Vector2 start{0, 0};
    Vector2 end{0, 0}; // screen pixels, y down
};

struct TouchGestures {
    static void setUiCompatibility(bool on);
    static bool uiCompatibility();
    // Gestures completed this frame.
    static std::span<const Vector2> taps();
    static std::span<const Swipe> swipes();

    static constexpr float tapSeconds = 0.3f;   // a tap lifts within this
    static constexpr float tapPixels = 20;      // and strays no further
    static constexpr float swipePixels = 60;    // a swipe covers at least this
    static constexpr float swipeSeconds = 0.6f; // within this
};

} // namespace sh
