#pragma once
// The look area: a UI element that takes drags and turns the view by the drag's movement,
// through the kit's look component.
#include "game/weaponkit/look.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <optional>

namespace sh {

class UI_LookInput final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<FpLook> PlayerAim; // found in the scene when created; may be absent
    bool canMouseLook = false;
    // The drag's pointer. The event system owns the record and ends it when the finger lifts,
    // so the drag is held by its pointer id and the record looked up each frame.
    std::optional<int> myData;
    Vector2 deltaOfPointer{0, 0};

    void awake() override;
    void update() override;
    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;

    void dropDrag();

    static void reflect(Reflection<UI_LookInput>& r);
};

} // namespace sh
