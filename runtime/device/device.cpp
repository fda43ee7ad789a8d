#include "platform/device.h"

#include "platform/engine/log.h"
#include "runtime/device/device_state.h"
#include "runtime/scene/world.h"

#include <SDL.h>

namespace sh {

namespace {

// The desktop's clipboard and screen saver exist only once the video subsystem is up (the
// renderer brings it up with the window).
bool hasDisplay() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

DeviceState* state(const char* what) {
    World* w = requireWorld(what);
    return w ? &w->module<DeviceState>() : nullptr;
}

} // namespace

void Clipboard::setText(const std::string& text) {
    if (hasDisplay()) {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            Log::error(std::string("Clipboard: cannot set the text: ") + SDL_GetError());
        return;
    }
    if (DeviceState* s = state("Clipboard::setText")) s->clipboard = text;
}

std::string Clipboard::getText() {
    if (hasDisplay()) {
        char* raw = SDL_GetClipboardText();
        std::string text = raw ? raw : "";
        SDL_free(raw);
        return text;
    }
    DeviceState* s = state("Clipboard::getText");
    return s ? s->clipboard : std::string();
}

bool TouchScreen::present() {
    World* w = World::current();
    if (DeviceState* s = w ? &w->module<DeviceState>() : nullptr; s && s->touchScreen) return *s->touchScreen;
    // SDL lists touch devices once its video subsystem is up, which the window brings.
    return hasDisplay() && SDL_GetNumTouchDevices() > 0;
}

void declareTouchScreen(bool present) {
    if (DeviceState* s = state("declareTouchScreen")) s->touchScreen = present;
}

void Screen::setSleepTimeout(int seconds) {
    if (DeviceState* s = state("Screen::setSleepTimeout")) s->sleepTimeout = seconds;
    if (!hasDisplay()) return;
    if (seconds == neverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

int Screen::sleepTimeout() {
    DeviceState* s = state("Screen::sleepTimeout");
    return s ? s->sleepTimeout : systemSetting;
}

} // namespace sh
