/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. A pointer
 * position becomes a fraction of the track and then a value, while setValue, setValueWithoutNotify
 * and awake pass theirs through constrain before storing it. setValue stores and draws a change
 * first, then reports it to the configured calls and after them to the code listeners.
 */
#include "platform/ui/slider.h"

#include "platform/engine/game_object.h"

#include <algorithm>
#include <cmath>

namespace sh {

void Slider::reflect(Reflection<Slider>& r) {
    r.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("SetValue", &Slider::setValue);
}
SH_REFLECT(Slider);

float Slider::constrain(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would slip through clamp unchanged; infinities of either sign also land on the low end.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (!wholeNumbers) return v;
    // Rounding may step past a fractional bound: take the nearest whole number inside.
    const float whole = std::round(v), first = std::ceil(lo), last = std::floor(hi);
    // In the range 0.5 to 2.5, the value 2.5 rounds to 3 and is pulled back to last = 2. In 0.2 to
    // 0.8, first is 1 and last is 0, bounds that clamp must not be given.
    if (first > last) return v; // no whole number in the range at all
    return std::clamp(whole, first, last);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // A reversed range works too: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = constrain(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    const float next = constrain(v);
    // An unchanged value stops here, so a handler that sets the same value again does not loop.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    runUiCalls(*this, "onValueChanged", onValueChanged, Value(value_));
    // Looping over a copy lets a listener add or remove listeners.
    const auto listeners = listeners_;
    for (const auto& l : listeners) l(value_);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::setFromPointer(Vector2 position) {
    // The track is the area the fill or handle moves in, else the slider itself.
    Rect area;
    // The handle decides the track when both are set, and the track is the moving part's parent,
    // since the part itself shifts with the value.
    RectTransform* moving = handleRect ? handleRect.get() : fillRect.get();
    if (moving && moving->gameObject().parent())
        if (auto* track = moving->gameObject().parent()->getComponent<RectTransform>()) area = track->rect();
    if (area.empty())
        if (auto* own = getComponent<RectTransform>()) area = own->rect();
    if (area.width <= 0) return;
    setNormalizedValue(std::clamp((position.x - area.x) / area.width, 0.0f, 1.0f));
}

void Slider::onPointerDown(PointerEventData& event) {
    Selectable::onPointerDown(event);
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::onDrag(PointerEventData& event) {
    if (isInteractable()) setFromPointer(event.position);
}

void Slider::awake() {
    Selectable::awake();
    value_ = constrain(value_);
    updateVisuals();
    checkUiCalls(*this, "onValueChanged", onValueChanged, Value(value_));
}

} // namespace sh
