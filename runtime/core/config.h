#pragma once
// Service settings (addresses, keys, region lists) from assets/config.json or --config FILE.
// They live in data, never in code, and secrets among them are never written to the log.
#include <filesystem>
#include <string>
#include <string_view>

namespace sh {

// The longest wait a service setting may ask for (a banner's time on screen, a dialog's delay);
// beyond it a figure is a typo, and it must still fit a float.
constexpr double maxServiceSeconds = 3600;

struct Config {
    // Replaces the current settings with the file's JSON object. False, with `why` naming the
    // file and what is wrong ("config.json: invalid JSON: line 3, column 7: ..."), when it cannot
    // be read; the current settings are then kept.
    static bool load(const std::filesystem::path& file, std::string& why);
    static bool loadText(std::string_view text, const std::string& name, std::string& why);

    // Keys are paths of names, "billing.sandboxUrl". A missing key gives the fallback; so does
    // a value of another kind, or a number outside [min, max], with one error line naming the
    // key ("config: billing.dialogSeconds: expected a number from 0 to 3600, found 1e+300"),
    // said once per key for each loaded file.
    static std::string getString(std::string_view key, std::string_view fallback = {});
    static double getNumber(std::string_view key, double fallback = 0);
    static double getNumber(std::string_view key, double fallback, double min, double max);
    static bool getBool(std::string_view key, bool fallback = false);
    static bool has(std::string_view key);
};

} // namespace sh
