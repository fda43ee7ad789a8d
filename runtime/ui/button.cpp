/*
 * Turns a pointer click or a direct click() into the onClick calls, then the code listeners.
 */
#include "platform/ui/button.h"

namespace sh {

void Button::reflect(Reflection<Button>& r) { r.field("onClick", &Button::onClick).method("Click", &Button::click); }
SH_REFLECT(Button);

void Button::awake() {
    Selectable::awake();
    checkUiCalls(*this, "onClick", onClick);
}

void Button::onPointerClick(PointerEventData&) { click(); }

void Button::click() {
    // Tested here so that calls which bypass the pointer obey it too.
    if (!isInteractable()) return;
    runUiCalls(*this, "onClick", onClick);
    const auto listeners = listeners_; // a listener may add or clear listeners
    for (const auto& l : listeners) l();
}

} // namespace sh
