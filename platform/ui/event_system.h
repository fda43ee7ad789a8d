#pragma once
// The UI's pointer handling as game code sees it. Every frame, before update, the mouse and each
// finger are ray-cast against the UI's graphics front to back and their events delivered.
#include "platform/math.h"
#include "platform/ui/pointer_events.h"

#include <string>

namespace sh {

class GameObject;

struct EventSystem {
    // This frame, is the pointer (-1 the mouse, or a finger id) over a UI element that takes
    // raycasts? Game code asks before treating a touch as a look or a shot.
    static bool isPointerOverGameObject(int pointerId = mousePointerId);
    // The topmost raycast target at a screen point, or null.
    static GameObject* raycast(Vector2 screenPosition);
    // Pixels a pressed pointer must move before a drag begins.
    static float dragThreshold();
    // The live event record of a pointer (its position and this frame's movement), or null
    // once the pointer has gone. Hold the id, not the record: a lifted finger's record ends.
    static const PointerEventData* pointerData(int pointerId);
    // A press and release at the centre of the object at `path`, as a script's tap: it reaches
    // the control only if nothing covers it there. False when nothing was tapped.
    static bool tap(const std::string& path);

    // Keyboard and controller navigation. The control with the focus (null: none) and whether
    // its highlight shows: a mouse or a finger hides it until a key or a pad is used again.
    static GameObject* focused();
    static bool focusVisible();
    // Moves the focus to the selectable on `object` (null clears it); the highlight shows.
    static void setFocus(GameObject* object);
    // Off while play itself has the keys and the pad (a level running with no dialog up): the
    // arrows, Space and the pad's A then walk and jump rather than press the HUD's buttons.
    static void setNavigationEnabled(bool on);
    static bool navigationEnabled();
    // Held by a control waiting for a key or button to bind: meanwhile the arrows, confirm
    // and back keys are the player's answer, not navigation.
    static void setNavigationHeld(bool held);
};

} // namespace sh
