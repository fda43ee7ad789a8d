#pragma once
// The player's own graphics settings as the renderer reads them: the window's size and mode
// ("Resolution", "Fullscreen") and the sizes worth offering for it.
#include "platform/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sh {

struct WindowMode {
    Vector2 size{1280, 720};
    bool fullscreen = false;
    bool operator==(const WindowMode&) const = default;
};

// "1280x720" and back; nothing for text that is not two whole sizes of at least 64 pixels.
std::optional<Vector2> parseWindowSize(std::string_view text);
std::string windowSizeText(Vector2 size);
// The stored mode, each part that is not stored (or not readable) taken from `otherwise`.
WindowMode storedWindowMode(const WindowMode& otherwise);
// The common sizes that fit within `largest` (the display's own), smallest first; the
// display's own size is always among them.
std::vector<Vector2> commonWindowSizes(Vector2 largest);

} // namespace sh
