/*
 * Turns the text of a timed input script into a list of entries. InputScript::parse splits the
 * text into lines, entry() settles when a line is due and which single action it holds, and
 * action() reads that action's values. The helpers report a bad value by throwing a StateFault
 * with the field at fault; parse catches it and adds the file name and line number. The caller's
 * script is replaced only after every line has been accepted. The tap handler kept here is shared
 * by the whole process and independent of parsing.
 */
#include "runtime/input/input_script.h"

#include "runtime/core/text_file.h"
#include "runtime/input/input_state_json.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

namespace sh {
namespace {

using Json = nlohmann::json;
using Kind = ScriptAction::Kind;

struct ActionName {
    std::string_view name;
    Kind kind;
};
// entry() recognises an action by looking its field name up here, so a new kind needs a row in
// this table, a case in action() and, if it takes further fields, one in isParameter().
constexpr std::array<ActionName, 12> actionNames = {{
    {"state", Kind::State},
    {"key", Kind::Key},
    {"mouseButton", Kind::MouseButton},
    {"padButton", Kind::PadButton},
    {"axis", Kind::Axis},
    {"mouseMove", Kind::MouseMove},
    {"mouseTo", Kind::MouseTo},
    {"scroll", Kind::Scroll},
    {"touch", Kind::Touch},
    {"tap", Kind::Tap},
    {"quit", Kind::Quit},
    {"focus", Kind::Focus},
}};

// Fields that go with an action, besides its own.
bool isParameter(Kind kind, std::string_view field) {
    switch (kind) {
    case Kind::Key:
    case Kind::MouseButton:
    case Kind::PadButton:
        return field == "down";
    case Kind::Axis:
        return field == "value";
    default:
        return false;
    }
}

// There is no default: a key or button line must say whether it presses or releases.
bool down(const Json& line) {
    auto it = line.find("down");
    if (it == line.end()) throw StateFault{"down", "missing: give true or false"};
    if (!it->is_boolean()) throw StateFault{"down", "expected true or false"};
    return it->get<bool>();
}

float number(const Json& j, const std::string& key) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) throw StateFault{key, "expected a number"};
    return j.get<float>();
}

std::string name(const Json& j, const std::string& key) {
    if (!j.is_string()) throw StateFault{key, "expected a name"};
    return j.get<std::string>();
}

// Reads an object whose two fields are called a and b. Either may be left out and stays 0, so
// {"dx": 5} gives (5, 0), but any other field is refused so that a misspelt name does not pass as
// 0.
Vector2 vector(const Json& j, const std::string& key, const char* a, const char* b) {
    if (!j.is_object()) throw StateFault{key, std::string("expected {\"") + a + "\", \"" + b + "\"}"};
    Vector2 v{0, 0};
    for (const auto& [field, value] : j.items()) {
        if (field == a)
            v.x = number(value, key + "." + field);
        else if (field == b)
            v.y = number(value, key + "." + field);
        else
            throw StateFault{key + "." + field, std::string("unknown field (") + a + ", " + b + ")"};
    }
    return v;
}

// Fills only the members that belong to the kind; the rest keep their defaults. The value is what
// stands beside the action's name, while line is the whole object, needed for "down" and "value",
// which sit next to the action and not inside it.
ScriptAction action(Kind kind, const std::string& key, const Json& value, const Json& line) {
    ScriptAction a;
    a.kind = kind;
    switch (kind) {
    case Kind::State:
        a.state = stateFromJson(value, key);
        break;
    case Kind::Key: {
        std::string k = name(value, key);
        auto code = keyCodeFromName(k);
        if (!code) throw StateFault{key, "unknown key \"" + k + "\""};
        a.key = *code;
        a.down = down(line);
        break;
    }
    case Kind::MouseButton:
        // The type is tested first because get() on a string would throw the JSON library's own
        // exception, which parse() does not catch. The range is tested as long long, before
        // narrowing: 4294967296 cut down to a 32-bit int would pass as button 0.
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() >= mouseButtonCount)
            throw StateFault{key, "expected a button number from 0 to " + std::to_string(mouseButtonCount - 1)};
        a.index = value.get<int>();
        a.down = down(line);
        break;
    case Kind::PadButton: {
        std::string b = name(value, key);
        auto button = padButtonFromName(b);
        if (!button) throw StateFault{key, "unknown button \"" + b + "\""};
        a.index = static_cast<int>(*button);
        a.down = down(line);
        break;
    }
    case Kind::Axis: {
        std::string n = name(value, key);
        auto axis = padAxisFromName(n);
        if (!axis) throw StateFault{key, "unknown axis \"" + n + "\""};
        a.index = static_cast<int>(*axis);
        auto v = line.find("value");
        if (v == line.end()) throw StateFault{"value", "missing: give a number from -1 to 1"};
        a.value = number(*v, "value");
        if (a.value < -1 || a.value > 1) throw StateFault{"value", "expected a number from -1 to 1"};
        break;
    }
    case Kind::MouseMove:
        a.vector = vector(value, key, "dx", "dy");
        break;
    case Kind::MouseTo:
        a.vector = vector(value, key, "x", "y");
        break;
    case Kind::Scroll:
        a.vector = vector(value, key, "x", "y");
        break;
    case Kind::Touch:
        // Also sets fingerHasPosition, since a finger that ends may come without x and y.
        a.finger = fingerFromJson(value, key, a.fingerHasPosition);
        break;
    case Kind::Tap:
        a.path = name(value, key);
        if (a.path.empty()) throw StateFault{key, "expected an object path"};
        break;
    case Kind::Quit:
        // Compares type as well as value, so 1 or "true" is refused.
        if (value != true) throw StateFault{key, "expected true"};
        break;
    case Kind::Focus:
        if (!value.is_boolean()) throw StateFault{key, "expected true or false"};
        a.down = value.get<bool>();
        break;
    }
    return a;
}

// Checks in a fixed order: the time, then the action, then stray fields, then the action's own
// values. The first fault found is the one reported.
ScriptEntry entry(const Json& line) {
    if (!line.is_object()) throw StateFault{"", "expected a JSON object"};
    ScriptEntry e;
    auto at = line.find("at");
    auto frame = line.find("frame");
    if (at == line.end() && frame == line.end())
        throw StateFault{"", "missing time: give \"at\" (seconds) or \"frame\""};
    if (at != line.end() && frame != line.end()) throw StateFault{"", "give \"at\" or \"frame\", not both"};
    if (at != line.end()) {
        if (!at->is_number() || !std::isfinite(at->get<double>()) || at->get<double>() < 0)
            throw StateFault{"at", "expected seconds >= 0"};
        e.at = at->get<double>();
    } else {
        if (!frame->is_number_integer() || frame->get<long long>() < 1)
            throw StateFault{"frame", "expected a frame number >= 1"};
        e.frame = frame->get<long>();
    }

    // Every field but the time is looked up in the table, and a second hit is a fault, so a line
    // carries exactly one action.
    const ActionName* found = nullptr;
    for (const auto& [field, value] : line.items()) {
        if (field == "at" || field == "frame") continue;
        for (const auto& a : actionNames) {
            if (a.name != field) continue;
            if (found)
                throw StateFault{"", "two actions in one line (\"" + std::string(found->name) + "\" and \"" + field +
                                         "\")"};
            found = &a;
        }
    }
    // Tells a misspelt action from an absent one: {"at": 1, "jmp": true} reports unknown action
    // "jmp", while {"at": 1} reports no action.
    if (!found) {
        for (const auto& [field, value] : line.items())
            if (field != "at" && field != "frame") throw StateFault{"", "unknown action \"" + field + "\""};
        throw StateFault{"", "no action"};
    }
    // This has to wait until the action is known, as the fields allowed depend on it: "down" goes
    // with "key" but is a fault beside "tap".
    for (const auto& [field, value] : line.items())
        if (field != "at" && field != "frame" && field != found->name && !isParameter(found->kind, field))
            throw StateFault{field, "does not go with \"" + std::string(found->name) + "\""};
    // operator[] on a const object requires the key to exist; it does, because found was matched
    // against a field of this line.
    e.action = action(found->kind, std::string(found->name), line[std::string(found->name)], line);
    return e;
}

// A function-local static is built on first use, so a handler can be registered even during static
// initialisation.
TapHandler& installedTapHandler() {
    static TapHandler handler;
    return handler;
}

} // namespace

bool InputScript::parse(std::string_view text, const std::string& fileName, InputScript& out, std::string& why) {
    InputScript script;
    script.fileName = fileName;
    std::size_t start = 0;
    // Text ending in a newline yields one last empty line, which is skipped. When no newline is
    // left, end is the text's size, start moves one past it and the loop stops.
    for (int lineNumber = 1; start <= text.size(); ++lineNumber) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counting \r as blank lets empty lines of files with Windows line endings be skipped, and
        // a # may be indented.
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::string where = fileName + ":" + std::to_string(lineNumber) + ": ";
        // With exceptions turned off, malformed JSON comes back as a discarded value.
        Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded()) {
            why = where + "invalid JSON";
            return false;
        }
        try {
            script.entries.push_back(entry(j));
            script.entries.back().line = lineNumber;
        } catch (const StateFault& f) {
            // Gives, for example, run.jsonl:3: "down": expected true or false. Faults of the line
            // as a whole have an empty key, and the quoted part is left out.
            why = where + (f.key.empty() ? "" : "\"" + f.key + "\": ") + f.what;
            return false;
        }
    }
    out = std::move(script);
    return true;
}

bool InputScript::load(const std::filesystem::path& file, InputScript& out, std::string& why) {
    std::string text;
    if (!readTextFile(file, text, why)) {
        // The reader's message gets the file name here; those from parse() already carry it.
        why = file.string() + ": " + why;
        return false;
    }
    return parse(text, file.string(), out, why);
}

void InputScript::setTapHandler(TapHandler handler) { installedTapHandler() = std::move(handler); }
// The handler is empty until one is set, and calling an empty std::function throws, so test it
// first.
const TapHandler& InputScript::tapHandler() { return installedTapHandler(); }

} // namespace sh
