#pragma once
// Timed input for tests, bots and replays, one JSON object per line:
//   {"frame": 12, "state": {...}}                   the whole device state, as --record writes it
//   {"at": 1.5, "key": "Space", "down": true}        a change that lasts until the next one
//   {"at": 2, "touch": {"finger": 0, "phase": "began", "x": 100, "y": 200}}
//   {"at": 3, "tap": "Canvas/Menu/PlayButton"}       handed to the UI's tap handler
//   {"at": 4, "focus": false}                        the window loses the focus (true: gets it back)
// "at" is seconds of unscaled time, "frame" a frame number counted from 1. Blank lines and lines
// starting with # are skipped.
#include "runtime/input/raw_input.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

struct ScriptAction {
    enum class Kind { State, Key, MouseButton, PadButton, Axis, MouseMove, MouseTo, Scroll, Touch, Tap, Quit, Focus };
    Kind kind = Kind::State;
    RawInput state; // State
    KeyCode key = KeyCode::None;
    int index = 0; // MouseButton: the button; PadButton, Axis: the PadButton / PadAxis
    bool down = false; // also Focus: true when the focus comes back
    float value = 0;               // Axis
    Vector2 vector{0, 0};          // MouseMove delta, MouseTo position, Scroll steps
    FingerEvent finger;            // Touch
    bool fingerHasPosition = true; // an end may leave out x and y: it ends where the finger is
    std::string path;              // Tap
};

struct ScriptEntry {
    std::optional<long> frame; // due at this frame...
    double at = 0;             // ...or once unscaled time reaches this
    int line = 0;
    ScriptAction action;
};

// Asked to tap the UI element at an object path; false when there is nothing there to tap.
using TapHandler = std::function<bool(const std::string& objectPath)>;

class InputScript {
public:
    // False, with `why` naming the file, the line and the field at fault, on the first bad line.
    static bool parse(std::string_view text, const std::string& fileName, InputScript& out, std::string& why);
    static bool load(const std::filesystem::path& file, InputScript& out, std::string& why);

    // The UI toolkit registers how a "tap" reaches a control; null removes it.
    static void setTapHandler(TapHandler handler);
    static const TapHandler& tapHandler();

    std::string fileName;
    std::vector<ScriptEntry> entries;
};

} // namespace sh
