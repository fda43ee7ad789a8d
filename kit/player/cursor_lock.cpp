#include "kit/player/cursor_lock.h"

#include "game/monetisation/check_touch.h"
#include "platform/input.h"
#include "platform/publisher.h"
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

bool shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

} // namespace

void CursorLock::reflect(Reflection<CursorLock>& r) {
    r.field("onEscape", &CursorLock::onEscape)
        .field("onResume", &CursorLock::onResume)
        .field("pauseDialog", &CursorLock::pauseDialog)
        .field("dialogs", &CursorLock::dialogs);
}
SH_REFLECT(CursorLock);

bool CursorLock::overPause() const {
    for (const Ref<GameObject>& d : dialogs)
        if (shown(d)) return true;
    return false;
}

bool CursorLock::dialogUp() const {
    if (Time::timeScale() == 0) return true;
    if (PublisherBridge::instance().advertOnScreen()) return true;
    if (CheckTouch::Instance && CheckTouch::Instance->gameObject().activeInHierarchy()) return true;
    if (shown(pauseDialog)) return true;
    for (const Ref<GameObject>& d : dialogs)
        if (shown(d)) return true;
    return false;
}

void CursorLock::update() {
    const bool prompt = CheckTouch::Instance && CheckTouch::Instance->gameObject().activeInHierarchy();
    // An advert over everything answers the keys itself; nothing under it moves.
    const bool advert = PublisherBridge::instance().advertOnScreen();
    Input::setGameInputSuspended(dialogUp());
    // Menus and dialogs hear the arrows and the pad only while one is up; in play they walk.
    EventSystem::setNavigationEnabled(dialogUp());
    // The back key (a controller's B beside Escape) closes the pause dialog as Pause does,
    // unless a dialog of its own (the settings) is over it: that one closes first.
    if (shown(pauseDialog) && !prompt && !advert && !overPause() && Input::backKeyDown()) {
        runUiCalls(*this, "onResume", onResume);
        return;
    }
    // A player who switches to another window mid-level comes back to the pause dialog, not
    // to a level that went on without them.
    const bool switchedAway = Input::focusLost();
    if ((Input::getButtonDown("Pause") || switchedAway) && !advert) {
        // The pause dialog closes with the key that opened it, unless a dialog of its own (the
        // settings) is over it; no other dialog or the prompt lets a pause open underneath.
        if (shown(pauseDialog) && !prompt && !switchedAway && !overPause()) {
            runUiCalls(*this, "onResume", onResume);
            return;
        }
        if (!dialogUp()) {
            heldBeforeDialog_ = Input::cursorLocked();
            Input::setCursorLocked(false);
            Input::setMouseButtonsToGame(false);
            Input::setGameInputSuspended(true);
            runUiCalls(*this, "onEscape", onEscape);
            return;
        }
    }
    // Touch play has no cursor to hold: the mouse is a finger there, and the touch controls
    // decide what it presses.
    if (Input::mouseAsFinger()) {
        Input::setMouseButtonsToGame(true);
        return;
    }
    if (dialogUp()) {
        if (Input::cursorLocked()) {
            heldBeforeDialog_ = true;
            Input::setCursorLocked(false);
        }
        Input::setMouseButtonsToGame(false);
        return;
    }
    if (heldBeforeDialog_) {
        heldBeforeDialog_ = false;
        Input::setCursorLocked(true);
    } else if (!Input::cursorLocked() && Input::getMouseButtonDown(0) && !overControl(Input::mousePosition())) {
        Input::setCursorLocked(true);
    }
    // Given back while the click that took the cursor is still down: that click stays the UI's.
    Input::setMouseButtonsToGame(Input::cursorLocked());
}

void CursorLock::onDisable() {
    // A fallen player is put away and stood up again by a continue: the view they held before
    // the fall is theirs again then.
    if (Input::cursorLocked()) heldBeforeDialog_ = true;
    Input::setCursorLocked(false);
    Input::setMouseButtonsToGame(true);
    Input::setGameInputSuspended(false);
    EventSystem::setNavigationEnabled(true);
}

} // namespace sh
