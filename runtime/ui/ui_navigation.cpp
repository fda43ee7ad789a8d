#include "runtime/ui/ui_navigation.h"

#include "platform/engine/game_object.h"
#include "platform/ui/back_button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "runtime/input/input_system.h"
#include "runtime/ui/pointer_dispatch.h"
#include "runtime/ui/ui_system.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sh {

namespace {

constexpr double repeatDelay = 0.45;  // seconds a direction is held before it repeats
constexpr double repeatEvery = 0.15;
constexpr float stickPast = 0.5f;     // a stick counts as a push past half way
constexpr float frameWidth = 4;       // pixels of the focus frame
constexpr Color frameColor{1.0f, 0.82f, 0.2f, 1.0f};

Rect rectOf(const Selectable& s) {
    const auto* rt = s.getComponent<RectTransform>();
    return rt ? rt->rect() : Rect{};
}

bool hitsWithin(UiSystem& ui, Vector2 at, const GameObject& o) {
    const GameObject* hit = ui.raycast(at);
    return hit && (hit == &o || hit->transform().isChildOf(o.transform()));
}

// A control scrolled out of its list's view is in reach while the view is: focusing it
// scrolls it in.
bool reaches(UiSystem& ui, const Selectable& s) {
    if (!s.isInteractable()) return false;
    const Rect r = rectOf(s);
    if (r.empty()) return false;
    if (const auto* scroll = s.getComponentInParent<ScrollRect>())
        if (const RectTransform* view = scroll->viewportRect(); view && !view->rect().contains(r.center()))
            return hitsWithin(ui, view->rect().center(), view->gameObject());
    return hitsWithin(ui, r.center(), s.gameObject());
}

// Moves the list the least that shows the whole control.
void scrollIntoView(const Selectable& s) {
    auto* scroll = s.getComponentInParent<ScrollRect>();
    const RectTransform* view = scroll ? scroll->viewportRect() : nullptr;
    const RectTransform* content = scroll ? scroll->content.get() : nullptr;
    if (!view || !content) return;
    const Rect b = rectOf(s), v = view->rect(), c = content->rect();
    Vector2 at = scroll->normalizedPosition();
    if (const float spare = c.width - v.width; scroll->horizontal && spare > 0) {
        const float needed = b.x < v.x ? b.x - v.x : b.xMax() > v.xMax() ? b.xMax() - v.xMax() : 0;
        at.x = std::clamp(at.x + needed / spare, 0.0f, 1.0f);
    }
    // Screen y grows down; the list's position counts 1 at its top.
    if (const float spare = c.height - v.height; scroll->vertical && spare > 0) {
        const float needed = b.y < v.y ? b.y - v.y : b.yMax() > v.yMax() ? b.yMax() - v.yMax() : 0;
        at.y = std::clamp(at.y - needed / spare, 0.0f, 1.0f);
    }
    if (at != scroll->normalizedPosition()) scroll->setNormalizedPosition(at);
}

// Keys, the D-pad and the left stick, by direction (Up, Down, Left, Right).
std::array<bool, 4> directionsHeld(const RawInput& raw) {
    const float x = raw.padAxis(PadAxis::LeftStickX), y = raw.padAxis(PadAxis::LeftStickY);
    return {raw.key(KeyCode::UpArrow) || raw.padButton(PadButton::DpadUp) || y > stickPast,
            raw.key(KeyCode::DownArrow) || raw.padButton(PadButton::DpadDown) || y < -stickPast,
            raw.key(KeyCode::LeftArrow) || raw.padButton(PadButton::DpadLeft) || x < -stickPast,
            raw.key(KeyCode::RightArrow) || raw.padButton(PadButton::DpadRight) || x > stickPast};
}

// The controls of a virtual button as the bindings have them, else the shipped ones: the
// menus must stay usable whatever a bindings file says.
std::vector<Control> controlsOf(InputSystem& in, std::string_view name, std::initializer_list<const char*> shipped) {
    const auto& buttons = in.virtualInputs().bindings().buttons;
    if (auto it = buttons.find(name); it != buttons.end() && !it->second.empty()) return it->second;
    std::vector<Control> out;
    for (const char* n : shipped)
        if (auto c = Control::fromName(n)) out.push_back(*c);
    return out;
}

bool anyHeld(const std::vector<Control>& controls, const RawInput& raw) {
    return std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.held(raw); });
}

// The player reached for the mouse or the screen.
bool pointerUsed(const RawInput& now, const RawInput& before) {
    return now.mouseDelta != Vector2{0, 0} || now.mousePosition != before.mousePosition ||
           (now.mouseButtons & ~before.mouseButtons).any() || !now.fingers.empty();
}

} // namespace

std::vector<Selectable*> UiNavigation::reachable(UiSystem& ui) {
    std::vector<Selectable*> out;
    // Copied: a raycast lays the elements out again into the same list.
    std::vector<GameObject*> objects;
    for (const UiElement& e : ui.elements()) objects.push_back(&e.graphic->gameObject());
    for (GameObject* o : objects) {
        auto* s = o->getComponent<Selectable>();
        if (!s || std::find(out.begin(), out.end(), s) != out.end()) continue;
        if (reaches(ui, *s)) out.push_back(s);
    }
    return out;
}

Selectable* UiNavigation::next(const std::vector<Selectable*>& candidates, const Selectable& from,
                               NavDirection direction) {
    const Vector2 origin = rectOf(from).center();
    const Vector2 way = direction == NavDirection::Up     ? Vector2{0, -1}
                        : direction == NavDirection::Down ? Vector2{0, 1}
                        : direction == NavDirection::Left ? Vector2{-1, 0}
                                                          : Vector2{1, 0};
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* c : candidates) {
        if (c == &from) continue;
        const Vector2 d = rectOf(*c).center() - origin;
        const float along = d.x * way.x + d.y * way.y;
        const float across = std::abs(d.x * way.y - d.y * way.x);
        // Ahead, and within a cone a little wider than a right angle.
        if (along <= 1 || across > along * 2) continue;
        const float score = along + 2 * across;
        if (!best || score < bestScore) best = c, bestScore = score;
    }
    return best;
}

Selectable* UiNavigation::first(const std::vector<Selectable*>& candidates) {
    Selectable* best = nullptr;
    float bestArea = 0;
    bool bestBack = false;
    Rect bestRect;
    for (Selectable* c : candidates) {
        const Rect r = rectOf(*c);
        const float area = r.width * r.height;
        const bool back = c->getComponent<BackButton>() != nullptr;
        bool better = !best || area > bestArea + 0.5f;
        if (best && std::abs(area - bestArea) <= 0.5f) {
            if (back != bestBack)
                better = back;
            else
                better = r.y < bestRect.y - 0.5f || (std::abs(r.y - bestRect.y) <= 0.5f && r.x < bestRect.x);
        }
        if (better) best = c, bestArea = area, bestBack = back, bestRect = r;
    }
    return best;
}

GameObject* UiNavigation::focused() const {
    Selectable* s = focused_.get();
    return s ? &s->gameObject() : nullptr;
}

void UiNavigation::setFocus(Selectable* s) {
    if (Selectable* old = focused_.get()) old->setFocused(false);
    focused_ = s;
    visible_ = s != nullptr;
    if (s) {
        s->setFocused(true);
        scrollIntoView(*s);
    }
}

void UiNavigation::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (!on) {
        visible_ = false;
        if (Selectable* s = focused_.get()) s->setFocused(false);
    }
}

Selectable* UiNavigation::uncovered(UiSystem& ui) {
    // Still covered ones are kept for later; the one in reach and those covered after it go.
    std::erase_if(covered_, [](const Ref<Selectable>& r) { return !r; });
    for (std::size_t i = covered_.size(); i-- > 0;)
        if (Selectable* s = covered_[i].get(); s && reaches(ui, *s)) {
            covered_.resize(i);
            return s;
        }
    return first(reachable(ui));
}

void UiNavigation::drop() {
    if (Selectable* s = focused_.get()) s->setFocused(false);
    focused_ = {};
}

void UiNavigation::press(UiSystem& ui, PointerDispatch& pointers, Selectable& s) {
    const Vector2 centre = rectOf(s).center();
    pointers.press(navigationPointerId, centre, ui.raycast(centre));
    pressing_ = true;
}

void UiNavigation::releasePress(UiSystem& ui, PointerDispatch& pointers) {
    if (!pressing_) return;
    pressing_ = false;
    const PointerEventData* data = pointers.data(navigationPointerId);
    const Vector2 at = data ? data->position : Vector2{0, 0};
    pointers.release(navigationPointerId, at, ui.raycast(at), false);
}

void UiNavigation::update(UiSystem& ui, PointerDispatch& pointers, InputSystem& in, double now) {
    const RawInput& raw = in.state();
    const RawInput& before = in.previous();
    const std::vector<Control> submit = controlsOf(in, "Submit", {"Return", "Space", "PadA"});
    const std::vector<Control> cancel = controlsOf(in, "Cancel", {"Escape", "PadB"});
    const bool submitDown = anyHeld(submit, raw) && !anyHeld(submit, before);
    const bool submitUp = !anyHeld(submit, raw) && anyHeld(submit, before);
    const bool cancelDown = anyHeld(cancel, raw) && !anyHeld(cancel, before);
    const bool cancelUp = !anyHeld(cancel, raw) && anyHeld(cancel, before);

    const std::array<bool, 4> held = directionsHeld(raw), wasHeld = directionsHeld(before);
    int direction = -1;
    for (int d = 0; d < 4; ++d)
        if (held[d] && !wasHeld[d]) direction = d;
    if (direction >= 0) {
        heldDirection_ = direction;
        repeatAt_ = now + repeatDelay;
    } else if (heldDirection_ >= 0 && held[heldDirection_]) {
        if (now >= repeatAt_) {
            direction = heldDirection_;
            repeatAt_ = now + repeatEvery;
        }
    } else {
        heldDirection_ = -1;
    }

    if (!enabled_ || held_) {
        releasePress(ui, pointers);
        backArmed_ = {};
        return;
    }
    if (pointerUsed(raw, before) && visible_) {
        visible_ = false;
        if (Selectable* s = focused_.get()) s->setFocused(false);
    }

    // A focus that went away (hidden, covered by a dialog, switched off) is given up; while the
    // highlight shows it moves to where the player can reach now, into the dialog on top.
    Selectable* focus = focused_.get();
    if (focus && !reaches(ui, *focus)) {
        // Remembered: when what covered it goes, the focus goes back there.
        if (covered_.size() == maxCovered) covered_.erase(covered_.begin());
        covered_.emplace_back(focus);
        drop();
        focus = nullptr;
    }
    if (!focus && visible_) {
        setFocus(uncovered(ui));
        focus = focused_.get();
    }

    if (submitUp) releasePress(ui, pointers);
    // The back button is chosen when the key goes down and pressed when it comes up, and only
    // if it is still in reach: a press that something in front answered itself (an advert, the
    // pause) does not also close what was under it.
    if (cancelDown) {
        backArmed_ = {};
        std::vector<Selectable*> all = reachable(ui);
        for (auto it = all.rbegin(); it != all.rend() && !backArmed_; ++it)
            if ((*it)->getComponent<BackButton>()) backArmed_ = *it;
    }
    if (cancelUp) {
        Selectable* back = backArmed_.get();
        backArmed_ = {};
        if (back && reaches(ui, *back)) {
            const Vector2 centre = rectOf(*back).center();
            pointers.press(navigationPointerId, centre, ui.raycast(centre));
            pointers.release(navigationPointerId, centre, ui.raycast(centre), false);
            pressing_ = false;
            return;
        }
    }
    if (direction < 0 && !submitDown) return;

    // The first key after a pointer only shows where the focus is.
    if (!visible_ || !focus) {
        if (!focus) focus = uncovered(ui);
        setFocus(focus);
        return;
    }
    if (submitDown) {
        if (!componentAs<Slider>(focus)) press(ui, pointers, *focus);
        return;
    }
    const auto way = static_cast<NavDirection>(direction);
    if (auto* slider = componentAs<Slider>(focus); slider && (way == NavDirection::Left || way == NavDirection::Right)) {
        const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10;
        slider->setValue(slider->value() + (way == NavDirection::Right ? step : -step));
        return;
    }
    if (Selectable* to = next(reachable(ui), *focus, way)) {
        releasePress(ui, pointers);
        setFocus(to);
    }
}

void UiNavigation::show(const Rect& r, std::vector<OverlayQuad>& out) const {
    auto quad = [&](float x, float y, float w, float h) {
        OverlayQuad q;
        q.corners[0] = {x, y};
        q.corners[1] = {x + w, y};
        q.corners[2] = {x + w, y + h};
        q.corners[3] = {x, y + h};
        q.uvs[0] = {0, 0};
        q.uvs[1] = {1, 0};
        q.uvs[2] = {1, 1};
        q.uvs[3] = {0, 1};
        q.color = frameColor;
        out.push_back(q);
    };
    const float w = frameWidth, x = r.x - w, y = r.y - w, width = r.width + 2 * w, height = r.height + 2 * w;
    quad(x, y, width, w);
    quad(x, y + height - w, width, w);
    quad(x, y + w, w, height - 2 * w);
    quad(x + width - w, y + w, w, height - 2 * w);
}

void UiNavigation::collect(std::vector<OverlayQuad>& out, Vector2 screen) const {
    if (!enabled_ || held_ || !visible()) return;
    const Selectable* s = focused_.get();
    if (!s || !s->isActiveAndEnabled()) return;
    // A control as large as the screen (a "tap anywhere" cover) has its frame drawn just inside.
    Rect r = rectOf(*s);
    const Rect inside{frameWidth, frameWidth, screen.x - 2 * frameWidth, screen.y - 2 * frameWidth};
    if (!inside.empty()) r = r.intersect(inside);
    show(r, out);
}

} // namespace sh
