/*
 * Tweens a target to finalPosition on enable and puts it back on disable. awake() must run first,
 * because it resolves Panel and records the position that onDisable() restores.
 */
#include "game/effects/simple_move.h"

namespace sh {

GameObject& SimpleMove::target() const { return Panel ? Panel->gameObject() : gameObject(); }

void SimpleMove::awake() {
    if (!Panel) Panel = getComponent<RectTransform>();
    // Remembered the way the tween moves it, so putting it back lands on the same spot.
    if (auto* rect = target().getComponent<RectTransform>())
        startPosition_ = {rect->anchoredPosition.x, rect->anchoredPosition.y, target().transform().localPosition().z};
    else
        startPosition_ = target().transform().position();
}

// The same time serves as delay and duration: with time = 2 the move begins after 2 seconds and
// ends after 4.
void SimpleMove::onEnable() { tween_ = Tweens::move(target(), finalPosition, time).setEase(easeType).setDelay(time); }

void SimpleMove::onDisable() {
    // Cancelled first, so the tween cannot move the target again after the reset.
    tween_.cancel();
    if (auto* rect = target().getComponent<RectTransform>())
        rect->anchoredPosition = {startPosition_.x, startPosition_.y};
    else
        target().transform().setPosition(startPosition_);
}

void SimpleMove::reflect(Reflection<SimpleMove>& r) {
    r.field("Panel", &SimpleMove::Panel)
        .field("finalPosition", &SimpleMove::finalPosition)
        .field("time", &SimpleMove::time)
        .field("easeType", &SimpleMove::easeType);
}
SH_REFLECT(SimpleMove);

} // namespace sh
