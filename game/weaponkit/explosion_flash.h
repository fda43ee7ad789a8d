#pragma once
// The flash of a blast: the light on its object stays at full strength for a moment, then
// dies away to nothing, so the room lights up once and goes back to how it was.
#include "platform/engine.h"

namespace sh {

class ExplosionFlash final : public Behaviour {
public:
    float hold = 0.08f; // seconds at full strength
    float fade = 0.35f; // seconds from full strength to dark

    static void reflect(Reflection<ExplosionFlash>& r);
    void start() override;
    void update() override;

private:
    float peak_ = 0;
    float age_ = 0;
};

} // namespace sh
