#pragma once
// Menus and dialogs without a pointer: one selectable has the focus; the arrows, the D-pad and
// the left stick move it to the nearest control in that direction that a finger could reach
// (so a dialog on top keeps the focus to itself), the "Submit" controls press it, left and
// right change a focused slider, and a "Cancel" control presses the frontmost reachable
// BackButton (found on the press, pressed on the release). A mouse or a finger hides the highlight until a key or pad is used.
#include "platform/engine/object.h"
#include "platform/ui/rect.h"
#include "platform/ui/selectable.h"
#include "runtime/render/overlay.h"

#include <vector>

namespace sh {

class InputSystem;
class PointerDispatch;
class UiSystem;
struct RawInput;

enum class NavDirection { Up, Down, Left, Right };

// A pointer id of its own, so a key's press never disturbs the mouse's or a finger's.
inline constexpr int navigationPointerId = -3;

class UiNavigation {
public:
    void update(UiSystem& ui, PointerDispatch& pointers, InputSystem& in, double now);
    void collect(std::vector<OverlayQuad>& out, Vector2 screen) const; // the focus frame

    GameObject* focused() const;
    bool visible() const { return visible_ && focused_; }
    void setFocus(Selectable* s);
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    void setHeld(bool held) { held_ = held; }

    // Every selectable a finger could press now: interactable, and its centre hits it or a
    // child. In draw order, back to front.
    static std::vector<Selectable*> reachable(UiSystem& ui);
    // Of `candidates`, the nearest to `from` in `direction`, or null. Nearness counts the
    // distance across twice, so a control straight ahead wins over a closer one off to a side.
    static Selectable* next(const std::vector<Selectable*>& candidates, const Selectable& from, NavDirection direction);
    // Where the focus starts: the largest control (the menu's main button), a back button on
    // a tie (the harmless choice in a yes/no dialog), then the first in reading order.
    static Selectable* first(const std::vector<Selectable*>& candidates);

private:
    void show(const Rect& r, std::vector<OverlayQuad>& out) const;
    void press(UiSystem& ui, PointerDispatch& pointers, Selectable& s);
    void releasePress(UiSystem& ui, PointerDispatch& pointers);
    void drop();
    // The latest covered focus that is in reach again, else where a focus starts.
    Selectable* uncovered(UiSystem& ui);
    static constexpr std::size_t maxCovered = 8;
    std::vector<Ref<Selectable>> covered_; // focuses a dialog covered, oldest first

    Ref<Selectable> focused_;
    Ref<Selectable> backArmed_; // the back button the back key's press found in reach
    bool visible_ = false;
    bool enabled_ = true;
    bool held_ = false;
    bool pressing_ = false;
    // The direction held, and when it next repeats (unscaled seconds).
    int heldDirection_ = -1;
    double repeatAt_ = 0;
};

} // namespace sh
