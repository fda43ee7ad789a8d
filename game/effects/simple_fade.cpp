#include "game/effects/simple_fade.h"

namespace sh {

void SimpleFade::onEnable() {
    if (!Panel) Panel = getComponent<RectTransform>();
    GameObject& target = Panel ? Panel->gameObject() : gameObject();
    tween_ = Tweens::alpha(target, alphaSizeTo, time).setFrom(alphaSizeFrom).setEase(easeType);
}

// A fade left running would fight the next one started on enable.
void SimpleFade::onDisable() { tween_.cancel(); }

void SimpleFade::reflect(Reflection<SimpleFade>& r) {
    r.field("Panel", &SimpleFade::Panel)
        .field("alphaSizeFrom", &SimpleFade::alphaSizeFrom)
        .field("alphaSizeTo", &SimpleFade::alphaSizeTo)
        .field("time", &SimpleFade::time)
        .field("easeType", &SimpleFade::easeType);
}
SH_REFLECT(SimpleFade);

} // namespace sh
