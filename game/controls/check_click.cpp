/*
 * Each frame, sorts the resting fingers by the UI object under them, then lets go of fire, the
 * joystick or the look drag if no finger was found on it. It only releases and never presses, so a
 * press has to come from elsewhere. awake finds the joystick and look components that update
 * releases.
 */
#include "game/controls/check_click.h"

#include "platform/input.h"

namespace sh {

void CheckClick::reflect(Reflection<CheckClick>& r) {
    r.field("input", &CheckClick::input)
        .field("joystickControl", &CheckClick::joystickControl)
        .field("uI_LookInput", &CheckClick::uI_LookInput)
        .field("fireBtnObgect", &CheckClick::fireBtnObgect)
        .field("Joystick", &CheckClick::Joystick)
        .field("inputHandler", &CheckClick::inputHandler);
}
SH_REFLECT(CheckClick);

// A set object replaces the reflected component reference, even with null if it lacks the
// component; an unset one leaves that reference alone.
void CheckClick::awake() {
    if (Joystick) joystickControl = Joystick->getComponent<OnScreenJoystick>();
    if (inputHandler) uI_LookInput = inputHandler->getComponent<UI_LookInput>();
}

void CheckClick::update() {
    // A desktop pointer held down is its own arbitration.
    if (Input::getMouseButton(0) || Input::getMouseButton(1)) return;
    bool fire = false, stick = false, look = false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::getTouch(i);
        GameObject* hit = EventSystem::raycast(t.position);
        if (!hit) continue;
        // A finger that has just landed or lifted is on nothing yet.
        if (t.phase != TouchPhase::Moved && t.phase != TouchPhase::Stationary) continue;
        // Only the exact object counts, not its children. hit is not null here, so an unset
        // reference cannot match.
        if (hit == fireBtnObgect.get())
            fire = true;
        else if (hit == Joystick.get())
            stick = true;
        else if (hit == inputHandler.get())
            look = true;
    }
    if (!fire && input) input->fireHeld = false;
    if (!stick && joystickControl) joystickControl->release(true);
    if (!look && uI_LookInput) uI_LookInput->dropDrag();
}

} // namespace sh
