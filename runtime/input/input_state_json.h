#pragma once
// The device state as one JSON object, the "state" of a recorded line. Parts at rest are left
// out, and a part left out reads as at rest, so a replay sets exactly what was recorded.
#include "runtime/input/raw_input.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace sh {

nlohmann::json stateToJson(const RawInput& state);

// A field that is not what it should be: `key` is its dotted path ("touches.0.phase").
struct StateFault {
    std::string key;
    std::string what;
};
// Throws StateFault on a bad field.
RawInput stateFromJson(const nlohmann::json& j, const std::string& key);
FingerEvent fingerFromJson(const nlohmann::json& j, const std::string& key, bool& hasPosition);

std::string_view phaseName(TouchPhase phase);

} // namespace sh
