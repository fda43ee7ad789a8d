/*
 * Turns SDL events into the frame's device state. Each poll first settles what earlier polls put
 * off, then drains the event queue through handle, and last merges the connected controllers into
 * one pad. Keys and mouse buttons are written straight into the caller's state, which has to
 * persist between polls because SDL reports changes and not what is held. A press and release that
 * arrive in the same poll are spread over several, so that a quick tap is seen as down for one
 * frame. Controller events go to a record per device, and fingers get small reusable numbers.
 */
#include "runtime/input/sdl_input.h"

#include "platform/engine/log.h"

#include <SDL.h>

#include <algorithm>
#include <set>

namespace sh {
namespace {

constexpr int maxClicksLater = 8; // more than a frame could sensibly owe

// By physical position, so the movement keys are the same keys on every layout.
KeyCode keyFor(SDL_Scancode code) {
    // The offset is carried over, so KeyCode has to list its letters in a row as SDL does: C is
    // two past A in both. The digit and function key ranges below rely on the same thing.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    // SDL places 0 after 9, outside the range from 1 to 9 handled above.
    case SDL_SCANCODE_0:
        return KeyCode::Alpha0;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return KeyCode::Escape; // the phone's back key
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::Return;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE:
        return KeyCode::Delete;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
        return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
        return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one, while here right is 1 and middle is 2.
// Results stay below mouseButtonCount, so they can index the button bitsets; -1 marks a button
// that handle ignores.
int mouseButtonFor(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

// Mapped by name, so the order of PadAxis need not match SDL's numbering. An axis without a
// counterpart gives nullopt, and its event is dropped.
std::optional<PadAxis> padAxisFor(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return PadAxis::LeftStickX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return PadAxis::LeftStickY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return PadAxis::RightStickX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return PadAxis::RightStickY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return PadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

std::optional<PadButton> padButtonFor(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// SDL's sticks read down as positive; ours read up as positive, like the Vertical axis.
float axisValue(PadAxis axis, Sint16 raw) {
    // Sint16 reaches one further down than up: -32768 / 32767 is just below -1, hence the clamp. A
    // stick pushed fully up reads -32768, is clamped to -1 and comes out as 1 after the flip.
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    if (axis == PadAxis::LeftStickY || axis == PadAxis::RightStickY) v = -v;
    return v;
}

std::string controllerName(SDL_GameController* c) {
    // SDL may have no name for a controller and return null, which a std::string must not be built
    // from.
    const char* name = SDL_GameControllerName(c);
    return name ? name : "unnamed controller";
}

// The game's window is the one its GL context is current on, on this (the main) thread; failing
// that (no context yet), its only window: the first of SDL's ids still open. Ids are never
// reused, and the game opens one window, so the search is short.
SDL_Window* gameWindow() {
    if (SDL_Window* current = SDL_GL_GetCurrentWindow()) return current;
    for (Uint32 id = 1; id <= 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    // With no window found, poll leaves windowSizeRead_ false and asks again next frame.
    return nullptr;
}

} // namespace

SdlInput::SdlInput() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error(std::string("input: SDL could not start its events and controllers: ") + SDL_GetError());
        // ready_ stays false, so poll stops before it reads events and the destructor does not
        // quit a subsystem that was not started.
        return;
    }
    ready_ = true;
    // Controllers already plugged in announce themselves with device-added events.
}

SdlInput::~SdlInput() {
    // The handles belong to this object and must be closed while the controller subsystem is still
    // running.
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c.handle);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

// Takes the device index carried by an added event, which is good only for opening the device. The
// later events name a controller by its instance id, so that is the key in controllers_.
void SdlInput::addController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::error(std::string("input: cannot open controller ") + std::to_string(deviceIndex) + ": " + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    if (controllers_.contains(id)) {
        SDL_GameControllerClose(handle); // announced twice; SDL counts opens
        return;
    }
    controllers_[id].handle = handle;
    Log::info("input: controller connected: " + controllerName(handle));
}

void SdlInput::removeController(std::int32_t instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    // The name is read through the handle, so this has to come before the close.
    Log::info("input: controller disconnected: " + controllerName(it->second.handle));
    SDL_GameControllerClose(it->second.handle);
    // The controller's stored axes and buttons go with it, so whatever was held on it is released
    // when poll next merges the pads.
    controllers_.erase(it);
}

// Gives a finger the same small number from down to up. Only a finger-down event may allocate one;
// motion or release of an unknown finger returns -1 and is ignored by handle.
int SdlInput::fingerFor(std::int64_t touchId, std::int64_t fingerId, bool allocate) {
    auto key = std::make_pair(touchId, fingerId);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    std::set<int> used;
    for (const auto& [_, id] : fingers_) used.insert(id);
    // The lowest free number is taken: with 0, 1 and 2 down, lifting 1 makes the next finger 1
    // again.
    int id = 0;
    while (used.contains(id)) ++id;
    fingers_[key] = id;
    return id;
}

void SdlInput::handle(const SDL_Event& e, RawInput& state) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        state.quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            state.quit = true;
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            state.screenSize = {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            state.focused = true;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            state.focused = false;
            // Keys released while another window has focus never reach us: let go of all.
            state.keys.reset();
            state.mouseButtons.reset();
            // Waiting clicks are dropped as well, or a later poll would press the button again
            // without the focus.
            mouseClicksLater_.fill(0);
            mouseHeldLater_.reset();
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) break;
        KeyCode key = keyFor(e.key.keysym.scancode);
        if (key == KeyCode::None) break;
        int k = static_cast<int>(key);
        if (e.type == SDL_KEYDOWN) {
            state.keys[k] = true;
            // Marks the press as new in this poll, so a release in the same poll is put off.
            // Another press after that cancels the delayed release, since the key is down again.
            keysDownNow_[k] = true;
            keysUpLater_[k] = false;
        } else if (keysDownNow_[k]) {
            // Clearing the key now would hide the tap, as the state is read only after all events
            // are handled. The next poll lets go of it.
            keysUpLater_[k] = true;
        } else {
            state.keys[k] = false;
        }
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // SDL's copy of a finger; the finger counts
        state.mousePosition = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        // A free pointer is for the UI; only a held one turns the view.
        if (locked_) state.mouseDelta += Vector2{static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = mouseButtonFor(e.button.button);
        if (b < 0) break;
        state.mousePosition = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            // A second click cannot show while the first still occupies this frame. Down, up,
            // down, up in one poll gives pressed, released, pressed, released over four polls.
            if ((mouseDownNow_[b] && mouseUpLater_[b]) || mouseClicksLater_[b] > 0) {
                // Queued behind a click this frame (or behind clicks already waiting).
                if (mouseClicksLater_[b] < maxClicksLater) ++mouseClicksLater_[b];
                // Set even when the queue is full, so that the matching release is taken as the
                // queued click's and does not touch the button's present state.
                mouseHeldLater_[b] = true;
                break;
            }
            state.mouseButtons[b] = true;
            mouseDownNow_[b] = true;
            mouseUpLater_[b] = false;
        } else if (mouseHeldLater_[b]) {
            mouseHeldLater_[b] = false; // the queued click is whole now
        } else if (mouseDownNow_[b]) {
            mouseUpLater_[b] = true;
        } else {
            state.mouseButtons[b] = false;
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // With flipped scrolling SDL reports the opposite sign; this turns it back, so a preciseY
        // of 1.5 adds -1.5.
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        state.scroll += Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int id = fingerFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        // SDL gives finger positions as fractions of the window: 0.5, 0.25 on 1280 by 720 is pixel
        // 640, 180.
        Vector2 at = Vector2{e.tfinger.x, e.tfinger.y} * state.screenSize;
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        state.fingers.push_back({id, phase, at});
        // The number is freed only after the Ended event has used it.
        if (e.type == SDL_FINGERUP) fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        addController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        removeController(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        auto it = controllers_.find(e.caxis.which);
        auto axis = padAxisFor(e.caxis.axis);
        // Kept per controller and merged at the end of poll; writing to state here would let one
        // pad overwrite another.
        if (it != controllers_.end() && axis)
            it->second.axes[static_cast<int>(*axis)] = axisValue(*axis, e.caxis.value);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto it = controllers_.find(e.cbutton.which);
        auto button = padButtonFor(e.cbutton.button);
        if (it != controllers_.end() && button)
            it->second.buttons[static_cast<int>(*button)] = e.type == SDL_CONTROLLERBUTTONDOWN;
        break;
    }
    default:
        break;
    }
}

void SdlInput::setCursorLocked(bool locked) {
    // Remembered even if SDL is not running or refuses the mode, because handle uses it to decide
    // whether motion counts as mouseDelta.
    locked_ = locked;
    if (!ready_) return;
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0)
        Log::warning(std::string("input: the pointer cannot be held in the window: ") + SDL_GetError());
}

void SdlInput::poll(RawInput& state, const PollContext&) {
    // Copied before the reset below, because the loop needs to know which buttons were let go in
    // this poll and may itself put off new releases to the next one.
    const std::bitset<mouseButtonCount> released = mouseUpLater_;
    // Delayed releases come before the new events, so a key pressed again in this poll ends up
    // down.
    state.keys &= ~keysUpLater_;
    state.mouseButtons &= ~released;
    keysUpLater_.reset();
    mouseUpLater_.reset();
    keysDownNow_.reset();
    mouseDownNow_.reset();
    // A queued click is pressed in a frame after the release before it, and let go in the next
    // (unless it is the one still held: its own release event lets go of it).
    for (int b = 0; b < mouseButtonCount; ++b) {
        // A button just released must be seen up for one whole poll, and one still down has to be
        // let go first; in both cases the click waits.
        if (mouseClicksLater_[b] == 0 || released[b] || state.mouseButtons[b]) continue;
        state.mouseButtons[b] = true;
        mouseDownNow_[b] = true;
        // Only the last queued click can still be held. It then stays down as an ordinary press,
        // while the others are released at the next poll.
        if (--mouseClicksLater_[b] == 0 && mouseHeldLater_[b])
            mouseHeldLater_[b] = false;
        else
            mouseUpLater_[b] = true;
    }
    if (!ready_) return;
    // Read once, before the events, so that the first finger positions are scaled by the real
    // size. After that the size-changed events keep it up to date.
    if (!windowSizeRead_)
        if (SDL_Window* window = gameWindow()) {
            int width = 0, height = 0;
            SDL_GetWindowSize(window, &width, &height);
            if (width > 0 && height > 0) state.screenSize = {static_cast<float>(width), static_cast<float>(height)};
            windowSizeRead_ = true;
        }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, state);
    // Several controllers act as one: any button held, the axis pushed furthest.
    state.padButtons.reset();
    // Starting from rest means that with no controller connected nothing stays held.
    state.padAxes.fill(0);
    for (const auto& [_, c] : controllers_) {
        state.padButtons |= c.buttons;
        // Compared by magnitude but stored with its sign: -0.8 on one pad beats 0.5 on another and
        // gives -0.8.
        for (int a = 0; a < padAxisCount; ++a)
            if (std::abs(c.axes[a]) > std::abs(state.padAxes[a])) state.padAxes[a] = c.axes[a];
    }
}

} // namespace sh
