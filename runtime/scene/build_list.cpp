/*
 * Reads the scene names in file order, all or nothing: one bad entry logs its index and the
 * fallback replaces the whole list.
 */
#include "runtime/scene/build_list.h"

#include "platform/engine/log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace sh {

std::vector<std::string> readBuildList(const std::filesystem::path& file) {
    static const std::vector<std::string> fallback{"Consent", "Main", "Gameplay"};
    std::ifstream in(file);
    if (!in) {
        Log::error(file.string() + ": cannot read the scene build list; using Consent, Main, Gameplay");
        return fallback;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value and shares the error
    // path of a wrong shape.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::error(file.string() + ": /scenes: expected an array of scene names; using Consent, Main, Gameplay");
        return fallback;
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < doc["scenes"].size(); ++i) {
        const auto& entry = doc["scenes"][i];
        if (!entry.is_string() || entry.get<std::string>().empty()) {
            Log::error(file.string() + ": /scenes/" + std::to_string(i) +
                       ": expected a scene name; using Consent, Main, Gameplay");
            return fallback;
        }
        names.push_back(entry.get<std::string>());
    }
    // An empty array passes the checks and gives an empty list, not the fallback.
    return names;
}

} // namespace sh
