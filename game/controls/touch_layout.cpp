#include "game/controls/touch_layout.h"

#include "platform/device.h"
#include "platform/settings.h"

namespace sh {

void TouchLayout::reflect(Reflection<TouchLayout>&) {}
SH_REFLECT(TouchLayout);

void TouchLayout::awake() {
    if (Settings::getInt("TouchControls", TouchScreen::present() ? 1 : 0) == 0) gameObject().setActive(false);
}

} // namespace sh
