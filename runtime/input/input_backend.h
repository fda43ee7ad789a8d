#pragma once
// Where the device state comes from: SDL events, or a script for tests, bots and replays.
#include "runtime/input/raw_input.h"

namespace sh {

struct PollContext {
    long frame = 0;          // the frame being started, counted from 1
    double unscaledTime = 0; // seconds, including this frame's
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Brings `state` up to date for this frame. Its per-frame parts were cleared just before.
    virtual void poll(RawInput& state, const PollContext& context) = 0;
    // Holds the pointer in the window and reports only its movement; a backend without a
    // pointer of its own ignores it.
    virtual void setCursorLocked(bool) {}
};

} // namespace sh
