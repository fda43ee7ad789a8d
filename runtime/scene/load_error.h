#pragma once
// The one way a scene or template load goes wrong: "<file>: <JSON pointer>: <what>". Loaders
// throw it from deep inside a walk and catch it once at the top, so the first fault wins and
// nothing after it runs.
#include "platform/number_text.h"
#include "runtime/core/json_text.h"

#include <nlohmann/json.hpp>

#include <cstdint>

#include <string>
#include <string_view>

namespace sh {

struct LoadError {
    std::string message;
};

// `pointer` empty means the document as a whole.
[[noreturn]] inline void failAt(std::string_view file, std::string_view pointer, std::string_view what) {
    std::string m(file);
    m += ": ";
    if (!pointer.empty()) {
        m += pointer;
        m += ": ";
    }
    m += what;
    throw LoadError{std::move(m)};
}

// "a string", "an array", ...: what a value turned out to be, for "expected X, found Y".
inline const char* jsonKindName(const nlohmann::json& v) {
    switch (v.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        return "a number";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "a non-JSON value";
    }
}

inline std::string expected(std::string_view what, const nlohmann::json& found) {
    return "expected " + std::string(what) + ", found " + jsonKindName(found);
}

// A number as written, near enough: integers exactly, others shortest round-trip.
inline std::string numberText(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    return shortestText(v.get<double>());
}

} // namespace sh
