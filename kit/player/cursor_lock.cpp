#include "kit/player/cursor_lock.h"

#include "platform/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/joystick.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace sh {
namespace {

// A press on a button, slider, joystick or list is for the UI; one on nothing, or on a plain
// picture such as the touch layout's drag-look area, is for the view.
bool overControl(Vector2 at) {
    const GameObject* hit = EventSystem::raycast(at);
    return hit && (hit->getComponentInParent<Selectable>() || hit->getComponentInParent<PointerTrigger>() ||
                   hit->getComponentInParent<OnScreenJoystick>() || hit->getComponentInParent<ScrollRect>());
}

} // namespace

void CursorLock::reflect(Reflection<CursorLock>& r) { r.field("onEscape", &CursorLock::onEscape); }
SH_REFLECT(CursorLock);

void CursorLock::update() {
    const bool frozen = Time::timeScale() == 0;
    // Escape (or a controller's start button) while the game runs: the pause dialog, with the
    // cursor free to use it.
    if (!frozen && Input::getButtonDown("Pause")) {
        Input::setCursorLocked(false);
        runUiCalls(*this, "onEscape", onEscape);
        return;
    }
    // Touch play has no cursor to hold: the mouse is a finger there.
    if (Input::mouseAsFinger()) return;
    if (Input::cursorLocked()) {
        if (frozen) Input::setCursorLocked(false);
        return;
    }
    if (!frozen && Input::getMouseButtonDown(0) && !overControl(Input::mousePosition())) Input::setCursorLocked(true);
}

void CursorLock::onDisable() { Input::setCursorLocked(false); }

} // namespace sh
