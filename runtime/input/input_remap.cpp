// The controls page's view of the bindings: reads the ones in use and writes the player's
// changes to the settings, where InputSystem picks them up on its next poll.
#include "platform/input/remap.h"

#include "platform/settings.h"
#include "runtime/input/input_system.h"
#include "runtime/input/stored_bindings.h"
#include "runtime/scene/world.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace sh {
namespace {

using Json = nlohmann::json;

// Null while no world is current; the public functions below then return an empty result or leave
// the settings alone.
InputSystem* input() {
    World* world = World::current();
    return world ? &world->module<InputSystem>() : nullptr;
}

const char* partName(BindingPart part) {
    switch (part) {
    case BindingPart::Positive: return "positive";
    case BindingPart::Negative: return "negative";
    case BindingPart::Analog: return "analog";
    // Buttons have no parts: change() stores their list directly under the button's name and does
    // not call this for them.
    case BindingPart::Button: break;
    }
    return "";
}

// Serves both the bindings in use and the shipped ones. A name that is not bound gives an empty
// list, and analog sources are listed without their scale.
std::vector<std::string> namesOf(const InputBindings& b, std::string_view name, BindingPart part) {
    std::vector<std::string> out;
    if (part == BindingPart::Button) {
        if (auto it = b.buttons.find(name); it != b.buttons.end())
            for (const Control& c : it->second) out.push_back(controlName(c));
        return out;
    }
    auto it = b.axes.find(name);
    if (it == b.axes.end()) return out;
    const AxisBinding& a = it->second;
    if (part == BindingPart::Analog)
        for (const AnalogBinding& s : a.analog) out.push_back(controlName(s.source));
    else
        for (const Control& c : part == BindingPart::Positive ? a.positive : a.negative) out.push_back(controlName(c));
    return out;
}

// The stored changes as a JSON object. A damaged value counts as none (InputSystem has already
// said what was wrong with it), so a new change does not carry the damage on.
Json storedChanges(const InputBindings& shipped) {
    const std::string text = Settings::getString(bindingsSettingKey);
    InputBindings check;
    std::string why;
    // The text is applied to a throwaway InputBindings purely to test it; the result in check is
    // dropped, and the text is parsed again for its JSON.
    if (text.empty() || !applyStoredBindings(shipped, text, check, why)) return Json::object();
    return Json::parse(text);
}

} // namespace

std::vector<std::string> InputRemap::bound(std::string_view name, BindingPart part) {
    InputSystem* in = input();
    return in ? namesOf(in->bindings(), name, part) : std::vector<std::string>{};
}

std::vector<std::string> InputRemap::shipped(std::string_view name, BindingPart part) {
    InputSystem* in = input();
    return in ? namesOf(in->shippedBindings(), name, part) : std::vector<std::string>{};
}

// Stores only what differs from the shipped bindings. Binding button "Jump" to "Space" gives
// {"buttons": {"Jump": ["Space"]}}; an axis has one more level, {"axes": {"Turn": {"positive":
// ["D"]}}}. An empty list is stored too, unless the shipped list is also empty.
void InputRemap::change(std::string_view name, BindingPart part, const std::vector<std::string>& controls) {
    InputSystem* in = input();
    if (!in) return;
    Json all = storedChanges(in->shippedBindings());
    const std::string key(name);
    // The order of the controls counts: the shipped names in another order are kept as a change.
    const bool same = controls == shipped(name, part);
    if (part == BindingPart::Button) {
        // operator[] adds a null entry when "buttons" is absent, which the next line turns into an
        // object.
        Json& buttons = all["buttons"];
        if (!buttons.is_object()) buttons = Json::object();
        if (same)
            buttons.erase(key);
        else
            buttons[key] = controls;
        if (buttons.empty()) all.erase("buttons");
    } else {
        Json& axes = all["axes"];
        if (!axes.is_object()) axes = Json::object();
        Json& axis = axes[key];
        if (!axis.is_object()) axis = Json::object();
        if (same)
            axis.erase(partName(part));
        else
            axis[partName(part)] = controls;
        // Emptied levels go from the inside out, so undoing the last change leaves nothing and the
        // setting is deleted. The references axis and axes dangle once their entries are erased.
        if (axis.empty()) axes.erase(key);
        if (axes.empty()) all.erase("axes");
    }
    if (all.empty())
        Settings::deleteKey(bindingsSettingKey);
    else
        Settings::setString(bindingsSettingKey, all.dump());
}

void InputRemap::resetAll() { Settings::deleteKey(bindingsSettingKey); }

// Compares this poll with the one before and returns the first control that went down, trying
// keys, mouse buttons, pad buttons and then axes. Mouse motion and scrolling are not reported.
std::string InputRemap::pressedThisFrame() {
    InputSystem* in = input();
    if (!in) return {};
    const RawInput& now = in->state();
    const RawInput& before = in->previous();
    for (int k = 1; k < keyCodeCount; ++k)
        if (now.keys[k] && !before.keys[k]) return std::string(keyCodeName(static_cast<KeyCode>(k)));
    for (int b = 0; b < mouseButtonCount; ++b)
        if (now.mouseButtons[b] && !before.mouseButtons[b]) return "Mouse" + std::to_string(b);
    for (int b = 0; b < padButtonCount; ++b)
        if (now.padButtons[b] && !before.padButtons[b]) return "Pad" + std::string(padButtonName(static_cast<PadButton>(b)));
    for (int a = 0; a < padAxisCount; ++a) {
        const float v = now.padAxes[a], was = before.padAxes[a];
        // Counts the crossing, not the holding: 0.3 to 0.6 is a press, 0.6 to 0.9 is not. The
        // direction is not part of the name returned.
        if (std::abs(v) >= 0.5f && std::abs(was) < 0.5f) return std::string(padAxisName(static_cast<PadAxis>(a)));
    }
    return {};
}

bool InputRemap::isControllerControl(std::string_view control) {
    auto c = Control::fromName(control);
    // A name that is no control gives false. The sh:: is needed because the member function hides
    // the free one of the same name.
    return c && sh::isControllerControl(*c);
}

} // namespace sh
