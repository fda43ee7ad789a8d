#pragma once
// The bot's controller: its buttons and axes go into the scripted input backend, so the input
// system hears them as a plugged-in controller's and nothing else.
#include "kit/autoplay/pad_device.h"
#include "runtime/input/scripted_input.h"

namespace sh {

class ScriptedPad final : public PadDevice {
public:
    explicit ScriptedPad(ScriptedInput& input) : input_(input) {}
    void setButton(std::string_view name, bool down) override {
        if (name.starts_with("Pad"))
            if (auto b = padButtonFromName(name.substr(3))) input_.setPadButton(*b, down);
    }
    void setAxis(std::string_view name, float value) override {
        if (auto a = padAxisFromName(name)) input_.setPadAxis(*a, value);
    }

private:
    ScriptedInput& input_;
};

} // namespace sh
