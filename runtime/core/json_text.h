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

} // namespace sh
