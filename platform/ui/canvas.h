#pragma once
// The root of a screen-space UI. Everything below it is laid out in canvas units and drawn
// over the 3D view; canvases draw in sortingOrder (higher on top), then in the order they went
// live. With scaleWithScreenSize the canvas behaves as if the screen were referenceResolution,
// matching its width (matchWidthOrHeight 0), its height (1) or a blend in between.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/math.h"
#include "platform/ui/rect.h"

namespace sh {

class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
    bool scaleWithScreenSize = true;
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0; // 0..1
    float scaleFactor = 1;        // used when not scaling with the screen

    // Screen pixels per canvas unit for a screen of this size.
    float scaleFor(Vector2 screenSize) const;
    float currentScale() const;
    Rect screenRect() const; // the whole screen

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflection<Canvas>& r);
};

} // namespace sh
