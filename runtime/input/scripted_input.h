#pragma once
// The backend for tests, bots and replays: device state set by calls or by a timed script.
// Changes made between frames take effect at the next poll; finger events, mouse motion and
// scroll last one frame, everything else until changed.
#include "runtime/input/input_backend.h"
#include "runtime/input/input_script.h"

#include <map>
#include <vector>

namespace sh {

class ScriptedInput : public InputBackend {
public:
    void poll(RawInput& state, const PollContext& context) override;

    void setKey(KeyCode key, bool down) { next_.setKey(key, down); }
    void setMouseButton(int button, bool down);
    void setMousePosition(Vector2 position); // the move counts as this frame's mouse motion
    void moveMouse(Vector2 delta);
    void scroll(Vector2 steps) { next_.scroll += steps; }
    void setPadButton(PadButton button, bool down) { next_.padButtons[static_cast<int>(button)] = down; }
    void setPadAxis(PadAxis axis, float value) { next_.padAxes[static_cast<int>(axis)] = value; }
    // Began, Moved, Ended or Canceled at `position`, in pixels.
    void touch(int finger, TouchPhase phase, Vector2 position);
    void setScreenSize(Vector2 size) { next_.screenSize = size; }
    void requestQuit() { next_.quit = true; }
    // The window losing (false) or getting back (true) the focus.
    void setFocused(bool focused) { next_.focused = focused; }

    // Plays the script's entries as they come due, after any already playing.
    void play(const InputScript& script);
    bool scriptFinished() const { return frameCursor_ >= byFrame_.size() && timeCursor_ >= byTime_.size(); }

private:
    void apply(const ScriptEntry& entry);

    RawInput next_;                   // what the next poll reports
    std::map<int, Vector2> fingerAt_; // fingers down, where they are
    std::vector<ScriptEntry> entries_;
    // Entries by when they come due, each queue stable in file order.
    std::vector<std::size_t> byFrame_, byTime_;
    std::size_t frameCursor_ = 0, timeCursor_ = 0;
};

} // namespace sh
