#pragma once
// A game controller the bot holds: its buttons and axes by the names the bindings use ("PadA",
// "PadDpadDown", "LeftStickY", "RightTrigger"). The app gives the bot one that feeds the
// input system exactly as a plugged-in controller would.
#include <string_view>

namespace sh {

class PadDevice {
public:
    virtual ~PadDevice() = default;
    virtual void setButton(std::string_view name, bool down) = 0;
    virtual void setAxis(std::string_view name, float value) = 0; // sticks -1..1 (up, right +), triggers 0..1
};

} // namespace sh
