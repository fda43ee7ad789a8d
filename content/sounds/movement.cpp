// The player's body: footstep loops, climbing, jumping and landing.
#include "content/sounds/layers.h"
#include "content/sounds/recipes.h"

#include "content/sounds/dsp/envelope.h"

namespace sh {
namespace {

using dsp::Sound;

// One footfall: a heel thump and the sole scuffing the floor.
void footfall(const SynthContext& c, Sound& s, float at, float weight, float scuff, int stream, float scuffHz = 900) {
    auto rng = c.white(stream);
    layers::thump(c, s, at, 0.12f, 140 * rng.range(0.9f, 1.1f), 70, 0.02f + 0.015f * weight, 0.6f * weight);
    layers::noiseBurst(c, s, at + 0.005f, 0.1f, 0.004f, 0.025f, scuffHz * rng.range(0.8f, 1.25f), 0.8f, 0.5f * scuff,
                       stream + 1);
    layers::noiseBurst(c, s, at + 0.03f, 0.08f, 0.01f, 0.02f, scuffHz * 3.1f, 1.0f, 0.2f * scuff, stream + 2);
}

// Two steps (left, right) per loop; each decays well inside its half, so the loop is seamless.
Sound steps(const SynthContext& c, float period, float weight, float scuff, float scuffHz) {
    Sound s = c.sound(period);
    footfall(c, s, 0.01f, weight, scuff, 1, scuffHz);
    footfall(c, s, 0.01f + period / 2, weight * 0.9f, scuff, 10, scuffHz);
    return s;
}

Sound walkLoop(const SynthContext& c) { return steps(c, 1.0f, 0.8f, 0.8f, 900); }
// Running: quicker, heavier, and the soles drag more brightly.
Sound runLoop(const SynthContext& c) { return steps(c, 0.64f, 1.2f, 1.1f, 1300); }
// Creeping: slow, soft and muffled.
Sound crouchLoop(const SynthContext& c) { return steps(c, 1.4f, 0.5f, 0.4f, 350); }

Sound climbLoop(const SynthContext& c) {
    const float period = 1.2f;
    Sound s = c.sound(period);
    auto rng = c.white(1);
    for (int i = 0; i < 2; ++i) {
        const float at = 0.01f + i * period / 2;
        // A hand on a metal rung, then a boot on the next.
        dsp::strike(s, at, layers::randomModes(rng, 4, c.hz(500), c.hz(1400), 0.05f, 0.25f));
        layers::noiseBurst(c, s, at, 0.06f, 0.002f, 0.015f, 1200, 1.0f, 0.4f, 2 + i);
        layers::thump(c, s, at + 0.22f, 0.1f, 160, 90, 0.02f, 0.5f);
        dsp::strike(s, at + 0.22f, layers::randomModes(rng, 3, c.hz(350), c.hz(900), 0.06f, 0.2f));
    }
    return s;
}

Sound jump(const SynthContext& c) {
    Sound s = c.sound(0.4f);
    footfall(c, s, 0, 0.7f, 1.2f, 1);                      // push off
    layers::swish(c, s, 0.04f, 0.3f, 400, 1200, 0.5f, 20); // clothes
    s.fadeEnds();
    return s;
}

Sound land(const SynthContext& c) {
    Sound s = c.sound(0.45f);
    layers::thump(c, s, 0, 0.3f, 120, 50, 0.06f, 1.0f);
    footfall(c, s, 0, 1.3f, 1.3f, 1);
    footfall(c, s, 0.05f, 0.8f, 0.8f, 10);
    s.fadeEnds();
    return s;
}

const NamedRecipe table[] = {
    {"walk_loop", walkLoop},   {"run_loop", runLoop}, {"crouch_loop", crouchLoop},
    {"climb_loop", climbLoop}, {"jump", jump},        {"land", land},
};

} // namespace

std::span<const NamedRecipe> movementSounds() { return table; }

} // namespace sh
