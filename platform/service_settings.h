#pragma once
// The service settings game code may read: addresses of the store, the publisher's pages and
// the social pages (assets/config.json or --config FILE). They are data, never code.
#include <string>
#include <string_view>

namespace sh {

struct ServiceSettings {
    // The text at the dotted key ("links.storeDetailsPage"); `fallback` when it is missing.
    static std::string text(std::string_view key, std::string_view fallback = {});
};

} // namespace sh
