/*
 * Forwards service text settings to Config, handing the caller's fallback along.
 */
#include "platform/service_settings.h"
#include "runtime/core/config.h"

namespace sh {

std::string ServiceSettings::text(std::string_view key, std::string_view fallback) {
    return Config::getString(key, fallback);
}

} // namespace sh
