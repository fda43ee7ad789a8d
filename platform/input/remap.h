#pragma once
// The player's own bindings, for the controls page. Each virtual input ("Jump", the "Vertical"
// axis) has lists of controls by part: a button's list, an axis's positive, negative and analog
// sources. Controls are named as assets/input.json names them ("Space", "Mouse1", "PadA",
// "RightTrigger"). A change is written to the settings ("Bindings", only what differs from the
// shipped bindings) and is in use from the next frame; it survives a restart.
#include <string>
#include <string_view>
#include <vector>

namespace sh {

enum class BindingPart { Button, Positive, Negative, Analog };

struct InputRemap {
    // What the part is bound to now (shipped, with the player's changes over it).
    static std::vector<std::string> bound(std::string_view input, BindingPart part);
    static std::vector<std::string> shipped(std::string_view input, BindingPart part);
    // Binds the part to `controls`; a list equal to the shipped one drops the change.
    static void change(std::string_view input, BindingPart part, const std::vector<std::string>& controls);
    // Every change dropped: the shipped bindings again.
    static void resetAll();

    // A control the player began to press this frame, for press-to-bind: a key, a mouse
    // button, a controller button, or a stick or trigger pushed past half way ("LeftTrigger",
    // "RightStickX"). Empty when none.
    static std::string pressedThisFrame();
    static bool isControllerControl(std::string_view control);
};

} // namespace sh
