/*
 * Converts a RawInput to JSON and reads it, or a single finger event, back. Writing leaves out
 * whatever has its resting value, which keeps recorded lines short; reading starts from a default
 * RawInput and sets what the JSON names. The readers pass a dotted path down through each nested
 * object and array, so the StateFault thrown at the first bad value says exactly where it is.
 * Unknown fields are faults, so the field names used by the writer and the reader have to be
 * changed together.
 */
#include "runtime/input/input_state_json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace sh {
namespace {

using Json = nlohmann::json;

// Builds the path used in faults: "state.pad" and "axes" give "state.pad.axes". An empty key adds
// no leading dot.
std::string join(const std::string& key, std::string_view part) {
    return key.empty() ? std::string(part) : key + "." + std::string(part);
}

// Returns its argument, so the check can stand inside an expression.
const Json& object(const Json& j, const std::string& key) {
    if (!j.is_object()) throw StateFault{key, "expected an object"};
    return j;
}

float number(const Json& j, const std::string& key) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) throw StateFault{key, "expected a number"};
    return j.get<float>();
}

// The range is tested as long long before narrowing to int, so a number too large for int cannot
// wrap into the range. Both ends are allowed.
int integer(const Json& j, const std::string& key, int low, int high) {
    if (!j.is_number_integer() || j.get<long long>() < low || j.get<long long>() > high)
        throw StateFault{key, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high)};
    return j.get<int>();
}

std::string text(const Json& j, const std::string& key) {
    if (!j.is_string()) throw StateFault{key, "expected a name"};
    return j.get<std::string>();
}

// Calls f with the name, value and full path of each field, after checking that j is an object.
// Refusing unknown names is left to f.
template <class F>
void eachField(const Json& j, const std::string& key, F&& f) {
    // object() returns a reference to the caller's j, so what items() walks over outlives the
    // loop.
    for (const auto& [name, value] : object(j, key).items()) f(name, value, join(key, name));
}

// The list of known fields is plain text for the message; keep it in step with the branches that
// lead here.
[[noreturn]] void unknownField(const std::string& key, std::string_view known) {
    throw StateFault{key, "unknown field (" + std::string(known) + ")"};
}

// Either field may be missing and is then 0: {"width": 800} gives (800, 0).
Vector2 pair(const Json& j, const std::string& key, const char* a, const char* b) {
    Vector2 v{0, 0};
    eachField(j, key, [&](const std::string& name, const Json& value, const std::string& at) {
        if (name == a)
            v.x = number(value, at);
        else if (name == b)
            v.y = number(value, at);
        else
            unknownField(at, std::string(a) + ", " + b);
    });
    return v;
}

} // namespace

std::string_view phaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Canceled:
        return "canceled";
    }
    // Reached only by a value that matches none of the cases.
    return "began";
}

// Starts from an empty object, not a null value, so a state with nothing to report is written as
// {}. Each group is built on its own and attached only if something went into it.
Json stateToJson(const RawInput& s) {
    Json j = Json::object();
    Json keys = Json::array();
    // Slot 0 is skipped, as in InputRemap::pressedThisFrame(), so it is never written as a held
    // key.
    for (int k = 1; k < keyCodeCount; ++k)
        if (s.keys[k]) keys.push_back(keyCodeName(static_cast<KeyCode>(k)));
    if (!keys.empty()) j["keys"] = keys;

    Json mouse = Json::object();
    // The two halves go together: a position of (0, 5) is written with x 0 and y 5, and only (0,
    // 0) is left out. The same holds for the motion and the scroll.
    if (s.mousePosition != Vector2{0, 0}) mouse["x"] = s.mousePosition.x, mouse["y"] = s.mousePosition.y;
    if (s.mouseDelta != Vector2{0, 0}) mouse["dx"] = s.mouseDelta.x, mouse["dy"] = s.mouseDelta.y;
    if (s.scroll != Vector2{0, 0}) mouse["scrollX"] = s.scroll.x, mouse["scrollY"] = s.scroll.y;
    Json buttons = Json::array();
    // Mouse buttons are written as numbers, while keys and pad buttons go by name.
    for (int b = 0; b < mouseButtonCount; ++b)
        if (s.mouseButtons[b]) buttons.push_back(b);
    if (!buttons.empty()) mouse["buttons"] = buttons;
    if (!mouse.empty()) j["mouse"] = mouse;

    Json pad = Json::object();
    Json padButtons = Json::array();
    for (int b = 0; b < padButtonCount; ++b)
        if (s.padButtons[b]) padButtons.push_back(padButtonName(static_cast<PadButton>(b)));
    if (!padButtons.empty()) pad["buttons"] = padButtons;
    Json axes = Json::object();
    // Compared with exactly 0, so a stick resting at 0.01 is still written, with its value
    // unrounded here.
    for (int a = 0; a < padAxisCount; ++a)
        if (s.padAxes[a] != 0) axes[std::string(padAxisName(static_cast<PadAxis>(a)))] = s.padAxes[a];
    if (!axes.empty()) pad["axes"] = axes;
    if (!pad.empty()) j["pad"] = pad;

    if (!s.fingers.empty()) {
        Json touches = Json::array();
        for (const auto& f : s.fingers)
            touches.push_back(
                {{"finger", f.finger}, {"phase", phaseName(f.phase)}, {"x", f.position.x}, {"y", f.position.y}});
        j["touches"] = touches;
    }
    if (!s.taps.empty()) j["taps"] = s.taps;
    // Compared with a default RawInput, the same one stateFromJson() starts from, so a size left
    // out reads back unchanged.
    if (s.screenSize != RawInput{}.screenSize) j["screen"] = {{"width", s.screenSize.x}, {"height", s.screenSize.y}};
    if (s.quit) j["quit"] = true;
    if (!s.focused) j["focused"] = false;
    return j;
}

// Reads one event for both a script's "touch" and a state's "touches". Fields may come in any
// order, so the flags note which were seen and the checks on missing ones wait until the loop is
// done. hasPosition tells the caller whether x and y were given, which the event itself does not
// show.
FingerEvent fingerFromJson(const Json& j, const std::string& key, bool& hasPosition) {
    FingerEvent f;
    bool hasFinger = false, hasPhase = false, hasX = false, hasY = false;
    eachField(j, key, [&](const std::string& name, const Json& value, const std::string& at) {
        if (name == "finger")
            f.finger = integer(value, at, 0, 1000), hasFinger = true;
        else if (name == "x")
            f.position.x = number(value, at), hasX = true;
        else if (name == "y")
            f.position.y = number(value, at), hasY = true;
        else if (name == "phase") {
            std::string p = text(value, at);
            if (p == "began")
                f.phase = TouchPhase::Began;
            else if (p == "moved")
                f.phase = TouchPhase::Moved;
            else if (p == "ended")
                f.phase = TouchPhase::Ended;
            else if (p == "canceled")
                f.phase = TouchPhase::Canceled;
            else
                throw StateFault{at, "unknown phase \"" + p + "\" (began, moved, ended, canceled)"};
            // Not reached for an unknown phase, which has already thrown.
            hasPhase = true;
        } else {
            unknownField(at, "finger, phase, x, y");
        }
    });
    if (!hasFinger) throw StateFault{join(key, "finger"), "missing"};
    if (!hasPhase) throw StateFault{join(key, "phase"), "missing"};
    // Half a position is refused, naming the missing half: with key "touch" and only x given, the
    // fault is at "touch.y".
    if (hasX != hasY) throw StateFault{join(key, hasX ? "y" : "x"), "missing"};
    // From here x stands for both, as the check above made sure that they come together.
    hasPosition = hasX;
    // Where a finger lands or moves to is the whole point of the event.
    if (!hasPosition && (f.phase == TouchPhase::Began || f.phase == TouchPhase::Moved))
        throw StateFault{join(key, "x"), "missing"};
    return f;
}

// Gives a whole state, not a change to an earlier one: a key or button that is not listed is up in
// the result. The key is the path that faults start with, such as "state".
RawInput stateFromJson(const Json& j, const std::string& key) {
    RawInput s;
    eachField(j, key, [&](const std::string& name, const Json& value, const std::string& at) {
        if (name == "keys") {
            if (!value.is_array()) throw StateFault{at, "expected an array of key names"};
            for (std::size_t i = 0; i < value.size(); ++i) {
                // The position in the array, counted from 0, becomes part of the path, so a fault
                // in the third key is at "state.keys.2".
                std::string k = text(value[i], join(at, std::to_string(i)));
                auto code = keyCodeFromName(k);
                if (!code) throw StateFault{join(at, std::to_string(i)), "unknown key \"" + k + "\""};
                s.setKey(*code, true);
            }
        } else if (name == "mouse") {
            eachField(value, at, [&](const std::string& field, const Json& v, const std::string& where) {
                if (field == "x")
                    s.mousePosition.x = number(v, where);
                else if (field == "y")
                    s.mousePosition.y = number(v, where);
                else if (field == "dx")
                    s.mouseDelta.x = number(v, where);
                else if (field == "dy")
                    s.mouseDelta.y = number(v, where);
                else if (field == "scrollX")
                    s.scroll.x = number(v, where);
                else if (field == "scrollY")
                    s.scroll.y = number(v, where);
                else if (field == "buttons") {
                    if (!v.is_array()) throw StateFault{where, "expected an array of button numbers"};
                    // integer() keeps each number between 0 and mouseButtonCount - 1 before it is
                    // used as an index. A number given twice just sets the same flag again.
                    for (std::size_t i = 0; i < v.size(); ++i)
                        s.mouseButtons[integer(v[i], join(where, std::to_string(i)), 0, mouseButtonCount - 1)] = true;
                } else {
                    unknownField(where, "x, y, dx, dy, scrollX, scrollY, buttons");
                }
            });
        } else if (name == "pad") {
            eachField(value, at, [&](const std::string& field, const Json& v, const std::string& where) {
                if (field == "buttons") {
                    if (!v.is_array()) throw StateFault{where, "expected an array of button names"};
                    for (std::size_t i = 0; i < v.size(); ++i) {
                        std::string b = text(v[i], join(where, std::to_string(i)));
                        // The name must be known before it is turned into an index; an unknown one
                        // throws instead of reaching the array.
                        auto button = padButtonFromName(b);
                        if (!button) throw StateFault{join(where, std::to_string(i)), "unknown button \"" + b + "\""};
                        s.padButtons[static_cast<int>(*button)] = true;
                    }
                } else if (field == "axes") {
                    // Axes are an object, not an array, since each has a value: the field name
                    // selects the axis and so also ends the path of a fault.
                    eachField(v, where, [&](const std::string& axisName, const Json& a, const std::string& axisAt) {
                        auto axis = padAxisFromName(axisName);
                        if (!axis) throw StateFault{axisAt, "unknown axis \"" + axisName + "\""};
                        s.padAxes[static_cast<int>(*axis)] = number(a, axisAt);
                    });
                } else {
                    unknownField(where, "buttons, axes");
                }
            });
        } else if (name == "touches") {
            if (!value.is_array()) throw StateFault{at, "expected an array of finger events"};
            for (std::size_t i = 0; i < value.size(); ++i) {
                bool hasPosition = true;
                s.fingers.push_back(fingerFromJson(value[i], join(at, std::to_string(i)), hasPosition));
                // Stricter than fingerFromJson(), which lets an ended or canceled finger omit its
                // position. The flag is local and not kept in the state, so nothing later could
                // tell a missing position from a real one.
                if (!hasPosition) throw StateFault{join(at, std::to_string(i)) + ".x", "missing"};
            }
        } else if (name == "taps") {
            if (!value.is_array()) throw StateFault{at, "expected an array of object paths"};
            for (std::size_t i = 0; i < value.size(); ++i)
                s.taps.push_back(text(value[i], join(at, std::to_string(i))));
        } else if (name == "screen") {
            s.screenSize = pair(value, at, "width", "height");
        } else if (name == "quit") {
            if (!value.is_boolean()) throw StateFault{at, "expected true or false"};
            s.quit = value.get<bool>();
        } else if (name == "focused") {
            if (!value.is_boolean()) throw StateFault{at, "expected true or false"};
            s.focused = value.get<bool>();
        } else {
            // Refusing an unknown name makes a typing error such as "key" for "keys" stop the load
            // instead of dropping input silently.
            unknownField(at, "keys, mouse, pad, touches, taps, screen, quit, focused");
        }
    });
    return s;
}

} // namespace sh
