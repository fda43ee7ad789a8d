// The bindings the game ships with, kept in the binary so a missing or damaged
// assets/input.json still leaves the game playable. Keep in step with that file.
#include "runtime/input/input_bindings.h"

#include "platform/engine/log.h"

namespace sh {
namespace {

// Goes through the same parser as a file, so one unknown field or control name rejects the whole
// text. The "Pad" prefix keeps controller buttons apart from keys: "A" is the key, "PadA" the
// button. Axes and buttons are separate tables, which is why "Fire1" and "Aim" can stand in both,
// and one control may serve several names, as Escape does for "Cancel" and "Pause".
constexpr std::string_view builtInText = R"json({
  "mouseAsFinger": false,
  "axes": {
    "Horizontal": {
      "negative": ["A", "LeftArrow", "PadDpadLeft"],
      "positive": ["D", "RightArrow", "PadDpadRight"],
      "analog": ["LeftStickX"],
      "gravity": 3, "sensitivity": 3, "dead": 0.19, "snap": true
    },
    "Vertical": {
      "negative": ["S", "DownArrow", "PadDpadDown"],
      "positive": ["W", "UpArrow", "PadDpadUp"],
      "analog": ["LeftStickY"],
      "gravity": 3, "sensitivity": 3, "dead": 0.19, "snap": true
    },
    "Mouse X": {
      "analog": [{"source": "MouseX", "scale": 0.1}],
      "dead": 0.19
    },
    "Mouse Y": {
      "analog": [{"source": "MouseY", "scale": -0.1}],
      "dead": 0.19
    },
    "Look X": {"analog": ["RightStickX"], "dead": 0},
    "Look Y": {"analog": ["RightStickY"], "dead": 0},
    "Mouse ScrollWheel": {
      "analog": [{"source": "ScrollY", "scale": 0.1}]
    },
    "Aim": {
      "positive": ["Mouse1"],
      "analog": ["LeftTrigger"],
      "gravity": 6, "sensitivity": 6, "dead": 0.05
    },
    "Fire1": {
      "positive": ["Mouse0", "LeftControl"],
      "analog": ["RightTrigger"],
      "gravity": 1000, "sensitivity": 1000, "dead": 0.05
    }
  },
  "buttons": {
    "Fire1": ["Mouse0", "LeftControl", "RightTrigger"],
    "Fire2": ["LeftShift", "PadLeftStick"],
    "Aim": ["Mouse1", "LeftTrigger"],
    "Jump": ["Space", "PadA"],
    "Crouch": ["C", "PadB"],
    "Reload": ["R", "PadX"],
    "ThrowGrenade": ["G", "PadRightShoulder"],
    "Melee": ["V", "F", "PadRightStick"],
    "Sprint": ["LeftShift", "PadLeftStick"],
    "NextWeapon": ["E", "PadY"],
    "NextGrenade": ["T", "PadBack"],
    "PreviousWeapon": ["Q", "PadLeftShoulder"],
    "Submit": ["Return", "Space", "PadA"],
    "Cancel": ["Escape", "PadB"],
    "Pause": ["Escape", "PadStart"]
  }
})json";

} // namespace

const InputBindings& InputBindings::builtIn() {
    // Parsed once, on the first call; later calls return the same object, so the reference stays
    // good until the program's statics are destroyed.
    static const InputBindings bindings = [] {
        InputBindings b;
        std::string why;
        // A failed parse leaves `b` untouched, so the result would be default-constructed bindings
        // plus one logged error, not a half-filled set.
        if (!parse(builtInText, "built-in bindings", b, why)) Log::error(why);
        return b;
    }();
    return bindings;
}

} // namespace sh
