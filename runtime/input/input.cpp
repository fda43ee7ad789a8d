// The Input calls game code makes, answered from the world's InputSystem.
#include "platform/input.h"

#include "platform/engine/log.h"
#include "runtime/input/input_system.h"
#include "runtime/scene/world.h"

namespace sh {
namespace {

// Looked up afresh on each call, so the answer follows the current world. Null when there is no
// world; the queries below then return a neutral value and the setters do nothing.
InputSystem* input() {
    World* world = requireWorld("Input");
    return world ? &world->module<InputSystem>() : nullptr;
}

// Both ends are excluded: None is no key, and Count is one past the last.
bool validKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
bool validButton(int b) { return b >= 0 && b < mouseButtonCount; }

} // namespace

int Input::touchCount() {
    InputSystem* in = input();
    return in ? static_cast<int>(in->touches().size()) : 0;
}

Touch Input::getTouch(int index) {
    InputSystem* in = input();
    if (!in) return {};
    // Tested as signed numbers, so a negative index is caught before the cast to size_t. With 2
    // touches, 0 and 1 are valid; -1 and 2 log an error and return a default Touch.
    if (index < 0 || index >= static_cast<int>(in->touches().size())) {
        Log::error("Input::getTouch(" + std::to_string(index) + "): there are " + std::to_string(in->touches().size()) +
                   " touches");
        return {};
    }
    return in->touches()[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::touches() {
    InputSystem* in = input();
    if (!in) return {};
    // A view of the InputSystem's own touches, not a copy: use it at once rather than keeping it
    // across frames.
    return in->touches();
}

Vector2 Input::mousePosition() {
    InputSystem* in = input();
    return in ? in->state().mousePosition : Vector2{0, 0};
}

Vector2 Input::mouseScrollDelta() {
    InputSystem* in = input();
    return in ? in->state().scroll : Vector2{0, 0};
}

bool Input::getMouseButton(int b) {
    InputSystem* in = input();
    // The range check must come before the lookup, since `b` comes straight from the caller; a
    // button out of range reads as not held.
    return in && validButton(b) && in->state().mouseButtons[b];
}
bool Input::getMouseButtonDown(int b) {
    InputSystem* in = input();
    // An edge is the difference between this state and the previous one. For a button held in
    // frames 5 to 7, Down is true in frame 5 only and Up in frame 8 only.
    return in && validButton(b) && in->state().mouseButtons[b] && !in->previous().mouseButtons[b];
}
bool Input::getMouseButtonUp(int b) {
    InputSystem* in = input();
    return in && validButton(b) && !in->state().mouseButtons[b] && in->previous().mouseButtons[b];
}

bool Input::getKey(KeyCode key) {
    InputSystem* in = input();
    return in && validKey(key) && in->state().key(key);
}
bool Input::getKeyDown(KeyCode key) {
    InputSystem* in = input();
    // Same edge rule as the mouse buttons; None or an out-of-range key never reports an edge.
    return in && validKey(key) && in->state().key(key) && !in->previous().key(key);
}
bool Input::getKeyUp(KeyCode key) {
    InputSystem* in = input();
    return in && validKey(key) && !in->state().key(key) && in->previous().key(key);
}

bool Input::anyKey() {
    InputSystem* in = input();
    if (!in) return false;
    const RawInput& s = in->state();
    // Counts keys, mouse buttons and controller buttons that are held, not just newly pressed.
    // Touches, sticks and triggers do not count.
    return s.keys.any() || s.mouseButtons.any() || s.padButtons.any();
}

float Input::getAxis(std::string_view name) {
    InputSystem* in = input();
    // The second argument asks for the raw value; getAxisRaw differs only in passing true.
    return in ? in->virtualInputs().axis(name, false) : 0.0f;
}
float Input::getAxisRaw(std::string_view name) {
    InputSystem* in = input();
    return in ? in->virtualInputs().axis(name, true) : 0.0f;
}
bool Input::getButton(std::string_view name) {
    InputSystem* in = input();
    return in && in->virtualInputs().button(name, VirtualInputs::Edge::Held);
}
bool Input::getButtonDown(std::string_view name) {
    InputSystem* in = input();
    return in && in->virtualInputs().button(name, VirtualInputs::Edge::Down);
}
bool Input::getButtonUp(std::string_view name) {
    InputSystem* in = input();
    return in && in->virtualInputs().button(name, VirtualInputs::Edge::Up);
}
namespace {
// Escape is asked first and directly, so it works as the back key even when the bindings leave it
// out of "Cancel". The other "Cancel" controls, such as PadB in the built-in bindings, count after
// that.
bool backKey(VirtualInputs::Edge edge) {
    InputSystem* in = input();
    if (!in) return false;
    // Anything but Down is treated as Up, so callers should pass only those two edges.
    const bool escape = edge == VirtualInputs::Edge::Down ? Input::getKeyDown(KeyCode::Escape)
                                                          : Input::getKeyUp(KeyCode::Escape);
    if (escape) return true;
    VirtualInputs& v = in->virtualInputs();
    // Looks for "Cancel" before asking for it, so bindings without that button simply give false.
    return v.bindings().buttons.contains("Cancel") && v.button("Cancel", edge);
}
} // namespace

bool Input::hasAxis(std::string_view name) {
    InputSystem* in = input();
    // Looks at axes only: with the built-in bindings "Fire1" is found, while "Jump", which is just
    // a button, is not.
    return in && in->virtualInputs().bindings().axes.contains(name);
}

bool Input::backKeyDown() { return backKey(VirtualInputs::Edge::Down); }
bool Input::backKeyUp() { return backKey(VirtualInputs::Edge::Up); }

void Input::setVirtualAxis(std::string_view name, float value) {
    if (InputSystem* in = input()) in->virtualInputs().setAxis(name, value);
}
void Input::setVirtualButton(std::string_view name, bool held) {
    if (InputSystem* in = input()) in->virtualInputs().setButton(name, held);
}

Vector2 Input::screenSize() {
    InputSystem* in = input();
    // Without a world this is the size a fresh RawInput starts with, not a zero vector.
    return in ? in->state().screenSize : RawInput{}.screenSize;
}

bool Input::mouseAsFinger() {
    InputSystem* in = input();
    return in && in->mouseAsFinger();
}
void Input::setMouseAsFinger(bool on) {
    if (InputSystem* in = input()) in->setMouseAsFinger(on);
}

bool Input::cursorLocked() {
    InputSystem* in = input();
    return in && in->cursorLocked();
}
void Input::setCursorLocked(bool locked) {
    if (InputSystem* in = input()) in->setCursorLocked(locked);
}

bool Input::mouseButtonsToGame() {
    InputSystem* in = input();
    // The one query here that answers true without a world: mouse buttons go to the game unless an
    // InputSystem says otherwise.
    return !in || in->mouseButtonsToGame();
}
void Input::setMouseButtonsToGame(bool on) {
    if (InputSystem* in = input()) in->setMouseButtonsToGame(on);
}

bool Input::gameInputSuspended() {
    InputSystem* in = input();
    return in && in->gameInputSuspended();
}
void Input::setGameInputSuspended(bool suspended) {
    if (InputSystem* in = input()) in->setGameInputSuspended(suspended);
}

bool Input::focusLost() {
    InputSystem* in = input();
    // True only for the frame in which focus goes away, not for as long as the window stays
    // unfocused.
    return in && !in->state().focused && in->previous().focused;
}

bool Input::quitRequested() {
    InputSystem* in = input();
    return in && in->quitRequested();
}

} // namespace sh
