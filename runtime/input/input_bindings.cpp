/*
 * Turns bindings text into InputBindings, and control names into Controls that read their value
 * from a RawInput. After the JSON library has parsed the text, a chain of small readers follows
 * the document's shape, from the root through axes and analog sources down to single controls.
 * Each reader receives the JSON pointer of its value, so the first fault stops the parse and names
 * the exact place. Unknown fields are faults too, which catches misspelt settings.
 */
#include "runtime/input/input_bindings.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace sh {
namespace {

using Json = nlohmann::json;

// A fault at a JSON path; thrown inside the parser only and turned into `why`.
struct Fault {
    // A JSON pointer; empty for the document itself, which parse prints as "/".
    std::string path;
    std::string what;
};

// Escapes the key so that a slash inside it cannot pass for a level: "Move/X" under "/axes" gives
// "/axes/Move~1X".
std::string child(const std::string& path, std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return path + "/" + escaped;
}
// Array elements count from 0: the second control of "/buttons/Jump" is "/buttons/Jump/1".
std::string child(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

Control control(const Json& j, const std::string& path) {
    if (!j.is_string()) throw Fault{path, "expected a control name"};
    auto c = Control::fromName(j.get<std::string>());
    if (!c) throw Fault{path, "unknown control \"" + j.get<std::string>() + "\""};
    return *c;
}

std::vector<Control> controls(const Json& j, const std::string& path) {
    if (!j.is_array()) throw Fault{path, "expected an array of control names"};
    std::vector<Control> out;
    for (std::size_t i = 0; i < j.size(); ++i) out.push_back(control(j[i], child(path, i)));
    return out;
}

float number(const Json& j, const std::string& path) {
    // The type is tested before get, so true or "3" is reported as a fault instead of being
    // converted.
    if (!j.is_number() || !std::isfinite(j.get<double>())) throw Fault{path, "expected a number"};
    return j.get<float>();
}

// For settings where a negative makes no sense; zero is allowed.
float rate(const Json& j, const std::string& path) {
    float v = number(j, path);
    if (v < 0) throw Fault{path, "expected a number >= 0"};
    return v;
}

// Accepts a plain name or an object. "LeftStickX" alone keeps the default scale of AnalogBinding,
// while {"source": "MouseY", "scale": -0.1} sets both.
AnalogBinding analog(const Json& j, const std::string& path) {
    AnalogBinding a;
    if (j.is_string()) {
        a.source = control(j, path);
    } else if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key == "source")
                a.source = control(value, child(path, key));
            else if (key == "scale")
                a.scale = number(value, child(path, key));
            else
                throw Fault{child(path, key), "unknown field (source, scale)"};
        }
        // Checked after the loop because fields may come in any order; without it, an object
        // holding only a scale would silently keep the default source.
        if (!j.contains("source")) throw Fault{path, "missing \"source\""};
    } else {
        throw Fault{path, "expected a control name or {\"source\", \"scale\"}"};
    }
    return a;
}

// Fields left out keep AxisBinding's defaults, so {} is a valid axis with nothing bound.
AxisBinding axis(const Json& j, const std::string& path) {
    if (!j.is_object()) throw Fault{path, "expected an object"};
    AxisBinding a;
    for (const auto& [key, value] : j.items()) {
        std::string at = child(path, key);
        if (key == "positive")
            a.positive = controls(value, at);
        else if (key == "negative")
            a.negative = controls(value, at);
        else if (key == "analog") {
            if (!value.is_array()) throw Fault{at, "expected an array of analog sources"};
            // Both indexes and keys go into the path, so a bad scale is reported at, for example,
            // "/axes/Mouse X/analog/0/scale".
            for (std::size_t i = 0; i < value.size(); ++i) a.analog.push_back(analog(value[i], child(at, i)));
        } else if (key == "gravity")
            a.gravity = rate(value, at);
        else if (key == "sensitivity")
            a.sensitivity = rate(value, at);
        else if (key == "dead")
            a.dead = rate(value, at);
        else if (key == "snap") {
            if (!value.is_boolean()) throw Fault{at, "expected true or false"};
            a.snap = value.get<bool>();
        } else {
            throw Fault{at, "unknown field (positive, negative, analog, gravity, sensitivity, dead, snap)"};
        }
    }
    return a;
}

// Both sections are optional; an empty object gives bindings with no axes or buttons added.
InputBindings bindings(const Json& doc) {
    if (!doc.is_object()) throw Fault{"", "expected a JSON object"};
    InputBindings b;
    for (const auto& [key, value] : doc.items()) {
        std::string at = child("", key);
        if (key == "axes" || key == "buttons") {
            if (!value.is_object()) throw Fault{at, "expected an object of names"};
            for (const auto& [name, entry] : value.items()) {
                if (key == "axes")
                    b.axes[name] = axis(entry, child(at, name));
                else
                    b.buttons[name] = controls(entry, child(at, name));
            }
        } else if (key == "mouseAsFinger") {
            if (!value.is_boolean()) throw Fault{at, "expected true or false"};
            b.mouseAsFinger = value.get<bool>();
        } else {
            throw Fault{at, "unknown field (axes, buttons, mouseAsFinger)"};
        }
    }
    return b;
}

} // namespace

// Tries the fixed mouse names, then mouse buttons, controller buttons, controller axes and finally
// keys. The first match wins, and the index kept is the enum value or mouse button number.
std::optional<Control> Control::fromName(std::string_view name) {
    using K = Kind;
    if (name == "MouseX") return Control{K::MouseX, 0};
    if (name == "MouseY") return Control{K::MouseY, 0};
    if (name == "ScrollX") return Control{K::ScrollX, 0};
    if (name == "ScrollY") return Control{K::ScrollY, 0};
    // The length check allows exactly one digit: "Mouse1" gives index 1, while "Mouse10" falls
    // through and ends up unknown.
    if (name.size() == 6 && name.starts_with("Mouse") && name[5] >= '0' && name[5] < '0' + mouseButtonCount)
        return Control{K::MouseButton, name[5] - '0'};
    // "PadA" becomes "A" and gives button 0, while a bare "A" gets as far as the keys. A "Pad"
    // name with no such button goes on to the later lookups.
    if (name.starts_with("Pad"))
        if (auto b = padButtonFromName(name.substr(3))) return Control{K::PadButton, static_cast<int>(*b)};
    if (auto a = padAxisFromName(name)) return Control{K::PadAxis, static_cast<int>(*a)};
    if (auto k = keyCodeFromName(name)) return Control{K::Key, static_cast<int>(*k)};
    return std::nullopt;
}

// Keys and buttons give 0 or 1. Mouse movement and scroll are passed on as they are, so they are
// not limited to the range -1 to 1. `index` matters only for keys, buttons and controller axes.
float Control::value(const RawInput& raw) const {
    switch (kind) {
    case Kind::Key:
        return raw.keys[index] ? 1.0f : 0.0f;
    case Kind::MouseButton:
        return raw.mouseButtons[index] ? 1.0f : 0.0f;
    case Kind::PadButton:
        return raw.padButtons[index] ? 1.0f : 0.0f;
    case Kind::MouseX:
        return raw.mouseDelta.x;
    case Kind::MouseY:
        return raw.mouseDelta.y;
    case Kind::ScrollX:
        return raw.scroll.x;
    case Kind::ScrollY:
        return raw.scroll.y;
    case Kind::PadAxis:
        return raw.padAxes[index];
    }
    return 0;
}

// `out` is assigned only once the whole document has been accepted, so on failure the caller keeps
// the bindings it had. `why` is written only on failure.
bool InputBindings::parse(std::string_view text, const std::string& fileName, InputBindings& out, std::string& why) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // Line and column help more than a byte offset in a hand-edited file.
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n')
                ++line, column = 1;
            else
                ++column;
        }
        why = fileName + ": invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
        return false;
    }
    try {
        out = bindings(doc);
        return true;
    } catch (const Fault& f) {
        why = fileName + ": " + (f.path.empty() ? "/" : f.path) + ": " + f.what;
        return false;
    }
}

} // namespace sh
