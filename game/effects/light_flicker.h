#pragma once
// A light that glides, one physics step at a time, to a new random intensity every
// AccelerateTime seconds; it stands still while game time is frozen.
#include "platform/engine.h"
#include "platform/media/render.h"

namespace sh {

class LightFlicker final : public Behaviour {
public:
    float MinLightIntensity = 0.6f;
    float MaxLightIntensity = 1;
    float AccelerateTime = 0.15f;

    void start() override;
    void fixedUpdate() override;
    static void reflect(Reflection<LightFlicker>& r);

private:
    void step(float seconds);

    float _targetIntensity = 1;
    float _lastIntensity = 1;
    float _timePassed = 0;
    Ref<Light> _lt;
    static constexpr double Tolerance = 0.0001;
};

} // namespace sh
