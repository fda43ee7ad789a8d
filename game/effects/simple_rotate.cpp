#include "game/effects/simple_rotate.h"

namespace sh {

void SimpleRotate::onEnable() {
    if (!Panel) Panel = &gameObject();
    tween_ = Tweens::rotateAround(*Panel, worldUp, angle, time).setEase(easeType).setLoopPingPong();
}

// A ping-pong never ends by itself: without this, every enable would add another.
void SimpleRotate::onDisable() { tween_.cancel(); }

void SimpleRotate::reflect(Reflection<SimpleRotate>& r) {
    r.field("Panel", &SimpleRotate::Panel)
        .field("time", &SimpleRotate::time)
        .field("angle", &SimpleRotate::angle)
        .field("easeType", &SimpleRotate::easeType);
}
SH_REFLECT(SimpleRotate);

} // namespace sh
