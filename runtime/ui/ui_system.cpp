/*
 * Turns the live canvases into one draw-ordered element list and feeds it to both hit testing and
 * drawing. The UI stage takes the screen size and input state, raycasts the mouse and each touch,
 * passes the results to the pointer dispatcher, then lets navigation act. The overlay collector
 * later reads the same kind of list to make quads, with the focus frame after them. Tree changes
 * only set stale flags; the next request for elements does the work. Each request refills one
 * shared vector, so a raycast overwrites the list an earlier caller still refers to.
 */
#include "runtime/ui/ui_system.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "runtime/input/input_script.h"
#include "runtime/input/input_system.h"
#include "runtime/scene/world.h"
#include "runtime/text/language.h"
#include "runtime/ui/ui_mesh.h"

#include <algorithm>

namespace sh {

namespace {

bool tapFromScript(const std::string& path) {
    World* world = World::current();
    UiSystem* ui = world ? world->findModule<UiSystem>() : nullptr;
    return ui && ui->tap(path);
}

} // namespace

UiSystem* uiSystem() {
    World* world = World::current();
    return world ? &world->module<UiSystem>() : nullptr;
}

// Asks the UI first, then the input state, so callers get a usable size before the UI module
// exists. With neither it is 1280 by 720.
Vector2 uiScreenSize() {
    World* world = World::current();
    if (!world) return {1280, 720};
    if (UiSystem* ui = world->findModule<UiSystem>()) return ui->screenSize();
    if (InputSystem* in = world->findModule<InputSystem>()) return in->state().screenSize;
    return {1280, 720};
}

// The overlay and tree callbacks hold only a weak pointer to self_. Once the module is destroyed
// the lock fails and they do nothing, so self_ must not be shared with anything that outlives the
// module.
UiSystem::UiSystem(World& world) : world_(world), self_(std::make_shared<UiSystem*>(this)) {
    world_.stages.uiEvents.push_back([this] { processEvents(); });
    std::weak_ptr<UiSystem*> weak = self_;
    world_.module<OverlayRegistry>().add([weak](std::vector<OverlayQuad>& out, Vector2 screen) {
        if (auto self = weak.lock()) (*self)->collect(out, screen);
    });
    world_.treeObservers.push_back([weak](GameObject& o) {
        if (auto self = weak.lock()) (*self)->treeChanged(o);
    });
    // A plain function, not bound to this module: it looks up the current world at each tap and
    // answers false when there is no UI.
    InputScript::setTapHandler(&tapFromScript);
    refreshScreen();
}

UiSystem::~UiSystem() { InputScript::setTapHandler(nullptr); }

// Adding a canvas twice keeps its first place, which decides ties in sortingOrder.
void UiSystem::addCanvas(Canvas& canvas) {
    Ref<Canvas> ref(&canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
    rootsStale_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
    Ref<Canvas> ref(&canvas);
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c == ref; });
    rootsStale_ = true;
}

void UiSystem::treeChanged(GameObject& object) {
    // A change at or above a canvas may make it a root or stop it being one.
    for (const Ref<Canvas>& c : canvases_)
        if (const Canvas* p = c.get(); p && p->transform().isChildOf(object.transform())) rootsStale_ = true;
    // Only lists this object touches are walked again; the others keep their elements.
    for (CanvasList& list : roots_)
        if (list.touches(object)) list.markStale();
}

// A canvas that stays a root has its list moved across, not remade, so a canvas coming or going
// does not force the rest to be walked again.
void UiSystem::refreshRoots() {
    rootsStale_ = false;
    std::vector<CanvasList> kept;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !isRootCanvas(c->gameObject())) continue;
        auto old = std::find_if(roots_.begin(), roots_.end(), [&](const CanvasList& l) { return l.canvas() == c; });
        kept.push_back(old != roots_.end() ? std::move(*old) : CanvasList(*c));
    }
    roots_ = std::move(kept);
}

void UiSystem::refreshScreen() {
    if (InputSystem* in = world_.findModule<InputSystem>()) screen_ = in->state().screenSize;
    if (screen_.x <= 0 || screen_.y <= 0) screen_ = {1280, 720};
}

// The pointers in drawOrder_ point into roots_, so they are refilled on each call and hold only
// until the roots are next refreshed.
const std::vector<UiElement>& UiSystem::elements() {
    if (rootsStale_) refreshRoots();
    // Root canvases by sortingOrder, then the order they went live; read each time, as a
    // canvas's order may be set at any moment.
    drawOrder_.clear();
    for (CanvasList& list : roots_) {
        if (!list.canvas()) {
            rootsStale_ = true; // gone without a word; dropped next time
            continue;
        }
        drawOrder_.push_back(&list);
    }
    // The sort must be stable: orders 0, 5, 0 draw as first, third, second, keeping equal canvases
    // in the order they went live.
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const CanvasList* a, const CanvasList* b) {
        return a->canvas()->sortingOrder < b->canvas()->sortingOrder;
    });
    elements_.clear();
    for (CanvasList* list : drawOrder_) {
        if (list->stale()) {
            list->rebuild();
            ++rebuilds_;
        }
        // Runs for every list, rebuilt or not, because the screen size may have changed while the
        // tree did not.
        list->appendElements(screen_, elements_);
    }
    return elements_;
}

GameObject* UiSystem::raycast(Vector2 point) {
    const UiElement* e = hitTest(elements(), point);
    return e ? &e->graphic->gameObject() : nullptr;
}

bool UiSystem::isPointerOver(int pointerId) { return pointers_.over(pointerId); }

// Succeeds only if the centre hits the target or something beneath it in the tree, so a control
// covered by a dialog returns false and gets no events.
bool UiSystem::tap(const std::string& path) {
    GameObject* target = GameObject::find(path);
    if (!target) return false;
    auto* rt = target->getComponent<RectTransform>();
    if (!rt) return false;
    const Vector2 centre = rt->rect().center();
    GameObject* hit = raycast(centre);
    if (!hit || !(hit == target || hit->transform().isChildOf(target->transform()))) return false;
    pointers_.press(scriptTapPointerId, centre, hit);
    // Raycast again, since handlers run by the press may have moved or hidden the target.
    pointers_.release(scriptTapPointerId, centre, raycast(centre), false);
    return true;
}

// The screen size is settled before the first raycast, as every hit depends on the layout it
// gives.
void UiSystem::processEvents() {
    InputSystem& in = world_.module<InputSystem>();
    // The one place a frame looks at the language setting; labels read what it found.
    Language::refresh();
    refreshScreen();
    pointers_.beginFrame();
    const RawInput& now = in.state();
    const RawInput& before = in.previous();

    // With the mouse standing in for finger 0 it arrives below as that finger.
    const Vector2 mouse = now.mousePosition;
    // A locked cursor belongs to the view: a press already under way is cancelled, and the UI
    // hears nothing more from the mouse until it is free again.
    const bool locked = in.cursorLocked();
    GameObject* mouseHit = locked ? nullptr : raycast(mouse);
    pointers_.markOver(mousePointerId, mouseHit != nullptr);
    if (locked) {
        // Sent only if button 0 was down last frame; the null target and the true flag make it a
        // cancel, not a click.
        if (before.mouseButtons[0] && !in.mouseAsFinger()) pointers_.release(mousePointerId, mouse, nullptr, true);
    } else if (!in.mouseAsFinger()) {
        const bool held = now.mouseButtons[0], was = before.mouseButtons[0];
        pointers_.move(mousePointerId, mouse, mouseHit);
        if (held && !was) pointers_.press(mousePointerId, mouse, mouseHit);
        // A fresh raycast, because the move just sent may have changed what lies under the mouse.
        if (!held && was) pointers_.release(mousePointerId, mouse, raycast(mouse), false);
    }

    // Includes fingers that end this frame; it tells the dispatcher which ids the input still
    // reports.
    std::set<int> alive;
    for (const Touch& t : in.touches()) {
        alive.insert(t.fingerId);
        GameObject* hit = raycast(t.position);
        pointers_.markOver(t.fingerId, hit != nullptr);
        switch (t.phase) {
        case TouchPhase::Began:
            pointers_.press(t.fingerId, t.position, hit);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            pointers_.move(t.fingerId, t.position, hit);
            break;
        case TouchPhase::Ended:
            pointers_.release(t.fingerId, t.position, raycast(t.position), false);
            break;
        case TouchPhase::Canceled:
            pointers_.release(t.fingerId, t.position, nullptr, true);
            break;
        }
    }
    pointers_.cancelMissing(alive);
    // Runs last, so navigation sees the UI as the mouse and fingers left it. Unscaled time keeps
    // held directions repeating at the same pace whatever the time scale.
    navigation_.update(*this, pointers_, in, world_.clock.unscaledTime);
}

void UiSystem::collect(std::vector<OverlayQuad>& out, Vector2 screenSize) {
    // The renderer's size replaces the input's until the next UI stage reads it again; a zero or
    // negative size is ignored and the last one stays.
    if (screenSize.x > 0 && screenSize.y > 0) screen_ = screenSize;
    for (const UiElement& e : elements()) appendQuads(e, out);
    navigation_.collect(out, screen_);
}

} // namespace sh
