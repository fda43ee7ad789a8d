/*
 * Works out where a UI object lies on the screen, in pixels with y down. rect() takes the scale of
 * the outermost canvas, recurses up to the root canvas or the topmost object, and places each
 * rectangle inside its parent's on the way back. Nothing is kept between calls, so a changed
 * anchor shows in the next one.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "runtime/ui/ui_system.h"
#include "runtime/ui/ui_tree.h"

namespace sh {

namespace {

// Overwrites the match on the way up, so the outermost canvas wins over nested ones and one scale
// holds for the whole tree.
const Canvas* rootCanvasOf(const GameObject& o) {
    const Canvas* found = nullptr;
    for (const GameObject* p = &o; p; p = p->parent())
        if (const auto* c = p->getComponent<Canvas>()) found = c;
    return found;
}

// The same rule the draw walk applies: a canvas root is the screen, an object without a
// RectTransform has its parent's rectangle.
Rect rectOf(const GameObject& o, float scale, Vector2 screen) {
    if (isRootCanvas(o)) return {0, 0, screen.x, screen.y};
    const Rect parent = o.parent() ? rectOf(*o.parent(), scale, screen) : Rect{0, 0, screen.x, screen.y};
    const auto* rt = o.getComponent<RectTransform>();
    if (!rt) return parent;
    return RectTransform::place(parent, scale, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition,
                                rt->sizeDelta);
}

} // namespace

void RectTransform::reflect(Reflection<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}
SH_REFLECT(RectTransform);

Rect RectTransform::place(const Rect& parent, float scale, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                          Vector2 anchoredPosition, Vector2 sizeDelta) {
    // Worked y-up from the parent's bottom-left corner, then turned into screen rows.
    const Vector2 span{parent.width, parent.height};
    const Vector2 a0 = anchorMin * span, a1 = anchorMax * span;
    // Equal anchors leave sizeDelta alone as the size; anchors 0 and 1 make it an amount added to
    // the parent's size.
    const Vector2 size = (a1 - a0) + sizeDelta * scale;
    const Vector2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition * scale;
    const Vector2 min = pivotAt - size * pivot;
    // At scale 1 in an 800x600 parent at 0,0, anchors and pivot of 0.5, anchoredPosition (0, 100)
    // and sizeDelta (200, 50) give min (300, 375), so the top row is 600 - (375 + 50) = 175.
    return {parent.x + min.x, parent.yMax() - (min.y + size.y), size.x, size.y};
}

float RectTransform::scaleFactor() const {
    const Canvas* c = rootCanvasOf(gameObject());
    return c ? c->scaleFor(uiScreenSize()) : 1.0f;
}

Rect RectTransform::rect() const { return rectOf(gameObject(), scaleFactor(), uiScreenSize()); }

} // namespace sh
