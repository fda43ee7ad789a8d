/*
 * Stretches Perlin noise over the flicker range each frame, using a coordinate drawn once in
 * start().
 */
#include "game/effects/light_noise_flicker.h"

namespace sh {

void Lightflicker::start() { randomintensity = Random::range(0.0f, 6.0f); }

void Lightflicker::update() {
    float noise = Noise::perlin(randomintensity, Time::time());
    mylight = getComponent<Light>();
    if (!mylight) {
        // update() looks for the light every frame, so the flag keeps a missing one to a single
        // log line.
        if (!reported_) Log::error("Lightflicker: " + name() + " has no light");
        reported_ = true;
        return;
    }
    mylight->intensity = minFlickerIntensity + (maxFlickerIntensity - minFlickerIntensity) * noise;
}

void Lightflicker::reflect(Reflection<Lightflicker>& r) {
    r.field("minFlickerIntensity", &Lightflicker::minFlickerIntensity)
        .field("maxFlickerIntensity", &Lightflicker::maxFlickerIntensity);
}
SH_REFLECT(Lightflicker);

} // namespace sh
