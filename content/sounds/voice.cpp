// Pain: a throat (a buzzing pulse with a falling pitch) shaped by the mouth (vowel formants).
#include "content/sounds/recipes.h"

#include "content/sounds/dsp/envelope.h"
#include "content/sounds/dsp/filters.h"
#include "content/sounds/dsp/oscillator.h"

#include <cmath>

namespace sh {
namespace {

using dsp::Sound;

struct Cry {
    float seconds;
    float pitchFrom, pitchTo;
    float formants[3]; // vowel, Hz
    float breath;      // noise mixed into the throat
    float attack;
};

Sound cry(const SynthContext& c, const Cry& v) {
    Sound s = c.sound(v.seconds);
    const float rate = static_cast<float>(c.rate);
    dsp::Oscillator throat(rate), wobble(rate);
    auto rng = c.white(1);
    dsp::Biquad mouth[3] = {dsp::Biquad::bandpass(v.formants[0], 8, rate),
                            dsp::Biquad::bandpass(v.formants[1], 10, rate),
                            dsp::Biquad::bandpass(v.formants[2], 12, rate)};
    const float weights[3] = {1.0f, 0.6f, 0.3f};
    s.add(0, v.seconds, [&](float t) {
        const float f0 = c.hz(dsp::sweep(t, v.pitchFrom, v.pitchTo, v.seconds)) * (1 + 0.02f * wobble.sine(5.5f));
        const float source = throat.saw(f0) * (1 - v.breath) + rng.next() * v.breath;
        float out = 0;
        for (int i = 0; i < 3; ++i) out += mouth[i].process(source) * weights[i];
        const float env =
            dsp::attackDecay(t, v.attack, v.seconds * 0.35f) * dsp::bump(t * 0.5f + v.seconds * 0.25f, v.seconds);
        return out * env;
    });
    s.fadeEnds(0.005f, 0.03f);
    return s;
}

// Short and closed-mouthed, as when hit mid-stride.
Sound painGrunt(const SynthContext& c) { return cry(c, {0.3f, 140, 100, {520, 1000, 2450}, 0.25f, 0.01f}); }
// Open and higher, a yell.
Sound painCry(const SynthContext& c) { return cry(c, {0.55f, 260, 180, {760, 1250, 2650}, 0.15f, 0.02f}); }
// Long and low.
Sound painGroan(const SynthContext& c) { return cry(c, {0.85f, 120, 85, {450, 800, 2800}, 0.2f, 0.06f}); }
// A sharp intake, mostly breath.
Sound painGasp(const SynthContext& c) { return cry(c, {0.35f, 200, 240, {650, 1700, 2500}, 0.6f, 0.03f}); }

const NamedRecipe table[] = {
    {"pain_grunt", painGrunt},
    {"pain_cry", painCry},
    {"pain_groan", painGroan},
    {"pain_gasp", painGasp},
};

} // namespace

std::span<const NamedRecipe> voiceSounds() { return table; }

} // namespace sh
