/*
 * Drag events record which pointer is dragging, and update passes that pointer's delta to the look
 * component each frame. A drag ends in dropDrag, called by the end event or by update once the
 * touch is over.
 */
#include "game/controls/ui_look_input.h"

#include "platform/input.h"

namespace sh {

void UI_LookInput::reflect(Reflection<UI_LookInput>& r) {
    r.field("PlayerAim", &UI_LookInput::PlayerAim).field("canMouseLook", &UI_LookInput::canMouseLook);
}
SH_REFLECT(UI_LookInput);

void UI_LookInput::awake() {
    if (!PlayerAim) PlayerAim = findObjectOfType<FpLook>();
}

void UI_LookInput::onBeginDrag(PointerEventData& event) {
    canMouseLook = true;
    myData = event.pointerId;
}
void UI_LookInput::onDrag(PointerEventData& event) { myData = event.pointerId; }
void UI_LookInput::onEndDrag(PointerEventData&) { dropDrag(); }

void UI_LookInput::dropDrag() {
    myData.reset();
    canMouseLook = false;
}

void UI_LookInput::update() {
    if (FpLook* look = PlayerAim.get()) {
        // Sent even without a drag, so the end of one reaches the look component on the next
        // update.
        look->setLookAllowed(canMouseLook);
        if (!myData) return;
        if (const PointerEventData* data = EventSystem::pointerData(*myData)) {
            deltaOfPointer = data->delta;
            look->pointerData(deltaOfPointer);
        }
    }
    if (!myData) return;
    // A held mouse button keeps the drag alive; a mouse drag may have no touches, which the next
    // test would take as its end.
    if (Input::getMouseButton(0) || Input::getMouseButton(1)) return;
    const int count = Input::touchCount();
    if (count == 0) return dropDrag();
    // The pointer id of a finger doubles as its place in the touch list. The mouse's id is
    // negative and never names a touch.
    const int id = *myData;
    if (id >= 0 && id < count && Input::getTouch(id).phase == TouchPhase::Ended) dropDrag();
}

} // namespace sh
