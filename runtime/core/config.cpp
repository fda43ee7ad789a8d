#include "runtime/core/config.h"

#include "runtime/core/text_file.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace sh {
namespace {

nlohmann::json& current() {
    static nlohmann::json settings = nlohmann::json::object();
    return settings;
}

const nlohmann::json* lookup(std::string_view key) {
    const nlohmann::json* at = &current();
    while (!key.empty()) {
        auto dot = key.find('.');
        std::string part(key.substr(0, dot));
        if (!at->is_object()) return nullptr;
        auto it = at->find(part);
        if (it == at->end()) return nullptr;
        at = &*it;
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return at;
}

} // namespace

bool Config::loadText(std::string_view text, const std::string& name, std::string& why) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = name + ": invalid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = name + ": expected a JSON object of settings";
        return false;
    }
    current() = std::move(doc);
    return true;
}

bool Config::load(const std::filesystem::path& file, std::string& why) {
    std::string text;
    if (!readTextFile(file, text, why)) {
        why = file.string() + ": " + why;
        return false;
    }
    return loadText(text, file.string(), why);
}

std::string Config::getString(std::string_view key, std::string_view fallback) {
    const nlohmann::json* v = lookup(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

double Config::getNumber(std::string_view key, double fallback) {
    const nlohmann::json* v = lookup(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Config::getBool(std::string_view key, bool fallback) {
    const nlohmann::json* v = lookup(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

bool Config::has(std::string_view key) { return lookup(key) != nullptr; }

} // namespace sh
