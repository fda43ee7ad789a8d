/*
 * Works out the scale from canvas units to screen pixels, fixed or fitted to a reference size, and
 * keeps the canvas registered with the UI while it is enabled.
 */
#include "platform/ui/canvas.h"

#include "runtime/scene/world.h"
#include "runtime/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace sh {

void Canvas::reflect(Reflection<Canvas>& r) {
    r.field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor);
}
SH_REFLECT(Canvas);

float Canvas::scaleFor(Vector2 screen) const {
    if (!scaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // A size of zero or less has no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blended in log space, so a screen twice as wide and half as tall matches at 1 halfway.
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For a 1000x500 reference on a 2000x500 screen, w is 1 and h is 0: a match of 0 gives 2, 1
    // gives 1, and 0.5 about 1.41.
    return std::exp2(w + (h - w) * m);
}

float Canvas::currentScale() const { return scaleFor(uiScreenSize()); }

Rect Canvas::screenRect() const {
    const Vector2 s = uiScreenSize();
    return {0, 0, s.x, s.y};
}

void Canvas::onEnable() {
    if (UiSystem* ui = uiSystem()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (World* w = World::current())
        if (UiSystem* ui = w->findModule<UiSystem>()) ui->removeCanvas(*this);
}

} // namespace sh
