#pragma once
// Calls bound methods when a pointer goes down on the element and when it comes up again: for
// controls that act while held (fire, crouch, a grenade held to throw), where a click is too
// late. Each pointer is its own press, so two fingers may hold two triggers.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_call.h"

#include <vector>

namespace sh {

class PointerTrigger final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::vector<UiCall> onDown;
    std::vector<UiCall> onUp;

    void awake() override;
    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;

    static void reflect(Reflection<PointerTrigger>& r);
};

} // namespace sh
