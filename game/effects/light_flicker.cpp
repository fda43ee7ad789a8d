/*
 * Moves a light's intensity through straight-line glides between random levels. start() caches the
 * light and the intensity it was authored with, then runs the first step; fixedUpdate() runs the
 * rest. The opening glide heads for the initial _targetIntensity of 1, and each arrival draws the
 * next goal.
 */
#include "game/effects/light_flicker.h"

#include <algorithm>
#include <cmath>

namespace sh {

void LightFlicker::start() {
    _lt = getComponent<Light>();
    if (!_lt) {
        Log::error("LightFlicker: " + name() + " has no light");
        return;
    }
    _lastIntensity = _lt->intensity;
    step(Time::fixedDeltaTime());
}

void LightFlicker::fixedUpdate() { step(Time::deltaTime()); }

void LightFlicker::step(float seconds) {
    Light* light = _lt.get();
    if (!light) return;
    _timePassed += seconds;
    // No glide time means arriving at once, not a division by zero.
    float t = AccelerateTime > 0 ? std::clamp(_timePassed / AccelerateTime, 0.0f, 1.0f) : 1.0f;
    // Gliding from 1 to 0.6, half of AccelerateTime gives t = 0.5 and an intensity of 0.8.
    light->intensity = _lastIntensity + (_targetIntensity - _lastIntensity) * t;
    if (std::abs(double(light->intensity) - double(_targetIntensity)) < Tolerance) {
        _lastIntensity = light->intensity;
        _targetIntensity = Random::range(MinLightIntensity, MaxLightIntensity);
        _timePassed = 0;
    }
}

void LightFlicker::reflect(Reflection<LightFlicker>& r) {
    r.field("MinLightIntensity", &LightFlicker::MinLightIntensity)
        .field("MaxLightIntensity", &LightFlicker::MaxLightIntensity)
        .field("AccelerateTime", &LightFlicker::AccelerateTime);
}
SH_REFLECT(LightFlicker);

} // namespace sh
