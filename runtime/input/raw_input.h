#pragma once
// Device state as a backend reports it for one frame, before touches are tracked and virtual
// inputs are worked out. Recordings store exactly this, so a replay repeats the smoothing too.
#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math.h"

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

// Game controller axes: sticks -1..1 with up and right positive, triggers 0..1.
enum class PadAxis { LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger, Count };
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
inline constexpr int padAxisCount = static_cast<int>(PadAxis::Count);
inline constexpr int padButtonCount = static_cast<int>(PadButton::Count);
inline constexpr int mouseButtonCount = 5;

std::string_view padAxisName(PadAxis axis);       // "LeftStickX"
std::string_view padButtonName(PadButton button); // "A", "DpadUp"
std::optional<PadAxis> padAxisFromName(std::string_view name);
std::optional<PadButton> padButtonFromName(std::string_view name);

// A finger going down, moving or lifting, in pixels. Phases Began, Moved, Ended or Canceled.
struct FingerEvent {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    bool operator==(const FingerEvent&) const = default;
};

struct RawInput {
    // Held state: stays as it is until the device says otherwise.
    std::bitset<keyCodeCount> keys;
    std::bitset<mouseButtonCount> mouseButtons;
    Vector2 mousePosition{0, 0};
    std::bitset<padButtonCount> padButtons;
    std::array<float, padAxisCount> padAxes{};
    Vector2 screenSize{1280, 720};
    bool focused = true; // the window has the keyboard's focus (a script says when it goes)
    // This frame only.
    Vector2 mouseDelta{0, 0};
    Vector2 scroll{0, 0};
    std::vector<FingerEvent> fingers;
    std::vector<std::string> taps; // UI elements a script taps, by object path
    bool quit = false;

    void beginFrame() {
        mouseDelta = {0, 0};
        scroll = {0, 0};
        fingers.clear();
        taps.clear();
        quit = false;
    }
    bool key(KeyCode k) const { return k > KeyCode::None && k < KeyCode::Count && keys[static_cast<int>(k)]; }
    void setKey(KeyCode k, bool down) {
        if (k > KeyCode::None && k < KeyCode::Count) keys[static_cast<int>(k)] = down;
    }
    float padAxis(PadAxis a) const { return padAxes[static_cast<int>(a)]; }
    bool padButton(PadButton b) const { return padButtons[static_cast<int>(b)]; }
    bool operator==(const RawInput&) const = default;
};

} // namespace sh
