/*
 * Opens an address with the system's own handler after checking its scheme and that SDL's video is
 * running.
 */
#include "runtime/services/url_opener.h"

#include "platform/engine/log.h"
#include "platform/web.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace sh {

namespace {

bool hasOpenableScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    // Lowered before comparing, so HTTPS: matches https. An address without a colon has no scheme
    // and is refused.
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 3> openable{"http", "https", "mailto"};
    return std::find(openable.begin(), openable.end(), scheme) != openable.end();
}

} // namespace

bool openUrlWithDevice(const std::string& url) {
    const std::string shown = addressForLog(url);
    if (!hasOpenableScheme(url)) {
        Log::error("cannot open " + shown + ": only http, https and mailto addresses are opened");
        return false;
    }
    // Without video there is no desktop session in use, so this is logged as information, not as
    // an error.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::info("no display to open " + shown + " on");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error("cannot open " + shown + ": " + SDL_GetError());
        return false;
    }
    // SDL returns 0 when it has passed the request on, which does not prove that a page loaded.
    Log::info("opened " + shown);
    return true;
}

} // namespace sh
