#pragma once
// Service settings (addresses, keys, region lists) from assets/config.json or --config FILE.
// They live in data, never in code, and secrets among them are never written to the log.
#include <filesystem>
#include <string>
#include <string_view>

namespace sh {

struct Config {
    // Replaces the current settings with the file's JSON object. False, with `why` naming the
    // file and what is wrong, when it cannot be read; the current settings are then kept.
    static bool load(const std::filesystem::path& file, std::string& why);
    static bool loadText(std::string_view text, const std::string& name, std::string& why);

    // Keys are paths of names, "billing.sandboxUrl". A missing key, or one of another type,
    // gives the fallback.
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static double getNumber(std::string_view key, double fallback = 0);
    static bool getBool(std::string_view key, bool fallback = false);
    static bool has(std::string_view key);
};

} // namespace sh
