#pragma once
// Where a UI element sits inside its parent's rectangle. The values are authored the usual way
// for UI layout, y upwards: anchors (0,0) are the parent's bottom-left corner and (1,1) its
// top-right; anchoredPosition is the pivot's offset from the anchors' reference point and
// sizeDelta is added to the anchors' span, both in canvas units (pixels of the canvas's
// reference resolution). rect() gives the result in screen pixels, y downwards.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/math.h"
#include "platform/ui/rect.h"

namespace sh {

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Screen rectangle, worked out from the parent's each call: a canvas root covers the whole
    // screen, an object with no rectangle above it is placed in the screen at scale 1.
    Rect rect() const;
    // Screen pixels per canvas unit for this element (its root canvas's scale factor).
    float scaleFactor() const;

    // The rectangle for a given parent rectangle and scale: the layout rule itself.
    static Rect place(const Rect& parent, float scale, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 anchoredPosition, Vector2 sizeDelta);

    static void reflect(Reflection<RectTransform>& r);
};

} // namespace sh
