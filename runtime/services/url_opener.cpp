#include "runtime/services/url_opener.h"

#include "platform/engine/log.h"

#include <SDL.h>

namespace sh {

bool openUrlWithDevice(const std::string& url) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::info("no display to open " + url + " on");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace sh
