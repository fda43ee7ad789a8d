/*
 * Tracks whether a control is normal, highlighted, pressed or disabled and tints its graphic to
 * match. Pointer events only change counters; lateUpdate turns these into a state and asks the
 * graphic to fade to that state's colour. The control's own flag and the canvas groups above it
 * override the counters through isInteractable.
 */
#include "platform/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"
#include "runtime/scene/world.h"

namespace sh {

void ColorBlock::reflect(Reflection<ColorBlock>& r) {
    r.field("normalColor", &ColorBlock::normalColor)
        .field("highlightedColor", &ColorBlock::highlightedColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("disabledColor", &ColorBlock::disabledColor);
}
SH_REFLECT(ColorBlock);

void Selectable::reflect(Reflection<Selectable>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("colors", &Selectable::colors)
        .field("targetGraphic", &Selectable::targetGraphic);
}
SH_REFLECT(Selectable);

const std::vector<Ref<CanvasGroup>>& Selectable::groupsAbove() const {
    const World* world = World::current();
    // The list of groups is rebuilt only when the tree's change count moves. A count of 0, also
    // used without a world, never counts as a match, so the walk is then repeated on each call.
    const std::uint64_t now = world ? world->treeChangeCount() : 0;
    if (now == 0 || now != groupsAt_) {
        groups_.clear();
        for (const GameObject* o = &gameObject(); o; o = o->parent())
            for (CanvasGroup* g : o->getComponents<CanvasGroup>()) groups_.emplace_back(g);
        groupsAt_ = now;
    }
    return groups_;
}

bool Selectable::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Ref<CanvasGroup>& ref : groupsAbove())
        if (const CanvasGroup* g = ref.get(); g && !g->interactable) return false;
    return true;
}

SelectionState Selectable::state() const {
    // The order is the priority: disabled hides a press, and a press hides a hover or focus.
    if (!isInteractable()) return SelectionState::Disabled;
    if (presses_ > 0) return SelectionState::Pressed;
    if (hovers_ > 0 || focused_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::onPointerDown(PointerEventData&) {
    // A count rather than a flag, since two fingers can press one control. A press on a control
    // that is not interactable is not counted, which is why the release checks for zero.
    if (isInteractable()) ++presses_;
}
void Selectable::onPointerUp(PointerEventData&) {
    if (presses_ > 0) --presses_;
}
void Selectable::onPointerEnter(PointerEventData&) { ++hovers_; }
void Selectable::onPointerExit(PointerEventData&) {
    if (hovers_ > 0) --hovers_;
}

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::onDisable() {
    // With the counts dropped here, a release or exit that arrives later finds zero and changes
    // nothing.
    presses_ = 0;
    hovers_ = 0;
    if (Graphic* g = targetGraphic.get()) g->crossFadeColor(colors.disabledColor);
}

void Selectable::lateUpdate() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    switch (state()) {
    case SelectionState::Normal:
        g->crossFadeColor(colors.normalColor);
        break;
    case SelectionState::Highlighted:
        g->crossFadeColor(colors.highlightedColor);
        break;
    case SelectionState::Pressed:
        g->crossFadeColor(colors.pressedColor);
        break;
    case SelectionState::Disabled:
        g->crossFadeColor(colors.disabledColor);
        break;
    }
}

} // namespace sh
