/*
 * Moves a content rectangle behind a viewport by wheel, drag or normalized position. Each way
 * works out a step in screen pixels, lets shift turn it into canvas units, and then has
 * clampContent pull the content back into range. The content's anchored position is the scroll
 * state itself, so normalizedPosition derives its answer from the two rectangles.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/engine/game_object.h"
#include "platform/input.h"

#include <algorithm>

namespace sh {

void ScrollRect::reflect(Reflection<ScrollRect>& r) {
    r.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical);
}
SH_REFLECT(ScrollRect);

namespace {

// Moves a rect transform by screen pixels (y down) through its y-up anchored position.
void shift(RectTransform& rt, Vector2 pixels) {
    // At scale 2, a step of 10 pixels down becomes -5 in anchored y.
    const float s = rt.scaleFactor();
    rt.anchoredPosition += Vector2{pixels.x, -pixels.y} / s;
}

} // namespace

RectTransform* ScrollRect::viewportRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

void ScrollRect::clampContent() {
    RectTransform* c = content.get();
    RectTransform* v = viewportRect();
    if (!c || !v) return;
    const Rect cr = c->rect(), vr = v->rect();
    // Content larger than the viewport may not leave a gap; smaller content stays inside.
    auto fit = [](float pos, float size, float viewPos, float viewSize) {
        // The two ends of the travel. With the viewport at 0 and 200 high, content 500 high gives
        // 0 and -300, but content 100 high gives 0 and 100, so the ends swap order and clamp needs
        // the min and max.
        const float a = viewPos, b = viewPos + viewSize - size;
        return std::clamp(pos, std::min(a, b), std::max(a, b)) - pos;
    };
    shift(*c, {fit(cr.x, cr.width, vr.x, vr.width), fit(cr.y, cr.height, vr.y, vr.height)});
}

void ScrollRect::update() {
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel == Vector2{0, 0} || Input::cursorLocked()) return;
    RectTransform* c = content.get();
    RectTransform* v = viewportRect();
    if (!c || !v || !v->rect().contains(Input::mousePosition())) return;
    Vector2 move{0, 0};
    // With only the horizontal axis on, the vertical wheel scrolls sideways too. With both on, x
    // is set again below from the sideways wheel alone.
    if (horizontal) move.x = (wheel.y - wheel.x) * wheelStepPixels;
    if (vertical) move.y = wheel.y * wheelStepPixels;
    if (horizontal && vertical) move.x = -wheel.x * wheelStepPixels;
    shift(*c, move);
    clampContent();
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = viewportRect();
    if (!c || !v) return {0, 0};
    const Rect cr = c->rect(), vr = v->rect();
    const float spareX = cr.width - vr.width, spareY = cr.height - vr.height;
    const float x = spareX > 0 ? (vr.x - cr.x) / spareX : 0;
    // Flipped so that 1 means the content's top is level with the viewport's; content that fits
    // reports 0.
    const float y = spareY > 0 ? 1 - (vr.y - cr.y) / spareY : 0;
    return {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    RectTransform* c = content.get();
    RectTransform* v = viewportRect();
    if (!c || !v) return;
    const Rect cr = c->rect(), vr = v->rect();
    p = glm::clamp(p, Vector2{0, 0}, Vector2{1, 1});
    Vector2 move{0, 0};
    // Inverse of normalizedPosition: content 500 wide in a viewport 200 wide at 0 goes to x = -150
    // for p.x = 0.5.
    if (cr.width > vr.width) move.x = (vr.x - p.x * (cr.width - vr.width)) - cr.x;
    if (cr.height > vr.height) move.y = (vr.y - (1 - p.y) * (cr.height - vr.height)) - cr.y;
    shift(*c, move);
    clampContent();
}

void ScrollRect::onBeginDrag(PointerEventData&) {}

void ScrollRect::onDrag(PointerEventData& event) {
    RectTransform* c = content.get();
    if (!c) return;
    shift(*c, {horizontal ? event.delta.x : 0.0f, vertical ? event.delta.y : 0.0f});
    clampContent();
}

void ScrollRect::onEndDrag(PointerEventData&) { clampContent(); }

} // namespace sh
