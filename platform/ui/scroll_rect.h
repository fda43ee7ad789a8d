#pragma once
// Scrolls a content rectangle inside a viewport by dragging, kept so the content always
// covers the viewport (no scrolling along an axis where it is smaller). The viewport (this
// object when not set) clips what is drawn and hit below it. normalizedPosition: x 0 shows the
// content's left edge, 1 its right; y 0 its bottom, 1 its top.
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace sh {

class ScrollRect final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 position);
    RectTransform* viewportRect() const;

    // The mouse wheel over the view scrolls it too, a notch at a time: a horizontal list moves
    // toward its end as the wheel turns toward the player.
    static constexpr float wheelStepPixels = 120;
    void update() override;

    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;

    static void reflect(Reflection<ScrollRect>& r);

private:
    void clampContent();
};

} // namespace sh
