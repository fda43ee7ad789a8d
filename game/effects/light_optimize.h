#pragma once
// Switches its light off while the player is farther than availableDistance and on again when
// closer; exactly at the distance the light stays as it is.
#include "platform/engine.h"
#include "platform/media/render.h"

namespace sh {

class LightOptimize final : public Behaviour {
public:
    float availableDistance = 15;
    float Distance = 0;

    void start() override;
    void update() override;
    static void reflect(Reflection<LightOptimize>& r);

private:
    Ref<Light> Lightcomponent;
    Ref<GameObject> Player;
};

} // namespace sh
