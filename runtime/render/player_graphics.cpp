/*
 * Turns the player's stored graphics choices into values the renderer and menus can use. Window
 * sizes travel as text such as "1280x720": parsing is strict, so a damaged stored value falls back
 * to the caller's mode instead of reaching the window. The shadow and particle switches reread
 * Settings only after its change count moves. The GameWindow queries ask the current RenderSystem
 * and come back empty or false when there is none, or when its backend offers no sizes.
 */
#include "runtime/render/player_graphics.h"

#include "platform/media/render.h"
#include "platform/settings.h"
#include "runtime/render/render_system.h"

#include <algorithm>
#include <charconv>

namespace sh {
namespace {

// The settings are a database: read each switch again only when something was written.
struct CachedSwitch {
    const char* key;
    // All ones stands for "not read yet", so the first get() goes to Settings instead of trusting
    // the default.
    std::uint64_t seen = ~std::uint64_t{0};
    bool on = true;
    bool get() {
        if (seen != Settings::changeCount()) {
            seen = Settings::changeCount();
            on = Settings::getInt(key, 1) != 0;
        }
        return on;
    }
};

CachedSwitch shadowSwitch{GraphicsSwitches::shadowsKey};
CachedSwitch particleSwitch{GraphicsSwitches::particlesKey};

constexpr Vector2 commonSizes[] = {{960, 540},   {1024, 576},  {1280, 720},  {1366, 768},
                                   {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160}};

} // namespace

bool GraphicsSwitches::shadows() { return shadowSwitch.get(); }
bool GraphicsSwitches::particles() { return particleSwitch.get(); }

std::optional<Vector2> parseWindowSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    auto [we, wr] = std::from_chars(text.data(), text.data() + x, w);
    auto [he, hr] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // Each number must end exactly at the 'x' or at the end of the text. "1280x720x2" fails
    // because the second number stops at the second 'x'.
    if (wr != std::errc() || hr != std::errc() || we != text.data() + x || he != text.data() + text.size())
        return std::nullopt;
    // This also turns away negative numbers, which from_chars accepts.
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return std::nullopt;
    return Vector2{static_cast<float>(w), static_cast<float>(h)};
}

std::string windowSizeText(Vector2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

WindowMode storedWindowMode(const WindowMode& otherwise) {
    WindowMode mode = otherwise;
    if (auto size = parseWindowSize(Settings::getString(GameWindow::resolutionKey))) mode.size = *size;
    if (Settings::hasKey(GameWindow::fullscreenKey))
        mode.fullscreen = Settings::getInt(GameWindow::fullscreenKey, mode.fullscreen ? 1 : 0) != 0;
    return mode;
}

std::vector<Vector2> commonWindowSizes(Vector2 largest) {
    std::vector<Vector2> sizes;
    for (Vector2 s : commonSizes)
        if (s.x <= largest.x && s.y <= largest.y) sizes.push_back(s);
    // A 1440x900 display gets 960x540 to 1366x768 from the table, then its own size, which no
    // table entry equals. Its area is the largest, so it sorts last.
    if (std::find(sizes.begin(), sizes.end(), largest) == sizes.end()) sizes.push_back(largest);
    std::sort(sizes.begin(), sizes.end(), [](Vector2 a, Vector2 b) { return a.x * a.y < b.x * b.y; });
    return sizes;
}

bool GameWindow::available() {
    RenderSystem* render = existingRenderSystem();
    return render && !render->backend().displaySizes().empty();
}

std::vector<std::string> GameWindow::sizes() {
    std::vector<std::string> out;
    if (RenderSystem* render = existingRenderSystem())
        for (Vector2 s : render->backend().displaySizes()) out.push_back(windowSizeText(s));
    return out;
}

std::string GameWindow::size() {
    RenderSystem* render = existingRenderSystem();
    return render && !render->backend().displaySizes().empty() ? windowSizeText(render->windowMode().size)
                                                               : std::string();
}

} // namespace sh
