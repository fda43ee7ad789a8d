/*
 * Lays the player's changes, read as JSON, over a copy of the given bindings, and classifies and
 * names single controls for display. applyStoredBindings parses the text and hands each top-level
 * section to a helper that edits the copy, and both helpers turn name lists into controls the same
 * way. A wrong shape or unknown name is thrown as a Fault from any depth and comes out of
 * applyStoredBindings as false with a message.
 */
#include "runtime/input/stored_bindings.h"

#include <nlohmann/json.hpp>

namespace sh {
namespace {

using Json = nlohmann::json;

// Not derived from std::exception, so only a handler that names this type catches it;
// applyStoredBindings has one around the helper calls.
struct Fault {
    std::string path;
    std::string what;
};

// All or nothing: the first bad entry throws, and its index ends the path, so a bad second entry
// for Jump is reported at "/buttons/Jump/1". An empty array is valid and gives an empty list.
std::vector<Control> controls(const Json& j, const std::string& path) {
    if (!j.is_array()) throw Fault{path, "expected an array of control names"};
    std::vector<Control> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        if (!j[i].is_string()) throw Fault{at, "expected a control name"};
        auto c = Control::fromName(j[i].get<std::string>());
        if (!c) throw Fault{at, "unknown control \"" + j[i].get<std::string>() + "\""};
        out.push_back(*c);
    }
    return out;
}

void overButtons(const Json& j, InputBindings& b) {
    if (!j.is_object()) throw Fault{"/buttons", "expected an object of names"};
    for (const auto& [name, list] : j.items()) {
        // Looked up with find rather than operator[], so a stored name can never add a button that
        // the base lacks.
        auto it = b.buttons.find(name);
        if (it == b.buttons.end()) throw Fault{"/buttons/" + name, "no such button in the shipped bindings"};
        // The whole list is replaced, not merged, so an empty array leaves the button with no
        // controls.
        it->second = controls(list, "/buttons/" + name);
    }
}

void overAxes(const Json& j, InputBindings& b) {
    if (!j.is_object()) throw Fault{"/axes", "expected an object of names"};
    for (const auto& [name, parts] : j.items()) {
        const std::string at = "/axes/" + name;
        auto it = b.axes.find(name);
        if (it == b.axes.end()) throw Fault{at, "no such axis in the shipped bindings"};
        if (!parts.is_object()) throw Fault{at, "expected an object"};
        for (const auto& [part, list] : parts.items()) {
            if (part == "positive")
                it->second.positive = controls(list, at + "/positive");
            else if (part == "negative")
                it->second.negative = controls(list, at + "/negative");
            else if (part == "analog") {
                // The stored form holds only names, so each source gets scale 1, whatever scale
                // the replaced one had. Clearing before the names are checked does no harm,
                // because this is the working copy.
                it->second.analog.clear();
                for (const Control& c : controls(list, at + "/analog")) it->second.analog.push_back({c, 1});
            } else
                throw Fault{at + "/" + part, "unknown field (positive, negative, analog)"};
        }
    }
}

} // namespace

bool applyStoredBindings(const InputBindings& base, std::string_view text, InputBindings& out, std::string& why) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error&) {
        why = "not JSON";
        return false;
    }
    try {
        if (!doc.is_object()) throw Fault{"/", "expected a JSON object"};
        InputBindings b = base;
        for (const auto& [key, value] : doc.items()) {
            if (key == "buttons")
                overButtons(value, b);
            else if (key == "axes")
                overAxes(value, b);
            else
                throw Fault{"/" + key, "unknown field (buttons, axes)"};
        }
        // Reached only once every section has been applied, which is what keeps `out` untouched on
        // a fault. As `b` is a separate copy, `out` may even be the same object as `base`.
        out = std::move(b);
        return true;
    } catch (const Fault& f) {
        why = f.path + ": " + f.what;
        return false;
    }
}

bool isControllerControl(const Control& c) {
    return c.kind == Control::Kind::PadButton || c.kind == Control::Kind::PadAxis;
}

// Only pad buttons get the "Pad" prefix here; pad axis and key names are used as their lookups
// give them. Mouse buttons show their index as stored, so index 0 reads "Mouse0".
std::string controlName(const Control& c) {
    switch (c.kind) {
    case Control::Kind::Key: return std::string(keyCodeName(static_cast<KeyCode>(c.index)));
    case Control::Kind::MouseButton: return "Mouse" + std::to_string(c.index);
    case Control::Kind::PadButton: return "Pad" + std::string(padButtonName(static_cast<PadButton>(c.index)));
    case Control::Kind::PadAxis: return std::string(padAxisName(static_cast<PadAxis>(c.index)));
    case Control::Kind::MouseX: return "MouseX";
    case Control::Kind::MouseY: return "MouseY";
    case Control::Kind::ScrollX: return "ScrollX";
    case Control::Kind::ScrollY: return "ScrollY";
    }
    // Reached only if `kind` holds none of the values listed above.
    return {};
}

} // namespace sh
