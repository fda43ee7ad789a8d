#pragma once
// Virtual axes and buttons and the controls they are bound to, as read from assets/input.json.
#include "runtime/input/raw_input.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

// One key, mouse button, controller button, or analog source (mouse motion, scroll, stick,
// trigger) by its binding name: "Space", "Mouse0", "PadA", "MouseX", "LeftStickY".
struct Control {
    enum class Kind { Key, MouseButton, PadButton, MouseX, MouseY, ScrollX, ScrollY, PadAxis } kind = Kind::Key;
    int index = 0;

    static std::optional<Control> fromName(std::string_view name);
    bool isPadAxis() const { return kind == Kind::PadAxis; }
    float value(const RawInput& raw) const; // buttons and keys 0 or 1
    // A held control: buttons and keys while down, analog sources past half way.
    bool held(const RawInput& raw) const { return value(raw) >= 0.5f; }
};

struct AnalogBinding {
    Control source;
    float scale = 1;
};

struct AxisBinding {
    std::vector<Control> positive;
    std::vector<Control> negative;
    std::vector<AnalogBinding> analog;
    float gravity = 3;     // units per second back toward 0 when nothing is held
    float sensitivity = 3; // units per second toward the held direction
    float dead = 0.001f;   // controller axes closer to rest than this read 0
    bool snap = false;     // reversing jumps to 0 first instead of gliding through it
};

struct InputBindings {
    std::map<std::string, AxisBinding, std::less<>> axes;
    std::map<std::string, std::vector<Control>, std::less<>> buttons;
    bool mouseAsFinger = false;

    // Parses the JSON text of a bindings file. False, with `why` naming `fileName` and the JSON
    // path of the first fault, when anything is wrong; `out` is then untouched.
    static bool parse(std::string_view text, const std::string& fileName, InputBindings& out, std::string& why);
    // The bindings the game ships with, for when the file is missing or damaged.
    static const InputBindings& builtIn();
};

} // namespace sh
