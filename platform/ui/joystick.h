#pragma once
// An on-screen thumbstick: a finger that presses on it drags the thumb within `movementRange`
// of the centre, and the offset is the axis values, -1..1 with y up. Only the finger that
// pressed it moves it, so another finger may fire or look at the same time.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace sh {

class OnScreenJoystick final : public Behaviour,
                               public IPointerDownHandler,
                               public IDragHandler,
                               public IPointerUpHandler {
public:
    Ref<RectTransform> thumb; // moved to show the stick; may be absent
    float movementRange = 70; // canvas units from the centre to full deflection

    float horizontal() const { return axis_.x; }
    float vertical() const { return axis_.y; }
    bool held() const { return pointer_ != none; }

    // Lets go of the stick: the axis values drop to 0. A real release also returns the thumb to
    // rest and forgets the finger, until a finger that pressed on the stick drags it again.
    void release(bool realRelease);

    void onPointerDown(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;
    void onDisable() override { release(true); }

    static void reflect(Reflection<OnScreenJoystick>& r);

private:
    static constexpr int none = -1000;
    void follow(Vector2 screenPosition);
    Vector2 axis_{0, 0};
    int pointer_ = none;
};

} // namespace sh
