/*
 * Runs one list of UI calls on press, while active and enabled, and another on release whatever
 * the state; awake checks both first, so bad entries are logged early.
 */
#include "platform/ui/pointer_trigger.h"

namespace sh {

void PointerTrigger::reflect(Reflection<PointerTrigger>& r) {
    r.field("onDown", &PointerTrigger::onDown).field("onUp", &PointerTrigger::onUp);
}
SH_REFLECT(PointerTrigger);

void PointerTrigger::awake() {
    checkUiCalls(*this, "onDown", onDown);
    checkUiCalls(*this, "onUp", onUp);
}

void PointerTrigger::onPointerDown(PointerEventData&) {
    if (isActiveAndEnabled()) runUiCalls(*this, "onDown", onDown);
}

void PointerTrigger::onPointerUp(PointerEventData&) { runUiCalls(*this, "onUp", onUp); }

} // namespace sh
