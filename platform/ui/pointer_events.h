#pragma once
// What game code implements to hear pointers. The event system delivers each event to the
// nearest live component implementing the interface, from the element hit up through its
// parents. Pointer ids: -1 the mouse, 0 and up a finger's id, -2 a script's tap.
#include "platform/math.h"

namespace sh {

class GameObject;

inline constexpr int mousePointerId = -1;
inline constexpr int scriptTapPointerId = -2;

struct PointerEventData {
    int pointerId = mousePointerId;
    Vector2 position{0, 0};               // screen pixels, y down
    Vector2 delta{0, 0};                  // movement since the previous frame
    Vector2 pressPosition{0, 0};          // where it went down
    GameObject* pointerPress = nullptr;   // the object that took the press
    GameObject* pointerCurrent = nullptr; // what the pointer is over now (the graphic's object)
    GameObject* pointerDrag = nullptr;    // the object being dragged, once a drag began
    bool dragging = false;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& event) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& event) = 0;
};
// Up on the same object that took the down.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& event) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& event) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& event) = 0;
};
// A drag begins once a pressed pointer has moved a few pixels; then drag comes every frame
// it moves, and end drag when it lifts.
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& event) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData& event) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& event) = 0;
};

} // namespace sh
