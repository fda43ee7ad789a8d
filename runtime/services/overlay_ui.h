#pragma once
// Small builders for the services' own screens (adverts, the sandbox store's dialog): a canvas
// above every scene that survives scene loads, panels, labels and buttons, made in code so the
// services need no data files of their own.
#include "platform/engine.h"
#include "platform/ui.h"

#include <functional>
#include <string>

namespace sh::overlay_ui {

// Above everything the game draws (its canvases use small sorting orders).
inline constexpr int serviceSortingOrder = 30000;

struct Place {
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 position{0, 0};
    Vector2 size{0, 0};
    Vector2 pivot{0.5f, 0.5f};
};
inline Place fill() { return {}; }
inline Place centred(Vector2 position, Vector2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }

// A root canvas kept across scene loads.
GameObject* canvas(const std::string& name);
// A coloured rectangle, with a generated sprite when the recipe builds ("gen:panel"). It takes
// pointers (so nothing below it is hit) when `blocking`.
GameObject* panel(GameObject* parent, const std::string& name, const Place& place, Color color,
                  const std::string& sprite = {}, bool blocking = true);
Text* label(GameObject* parent, const std::string& name, const Place& place, const std::string& text, int fontSize,
            Color color = {1, 1, 1, 1});
Button* button(GameObject* parent, const std::string& name, const Place& place, const std::string& text,
               std::function<void()> onClick, Color color = {0.86f, 0.36f, 0.16f, 1});

} // namespace sh::overlay_ui
