#pragma once
// The frame's values of the virtual axes and buttons, worked out from the device state.
// Axes bound to keys glide toward their target (sensitivity, gravity, snap); analog sources
// are read as they are, past the dead zone. Of keys and analog, the larger magnitude wins.
#include "runtime/input/input_bindings.h"

#include <set>

namespace sh {

class VirtualInputs {
public:
    void setBindings(InputBindings bindings); // values start from rest
    const InputBindings& bindings() const { return bindings_; }
    void update(const RawInput& raw, float dt);
    // As update, but only the buttons named in `live` hear `raw`; every other input reads the
    // devices at rest (software values still count).
    void update(const RawInput& raw, float dt, const std::set<std::string, std::less<>>& live);

    float axis(std::string_view name, bool raw);
    enum class Edge { Held, Down, Up };
    bool button(std::string_view name, Edge edge);

    // Values from software (on-screen controls); they count from the next update on.
    void setAxis(std::string_view name, float value);
    void setButton(std::string_view name, bool held);

private:
    void update(const RawInput& raw, float dt, const std::set<std::string, std::less<>>* live);
    struct AxisState {
        float smoothed = 0; // the key part, gliding
        float value = 0;
        float raw = 0;
        float soft = 0; // set from software; 0 never outweighs the others
    };
    struct ButtonState {
        bool held = false, down = false, up = false;
        bool soft = false;
    };
    void reportUnknown(std::set<std::string, std::less<>>& reported, std::string_view kind, std::string_view name);

    InputBindings bindings_;
    std::map<std::string, AxisState, std::less<>> axes_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::set<std::string, std::less<>> unknownAxes_, unknownButtons_;
};

} // namespace sh
