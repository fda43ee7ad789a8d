/*
 * Turns pointer positions and the objects under them into hover, press, click and drag calls. Each
 * pointer id has a record that carries its hovered, pressed and draggable objects from press
 * through move to release. Targets are searched upwards from the hit separately for each kind of
 * handler, so one finger can press a button and drag the list around it. The record's data is
 * passed to the handlers, so it is updated before they are called.
 */
#include "runtime/ui/pointer_dispatch.h"

#include "platform/engine/game_object.h"

#include <glm/geometric.hpp>
#include <vector>

namespace sh {

namespace {

bool live(Component& c) {
    // A Behaviour has its own enabled switch; for other components the object's activity decides.
    if (auto* b = componentAs<Behaviour>(&c)) return b->isActiveAndEnabled();
    return c.gameObject().activeInHierarchy();
}

// Collected as references, so deliver can tell when an earlier handler has destroyed a later one.
template <class I>
std::vector<Ref<Component>> handlersOn(GameObject& o) {
    std::vector<Ref<Component>> out;
    for (const auto& c : o.components())
        if (componentAs<I>(c.get()) && live(*c)) out.push_back(c.get());
    return out;
}

// The nearest object from `from` up through its parents with a live handler for I.
template <class I>
GameObject* findHandler(GameObject* from) {
    // An object whose handlers are all switched off is passed over, and the event goes to a parent
    // instead.
    for (GameObject* o = from; o; o = o->parent())
        if (!handlersOn<I>(*o).empty()) return o;
    return nullptr;
}

// Every live handler for I on the object; a handler may switch the others off or destroy
// things, so each is looked up again before it is called.
template <class I, class F>
void deliver(GameObject* target, F call) {
    if (!target) return;
    for (const Ref<Component>& c : handlersOn<I>(*target))
        if (Component* comp = c.get(); comp && live(*comp)) call(*componentAs<I>(comp));
}

} // namespace

bool PointerDispatch::isDown(int id) const {
    auto it = pointers_.find(id);
    return it != pointers_.end() && it->second.down;
}

void PointerDispatch::hoverTo(Pointer& p, GameObject* hit) {
    GameObject* next = findHandler<IPointerEnterHandler>(hit);
    GameObject* prev = p.hover.get();
    // Handling objects are compared, not raw hits, so moving between two children of one button
    // causes no exit and enter.
    if (next == prev) return;
    p.hover = next;
    deliver<IPointerExitHandler>(prev, [&](IPointerExitHandler& h) { h.onPointerExit(p.data); });
    deliver<IPointerEnterHandler>(next, [&](IPointerEnterHandler& h) { h.onPointerEnter(p.data); });
}

void PointerDispatch::press(int id, Vector2 position, GameObject* hit) {
    // A second press without a release first ends the old one as canceled, so its handlers get
    // their up call but no click. The record is fetched only afterwards, because release may erase
    // it.
    if (isDown(id)) release(id, pointers_[id].data.position, nullptr, true);
    Pointer& p = pointers_[id];
    p.data = PointerEventData{};
    p.data.pointerId = id;
    p.data.position = position;
    p.data.pressPosition = position;
    p.data.pointerCurrent = hit;
    p.down = true;
    p.clickable = true;
    hoverTo(p, hit);

    GameObject* down = findHandler<IPointerDownHandler>(hit);
    // An object that handles only clicks still becomes the press target; otherwise release would
    // have nothing to click.
    GameObject* press = down ? down : findHandler<IPointerClickHandler>(hit);
    p.press = press;
    p.drag = findHandler<IDragHandler>(hit);
    p.data.pointerPress = press;
    deliver<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(p.data); });
}

void PointerDispatch::move(int id, Vector2 position, GameObject* hit) {
    // Creates the record when the id is new, so a pointer can hover without having pressed.
    Pointer& p = pointers_[id];
    p.data.pointerId = id;
    p.data.delta = position - p.data.position;
    p.data.position = position;
    p.data.pointerCurrent = hit;
    p.data.pointerPress = p.press.get();
    hoverTo(p, hit);
    if (!p.down) return;
    GameObject* drag = p.drag.get();
    // Measured from where the press began, so slow movement adds up. Once set, dragging holds
    // until release even if the pointer comes back.
    if (drag && !p.data.dragging && glm::length(position - p.data.pressPosition) >= dragThreshold) {
        p.data.dragging = true;
        p.data.pointerDrag = drag;
        deliver<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(p.data); });
        // Dragging something else (a list under a button) takes the press away: no click.
        if (GameObject* press = p.press.get(); press && press != drag) {
            deliver<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(p.data); });
            p.press.reset();
            p.data.pointerPress = nullptr;
            p.clickable = false;
        }
    }
    // The move that crosses the threshold also gets its first onDrag right after onBeginDrag. A
    // move that changes nothing sends none.
    if (p.data.dragging && drag && p.data.delta != Vector2{0, 0}) {
        p.data.pointerDrag = drag;
        deliver<IDragHandler>(drag, [&](IDragHandler& h) { h.onDrag(p.data); });
    }
}

void PointerDispatch::release(int id, Vector2 position, GameObject* hit, bool canceled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    Pointer& p = it->second;
    // The last stretch goes through move first, so drag handlers see the final position before the
    // up call, and it may still start a drag.
    if (position != p.data.position) move(id, position, hit);
    p.data.delta = {0, 0};
    p.data.pointerCurrent = hit;
    // Cleared before any handler runs, so a nested release of the same pointer returns early.
    p.down = false;
    GameObject* press = p.press.get();
    p.data.pointerPress = press;
    deliver<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(p.data); });
    // Pressing one object and lifting over another clicks neither. An object that is both pressed
    // and dragged still gets its click if the pointer lifts over it; dragging is still set then,
    // so its handler can tell.
    if (!canceled && p.clickable && press && findHandler<IPointerClickHandler>(hit) == press)
        deliver<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.onPointerClick(p.data); });
    if (p.data.dragging)
        if (GameObject* drag = p.drag.get())
            deliver<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.onEndDrag(p.data); });
    // A finger (or a tap) that lifts is gone; the mouse stays where it is and keeps hovering.
    if (id != mousePointerId) {
        // Exit handlers receive the record's data, so they must run before it is erased.
        hoverTo(p, nullptr);
        pointers_.erase(it);
        return;
    }
    // The mouse's record lives on, so what belonged to this press is cleared by hand.
    p.press.reset();
    p.drag.reset();
    p.data.dragging = false;
    p.data.pointerDrag = nullptr;
    p.data.pointerPress = nullptr;
}

void PointerDispatch::cancelMissing(const std::set<int>& alive) {
    // Ids are gathered first because release and erase change the map being walked. Negative ids
    // are not checked against the set and stay.
    std::vector<int> gone;
    for (const auto& [id, p] : pointers_)
        if (id >= 0 && !alive.count(id)) gone.push_back(id);
    for (int id : gone) {
        Pointer& p = pointers_[id];
        if (p.down)
            release(id, p.data.position, nullptr, true);
        else {
            hoverTo(p, nullptr);
            pointers_.erase(id);
        }
    }
}

} // namespace sh
