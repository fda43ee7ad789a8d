/*
 * Passes the scene's boolean straight to a static TouchGestures setter; the component keeps no
 * state of its own.
 */
#include "game/controls/ui_compatibility.h"

#include "platform/ui/touch_gestures.h"

namespace sh {

void UICompatibility::reflect(Reflection<UICompatibility>& r) {
    r.method("SetCompatibility", &UICompatibility::SetCompatibility);
}
SH_REFLECT(UICompatibility);

void UICompatibility::SetCompatibility(bool value) { TouchGestures::setUiCompatibility(value); }

} // namespace sh
