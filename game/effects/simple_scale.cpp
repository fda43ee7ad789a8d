/*
 * Starts a scale tween on enable and cancels it on disable. Nothing here records or restores the
 * original scale.
 */
#include "game/effects/simple_scale.h"

namespace sh {

void SimpleScale::onEnable() {
    if (!Panel) Panel = getComponent<RectTransform>();
    GameObject& target = Panel ? Panel->gameObject() : gameObject();
    tween_ = Tweens::scale(target, finalSize, time).setEase(easeType);
    if (isLoop)
        tween_.setLoopPingPong();
    else
        tween_.setLoopOnce();
}

// A looping tween has no end of its own, so it must be stopped before the next enable starts
// another.
void SimpleScale::onDisable() { tween_.cancel(); }

void SimpleScale::reflect(Reflection<SimpleScale>& r) {
    r.field("Panel", &SimpleScale::Panel)
        .field("finalSize", &SimpleScale::finalSize)
        .field("time", &SimpleScale::time)
        .field("easeType", &SimpleScale::easeType)
        .field("isLoop", &SimpleScale::isLoop);
}
SH_REFLECT(SimpleScale);

} // namespace sh
