#include "platform/ui/selectable.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"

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

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupStateOf(gameObject()).interactable;
}

SelectionState Selectable::state() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (presses_ > 0) return SelectionState::Pressed;
    if (hovers_ > 0) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::onPointerDown(PointerEventData&) {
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
