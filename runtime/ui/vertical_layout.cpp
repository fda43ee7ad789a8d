/*
 * Stacks the active children of a UI object from its top edge down, each as wide as the parent
 * less the side paddings and as tall as it already was. One pass keeps a running offset that
 * places each child and, when asked, becomes the object's own height.
 */
#include "platform/ui/vertical_layout.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sh {

void VerticalLayout::reflect(Reflection<VerticalLayout>& r) {
    r.field("spacing", &VerticalLayout::spacing)
        .field("paddingTop", &VerticalLayout::paddingTop)
        .field("paddingLeft", &VerticalLayout::paddingLeft)
        .field("paddingRight", &VerticalLayout::paddingRight)
        .field("fitHeight", &VerticalLayout::fitHeight);
}
SH_REFLECT(VerticalLayout);

void VerticalLayout::arrange() {
    Transform& self = transform();
    float y = paddingTop;
    int placed = 0;
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject& child = self.child(i)->gameObject();
        if (!child.activeSelf()) continue;
        auto* rt = child.getComponent<RectTransform>();
        if (!rt) continue;
        // The gap goes before each placed child but the first, so skipped children leave no double
        // gap.
        if (placed++ > 0) y += spacing;
        // Stretch across, hang from the top edge.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        // With paddings 10 left and 4 right, the centre moves 3 and the width shrinks 14, leaving
        // exactly 10 and 4 at the sides.
        rt->anchoredPosition = {(paddingLeft - paddingRight) * 0.5f, -y};
        rt->sizeDelta.x = -(paddingLeft + paddingRight);
        y += rt->sizeDelta.y;
    }
    if (fitHeight)
        if (auto* own = getComponent<RectTransform>()) own->sizeDelta.y = y;
}

} // namespace sh
