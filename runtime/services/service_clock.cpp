/*
 * Passes unscaled frame time to a callback, so services keep counting while the game's time scale
 * is zero; a clock with no callback set does nothing.
 */
#include "runtime/services/service_clock.h"

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"

namespace sh {

void ServiceClock::update() {
    if (onTick) onTick(Time::unscaledDeltaTime());
}

SH_REFLECT(ServiceClock);

ServiceClock* makeServiceClock(const char* name, std::function<void(float)> onTick) {
    GameObject* object = GameObject::create(name);
    Object::dontDestroyOnLoad(object);
    auto* clock = object->addComponent<ServiceClock>();
    clock->onTick = std::move(onTick);
    return clock;
}

} // namespace sh
