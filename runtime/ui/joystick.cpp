#include "platform/ui/joystick.h"

#include "platform/engine/game_object.h"

#include <cmath>

namespace sh {

void OnScreenJoystick::reflect(Reflection<OnScreenJoystick>& r) {
    r.field("thumb", &OnScreenJoystick::thumb).field("movementRange", &OnScreenJoystick::movementRange);
}
SH_REFLECT(OnScreenJoystick);

void OnScreenJoystick::follow(Vector2 screenPosition) {
    auto* own = getComponent<RectTransform>();
    if (!own || movementRange <= 0) return;
    const Rect r = own->rect();
    const float scale = own->scaleFactor();
    // Screen pixels (y down) to canvas units (y up) from the centre.
    Vector2 offset{(screenPosition.x - (r.x + r.width * 0.5f)) / scale,
                   -(screenPosition.y - (r.y + r.height * 0.5f)) / scale};
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (length > movementRange) offset = offset * (movementRange / length);
    axis_ = offset / movementRange;
    if (thumb) thumb->anchoredPosition = offset;
}

void OnScreenJoystick::onPointerDown(PointerEventData& event) {
    if (pointer_ != none && pointer_ != event.pointerId) return;
    pointer_ = event.pointerId;
    follow(event.position);
}

void OnScreenJoystick::onDrag(PointerEventData& event) {
    // Drags come only from the finger that pressed here; after a release that finger takes
    // the stick up again as it moves.
    if (pointer_ == none) pointer_ = event.pointerId;
    if (event.pointerId == pointer_) follow(event.position);
}

void OnScreenJoystick::onPointerUp(PointerEventData& event) {
    if (event.pointerId == pointer_) release(true);
}

void OnScreenJoystick::release(bool realRelease) {
    axis_ = {0, 0};
    if (!realRelease) return;
    pointer_ = none;
    if (thumb) thumb->anchoredPosition = {0, 0};
}

} // namespace sh
