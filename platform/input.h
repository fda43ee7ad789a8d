#pragma once
// What the player is doing, fixed once per frame before fixedUpdate and update run, so every
// behaviour sees the same state all frame. Down/Up calls are true only during the frame of the
// change. Virtual axes and buttons ("Horizontal", "Fire1") are bound to keys, mouse and game
// controller in assets/input.json; game code should prefer them to raw keys.
#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math.h"

#include <span>
#include <string_view>

namespace sh {

struct Input {
    // Fingers in the order they went down; a finger that ended is reported once more, Ended.
    static int touchCount();
    static Touch getTouch(int index);        // out of range: an error line and a default Touch
    static std::span<const Touch> touches(); // valid until the next frame

    // Mouse position in pixels from the top-left corner; buttons 0 left, 1 right, 2 middle.
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta(); // wheel steps this frame; y > 0 away from the player
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);

    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    static bool anyKey(); // any key, mouse button or controller button held

    // Virtual inputs. getAxis moves toward its target at the axis's sensitivity and back at
    // its gravity; getAxisRaw is the unsmoothed target. An unknown name gives 0 / false and one
    // error line per name.
    static float getAxis(std::string_view name);
    static bool hasAxis(std::string_view name); // bound at all; asking never logs
    static float getAxisRaw(std::string_view name);
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    // Software sources beside the devices: on-screen controls and the kit's input block set
    // them. A value holds until set again and joins the bound devices from the next frame on
    // (the larger axis magnitude wins; a button is held if any source holds it).
    static void setVirtualAxis(std::string_view name, float value);
    static void setVirtualButton(std::string_view name, bool held);

    // The back key: Escape (the phone's back key), or whatever "Cancel" is bound to beside it
    // (a controller's B). No error line when the bindings have no "Cancel".
    static bool backKeyDown();
    static bool backKeyUp();

    // Pixels of the screen touches and the mouse are measured in (1280 x 720 until a window says).
    static Vector2 screenSize();

    // Mouse as finger: mouse button 0 held acts as finger 0, so touch controls can be played on
    // a desktop. Off unless assets/input.json or this call turns it on.
    static bool mouseAsFinger();
    static void setMouseAsFinger(bool on);

    // Cursor lock: the pointer is hidden and held in the window, the mouse's movement turns the
    // view ("Mouse X" / "Mouse Y") and the UI does not hear the mouse. Unlocked, the mouse is a
    // pointer for the UI and does not turn the view. Headless runs only keep the flag.
    static bool cursorLocked();
    static void setCursorLocked(bool locked);

    // Whether the mouse's buttons and movement reach the virtual inputs ("Fire1", "Aim",
    // "Mouse X"); on unless the cursor's owner says otherwise. Whoever owns the cursor takes
    // them away while the mouse is the UI's pointer. Given back, a button that is already down stays away until released, so
    // the click that handed the mouse to the game is not also a shot.
    static bool mouseButtonsToGame();
    static void setMouseButtonsToGame(bool on);
    // While a dialog is up its owner suspends play input: the devices then reach only "Pause"
    // (which closes the pause dialog again) and "Cancel" (the back key), and every other virtual
    // input reads at rest, so no key, button or trigger meant for the dialog walks or fires.
    static bool gameInputSuspended();
    static void setGameInputSuspended(bool suspended);

    // True in the frame the window lost the keyboard's focus (the player switched away).
    static bool focusLost();

    // The window was closed (or the backend was told to quit); the app ends the run.
    static bool quitRequested();
};

} // namespace sh
