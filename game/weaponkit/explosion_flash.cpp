/*
 * Takes the light's intensity once in start() as the peak, then sets it every frame from that peak
 * and the time passed.
 */
#include "game/weaponkit/explosion_flash.h"

#include "platform/media/render.h"

#include <algorithm>

namespace sh {

void ExplosionFlash::reflect(Reflection<ExplosionFlash>& r) {
    r.field("hold", &ExplosionFlash::hold).field("fade", &ExplosionFlash::fade);
}
SH_REFLECT(ExplosionFlash);

void ExplosionFlash::start() {
    if (Light* light = getComponent<Light>()) peak_ = light->intensity;
}

void ExplosionFlash::update() {
    Light* light = getComponent<Light>();
    if (!light) return;
    age_ += Time::deltaTime();
    const float past = age_ - std::max(0.0f, hold);
    // At hold 0.08, fade 0.35 and age 0.255, left is 0.5 and the light at a quarter of peak_. Zero
    // fade is a plain cut-off, avoiding a division by zero.
    const float left = fade > 0 ? std::clamp(1 - past / fade, 0.0f, 1.0f) : (past > 0 ? 0.0f : 1.0f);
    light->intensity = peak_ * left * left; // quick to drop, slow to go out
}

} // namespace sh
