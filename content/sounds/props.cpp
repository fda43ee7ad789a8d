// Household things: objects dropped on the floor, doors, and the interface click.
#include "content/sounds/layers.h"
#include "content/sounds/recipes.h"

#include "content/sounds/dsp/envelope.h"
#include "content/sounds/dsp/filters.h"
#include "content/sounds/dsp/oscillator.h"

#include <cmath>

namespace sh {
namespace {

using dsp::Sound;

// The common fall behind the bottle, can, box, wood and metal, which differ only in the numbers
// they pass. One set of ringing modes is drawn for the whole fall and handed to the bounces.
Sound dropped(const SynthContext& c, float seconds, int modeCount, float lowHz, float highHz, float ringTau,
              float modeGain, int bounces, float gap, float restitution, float thudHz, float thudGain) {
    Sound s = c.sound(seconds);
    auto rng = c.white(1);
    layers::bounce(c, s, 0, layers::randomModes(rng, modeCount, lowHz, highHz, ringTau, modeGain), bounces, gap,
                   restitution, thudHz, thudGain, 2);
    s.fadeEnds();
    return s;
}

// A bottle that survives the fall: bright glass rings and little bounces.
Sound dropBottle(const SynthContext& c) {
    // Fewer and higher modes than the can, with twice its ring time (0.12 against 0.06), set glass
    // apart from tin.
    return dropped(c, 1.0f, 4, 1800, 4200, 0.12f, 0.4f, 4, 0.16f, 0.6f, 300, 0.2f);
}
// An empty tin can: thin, clattery.
Sound dropCan(const SynthContext& c) {
    return dropped(c, 1.0f, 6, 900, 3500, 0.06f, 0.35f, 5, 0.12f, 0.65f, 250, 0.2f);
}
// A cardboard box: all thud, no ring.
Sound dropBox(const SynthContext& c) { return dropped(c, 0.5f, 3, 180, 400, 0.015f, 0.2f, 2, 0.09f, 0.35f, 90, 1.0f); }
// A wooden object: a hollow knock.
Sound dropWood(const SynthContext& c) {
    return dropped(c, 0.7f, 4, 350, 1100, 0.035f, 0.5f, 3, 0.14f, 0.45f, 140, 0.6f);
}
// A heavy metal object: low clang.
Sound dropMetal(const SynthContext& c) { return dropped(c, 1.4f, 6, 220, 1300, 0.3f, 0.35f, 3, 0.2f, 0.4f, 110, 0.8f); }

// A book: a flat slap of paper and board.
Sound dropBook(const SynthContext& c) {
    Sound s = c.sound(0.4f);
    layers::noiseBurst(c, s, 0, 0.15f, 0.0005f, 0.02f, 1100, 0.6f, 1.0f, 1);
    layers::thump(c, s, 0, 0.12f, 150, 90, 0.025f, 0.6f);
    // A second slap 90 ms later at a quarter of the gain, on its own stream so it does not repeat
    // the first one's noise.
    layers::noiseBurst(c, s, 0.09f, 0.1f, 0.001f, 0.012f, 1400, 0.6f, 0.25f, 2);
    s.fadeEnds();
    return s;
}

// Hinges under load: a rubbed friction pulse train whose rate wanders.
void creak(const SynthContext& c, Sound& s, float at, float seconds, float fromHz, float toHz, float gain) {
    const float rate = static_cast<float>(c.rate);
    // The oscillators and the filter stay outside the lambda because they carry phase and state
    // from one sample to the next.
    dsp::Oscillator osc(rate), drift(rate);
    auto body = dsp::Biquad::bandpass(c.hz(1100), 3, rate);
    s.add(at, seconds, [&](float t) {
        // The rate strays up to 15% either side of the sweep, about three times a second: at 40 Hz
        // it moves between 34 and 46. Pitch scales the sweep but not the speed of the wander.
        const float f = c.hz(dsp::sweep(t, fromHz, toHz, seconds)) * (1 + 0.15f * drift.sine(3.1f));
        // Narrow pulses set off the fixed band near 1100 Hz, so the creak speeds up while its body
        // keeps its tone.
        return body.process(osc.square(f, 0.1f)) * dsp::bump(t, seconds) * gain;
    });
}

void latch(const SynthContext& c, Sound& s, float at, float gain, int stream) {
    layers::click(c, s, at, 2400, gain, stream);
    // Moved 50 streams on so the modes do not share draws with the click. Callers should keep
    // their own stream numbers clear of that one too: the doors' latches use 1 and 3, and so also
    // 51 and 53.
    auto rng = c.white(stream + 50);
    dsp::strike(s, at, layers::randomModes(rng, 3, c.hz(1400), c.hz(2600), 0.04f, 0.2f * gain));
}

Sound doorOpen(const SynthContext& c) {
    Sound s = c.sound(1.1f);
    latch(c, s, 0, 0.8f, 1);
    creak(c, s, 0.08f, 0.9f, 40, 90, 0.8f);
    layers::swish(c, s, 0.15f, 0.8f, 200, 500, 0.3f, 2);
    s.fadeEnds();
    return s;
}

// The air sweeps down instead of up and runs into the slam at 0.33 s; the latch catches 30 ms
// after that. Move the thump and the burst together, as they form one impact.
Sound doorClose(const SynthContext& c) {
    Sound s = c.sound(0.9f);
    layers::swish(c, s, 0, 0.35f, 500, 200, 0.3f, 1);
    layers::thump(c, s, 0.33f, 0.4f, 110, 55, 0.07f, 1.0f);
    layers::noiseBurst(c, s, 0.33f, 0.2f, 0.001f, 0.03f, 600, 0.7f, 0.6f, 2);
    latch(c, s, 0.36f, 1.0f, 3);
    s.fadeEnds();
    return s;
}

Sound uiClick(const SynthContext& c) {
    Sound s = c.sound(0.08f);
    dsp::Oscillator osc(static_cast<float>(c.rate));
    s.add(0, 0.08f, [&](float t) {
        // The modulation depth starts at 1.5 and decays quickly, so a bright onset settles towards
        // a plain tone.
        return osc.fm(c.hz(1800), 2.0f, 1.5f * dsp::expDecay(t, 0.01f)) * dsp::attackDecay(t, 0.0008f, 0.012f);
    });
    layers::click(c, s, 0, 5000, 0.3f, 1);
    // The opening fade is shorter than the 0.8 ms attack, so it does not blunt the click.
    s.fadeEnds(0.0005f, 0.01f);
    return s;
}

// These names are the ones a "synth:" recipe asks for, so renaming an entry breaks the recipes
// that use it.
const NamedRecipe table[] = {
    {"drop_bottle", dropBottle}, {"drop_can", dropCan},     {"drop_box", dropBox},
    {"drop_wood", dropWood},     {"drop_metal", dropMetal}, {"drop_book", dropBook},
    {"door_open", doorOpen},     {"door_close", doorClose}, {"ui_click", uiClick},
};

} // namespace

std::span<const NamedRecipe> propSounds() { return table; }

} // namespace sh
