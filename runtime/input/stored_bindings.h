#pragma once
// The player's own bindings, kept in the settings under "Bindings" as JSON holding only what
// was changed from the shipped bindings:
//   {"buttons": {"Jump": ["J", "PadA"]}, "axes": {"Vertical": {"positive": ["I", "PadDpadUp"]}}}
// A button's list replaces the shipped one; an axis's positive, negative and analog lists each
// replace their own, the rest of the axis (speeds, dead zone) stays as shipped.
#include "runtime/input/input_bindings.h"

#include <string>
#include <string_view>

namespace sh {

inline constexpr std::string_view bindingsSettingKey = "Bindings";

// `base` with the stored changes laid over it. False, with `why` naming the JSON path of the
// first fault (a name the shipped bindings do not have, an unknown control, a wrong shape),
// and `out` untouched, when anything is wrong.
bool applyStoredBindings(const InputBindings& base, std::string_view text, InputBindings& out, std::string& why);

// Which side of the controls page a control belongs to: a controller's buttons, sticks and
// triggers, or the keyboard and mouse.
bool isControllerControl(const Control& c);
std::string controlName(const Control& c);

} // namespace sh
