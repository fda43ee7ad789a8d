#pragma once
// Data files (scenes, templates, service settings) are JSON written by hand, so a fault is
// reported as a person looks for it: "invalid JSON: line 3, column 7: ...", a key that appears
// twice, or nesting past a depth that could exhaust the stack of whatever walks the tree.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace sh {

// False with `why` ("invalid JSON: line 3, column 7: ...", "/objects/0: key \"name\" appears
// twice", "invalid JSON: nested deeper than 256 levels") when the text is not one JSON value.
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& why, int maxDepth);

// One JSON pointer token: "~" and "/" inside a key are written "~0" and "~1".
inline std::string pointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// What a value turned out to be, for "expected a string, found an array".
inline const char* jsonValueKind(const nlohmann::json& v) {
    if (v.is_string()) return "a string";
    if (v.is_number()) return "a number";
    if (v.is_boolean()) return "true or false";
    if (v.is_object()) return "an object";
    if (v.is_array()) return "an array";
    return "null";
}

} // namespace sh
