/*
 * Holds one JSON object for the process and answers lookups by dotted key path. loadText() parses
 * into a separate document and moves it in only once it has proved to be an object, which is how a
 * failed load keeps the old settings. The getters go through typed(), which finds the value and
 * checks its kind, and they give the caller's fallback when it returns null.
 */
#include "runtime/core/config.h"

#include "platform/engine/log.h"
#include "platform/number_text.h"
#include "runtime/core/json_text.h"
#include "runtime/core/text_file.h"

#include <nlohmann/json.hpp>

#include <set>

namespace sh {
namespace {

// Deeper than any settings file needs; the walk below is by key path, so this only bounds parsing.
constexpr int maxDepth = 64;

// Starts as an empty object, so a lookup before the first load simply finds nothing.
nlohmann::json& current() {
    static nlohmann::json settings = nlohmann::json::object();
    return settings;
}

// Keys already reported as wrong since the last load, so a setting read every time an ad is
// made is not an error line every time.
std::set<std::string, std::less<>>& reported() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

std::string shortest(double v) {
    return shortestText(v);
}

void reportOnce(std::string_view key, const std::string& what) {
    // The set is keyed by name alone, so a second, different complaint about the same key stays
    // silent too.
    if (!reported().emplace(key).second) return;
    Log::error("config: " + std::string(key) + ": " + what);
}

// Takes one name per turn: "billing.sandboxUrl" finds "billing" in the root, then "sandboxUrl"
// inside it. An empty key gives the whole document. The pointer holds only until the next load.
const nlohmann::json* lookup(std::string_view key) {
    const nlohmann::json* at = &current();
    while (!key.empty()) {
        auto dot = key.find('.');
        std::string part(key.substr(0, dot));
        // A path that runs through a number, string or array counts as missing, without a report.
        if (!at->is_object()) return nullptr;
        auto it = at->find(part);
        if (it == at->end()) return nullptr;
        at = &*it;
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return at;
}

// The value at `key` when it is of the kind asked for; null when absent or (reported) not.
template <class Is>
const nlohmann::json* typed(std::string_view key, Is is, const char* expected) {
    const nlohmann::json* v = lookup(key);
    if (!v || is(*v)) return v;
    reportOnce(key, std::string("expected ") + expected + ", found " + jsonValueKind(*v));
    return nullptr;
}

} // namespace

bool Config::loadText(std::string_view text, const std::string& name, std::string& why) {
    nlohmann::json doc;
    std::string failure;
    if (!parseJsonText(text, doc, failure, maxDepth)) {
        why = name + ": " + failure;
        return false;
    }
    // A lone number or an array is valid JSON too, but has no names to look up.
    if (!doc.is_object()) {
        why = name + ": expected a JSON object of settings";
        return false;
    }
    current() = std::move(doc);
    reported().clear();
    return true;
}

bool Config::load(const std::filesystem::path& file, std::string& why) {
    std::string text;
    if (!readTextFile(file, text, why)) {
        // The right side is built first, so the reader's reason survives in the new text.
        why = file.string() + ": " + why;
        return false;
    }
    return loadText(text, file.string(), why);
}

std::string Config::getString(std::string_view key, std::string_view fallback) {
    const nlohmann::json* v = typed(key, [](const nlohmann::json& j) { return j.is_string(); }, "a string");
    return v ? v->get<std::string>() : std::string(fallback);
}

double Config::getNumber(std::string_view key, double fallback) {
    const nlohmann::json* v = typed(key, [](const nlohmann::json& j) { return j.is_number(); }, "a number");
    return v ? v->get<double>() : fallback;
}

double Config::getNumber(std::string_view key, double fallback, double min, double max) {
    const nlohmann::json* v = typed(key, [](const nlohmann::json& j) { return j.is_number(); }, "a number");
    if (!v) return fallback;
    const double value = v->get<double>();
    // Both bounds are allowed: with 0 to 3600, 3600 passes and 3601 is reported. The fallback is
    // not checked against them.
    if (value >= min && value <= max) return value;
    reportOnce(key, "expected a number from " + shortest(min) + " to " + shortest(max) + ", found " + shortest(value));
    return fallback;
}

bool Config::getBool(std::string_view key, bool fallback) {
    const nlohmann::json* v = typed(key, [](const nlohmann::json& j) { return j.is_boolean(); }, "true or false");
    return v ? v->get<bool>() : fallback;
}

// True for a value of any kind, even a JSON null, so a getter may still give its fallback for a
// key that exists.
bool Config::has(std::string_view key) { return lookup(key) != nullptr; }

} // namespace sh
