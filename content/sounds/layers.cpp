/*
 * Adds short synthesised layers into a caller's buffer, on top of what is already there. Each
 * layer runs a source through an optional filter and an envelope inside Sound::add, which passes
 * time from the layer's own start and cuts it at the buffer's end. Most functions pass their
 * frequencies through c.hz themselves, but randomModes uses its bounds as given, so callers
 * convert them first. The stream number picks the noise, so layers in one recipe should not share
 * one.
 */
#include "content/sounds/layers.h"

#include "content/sounds/dsp/envelope.h"
#include "content/sounds/dsp/filters.h"
#include "content/sounds/dsp/oscillator.h"

#include <cmath>

namespace sh::layers {

// The envelope comes after the filter, so it shapes the filter's own ringing too.
void noiseBurst(const SynthContext& c, dsp::Sound& s, float at, float seconds, float attack, float tau, float centreHz,
                float q, float gain, int stream) {
    auto rng = c.white(stream);
    auto band = dsp::Biquad::bandpass(c.hz(centreHz), q, static_cast<float>(c.rate));
    s.add(at, seconds, [&](float t) { return band.process(rng.next()) * dsp::attackDecay(t, attack, tau) * gain; });
}

void rumble(const SynthContext& c, dsp::Sound& s, float at, float seconds, float tau, float fromHz, float toHz,
            float gain, int stream) {
    auto rng = c.white(stream);
    const float rate = static_cast<float>(c.rate);
    auto low = dsp::Biquad::lowpass(c.hz(fromHz), 0.8f, rate);
    int n = 0;
    s.add(at, seconds, [&](float t) {
        // Retuning costs trigonometry and a power, so it is done once in 32 samples, about 0.7 ms
        // at a rate of 44100. The glide is geometric: from 2400 to 120 Hz it passes about 537 Hz
        // at half time.
        if (++n % 32 == 0) low.retune(c.hz(dsp::sweep(t, fromHz, toHz, seconds)), 0.8f, rate);
        return low.process(rng.next()) * dsp::attackDecay(t, 0.002f, tau) * gain;
    });
}

void thump(const SynthContext& c, dsp::Sound& s, float at, float seconds, float fromHz, float toHz, float tau,
           float gain) {
    dsp::Oscillator osc(static_cast<float>(c.rate));
    s.add(at, seconds, [&](float t) {
        // The pitch arrives at toHz halfway through and holds there for the tail. The oscillator
        // accumulates phase, so the moving frequency causes no jumps in the wave.
        return osc.sine(c.hz(dsp::sweep(t, fromHz, toHz, seconds * 0.5f))) * dsp::attackDecay(t, 0.001f, tau) * gain;
    });
}

void click(const SynthContext& c, dsp::Sound& s, float at, float centreHz, float gain, int stream) {
    noiseBurst(c, s, at, 0.03f, 0.0003f, 0.003f, centreHz, 1.5f, gain, stream);
    // The offset gives the ring its own stream, apart from the burst. A centre of 4200 Hz spreads
    // the three modes between 2520 and 5880 Hz before c.hz.
    auto rng = c.white(stream + 1000);
    dsp::strike(s, at, randomModes(rng, 3, c.hz(centreHz * 0.6f), c.hz(centreHz * 1.4f), 0.01f, gain * 0.3f));
}

void swish(const SynthContext& c, dsp::Sound& s, float at, float seconds, float fromHz, float toHz, float gain,
           int stream) {
    auto rng = c.white(stream);
    const float rate = static_cast<float>(c.rate);
    auto band = dsp::Biquad::bandpass(c.hz(fromHz), 1.2f, rate);
    int n = 0;
    s.add(at, seconds, [&](float t) {
        if (++n % 32 == 0) band.retune(c.hz(dsp::sweep(t, fromHz, toHz, seconds)), 1.2f, rate);
        // bump is zero at both ends, so the swish needs no further fade.
        return band.process(rng.next()) * dsp::bump(t, seconds) * gain;
    });
}

// Both bounds must be above zero for the ratio and power to work. Each mode takes three draws in a
// fixed order, as a braced list is evaluated left to right.
std::vector<dsp::Mode> randomModes(dsp::WhiteNoise& rng, int count, float lowHz, float highHz, float decay,
                                   float gain) {
    std::vector<dsp::Mode> modes;
    for (int i = 0; i < count; ++i) {
        // Log-uniform, so each octave gets its share.
        float f = lowHz * std::pow(highHz / lowHz, rng.uniform());
        modes.push_back({f, gain * rng.range(0.4f, 1.0f), decay * rng.range(0.6f, 1.4f)});
    }
    return modes;
}

// The count includes the first impact, so zero adds nothing. With firstGap 0.2 and restitution
// 0.5, hits land at 0, 0.2, 0.3 and 0.35 s after `at`, with strengths 1, 0.5, 0.25 and 0.125. Mode
// frequencies go through c.hz here, so pass them unconverted.
void bounce(const SynthContext& c, dsp::Sound& s, float at, const std::vector<dsp::Mode>& modes, int bounces,
            float firstGap, float restitution, float thudHz, float thudGain, int stream) {
    auto rng = c.white(stream);
    float t = at, strength = 1, gap = firstGap;
    for (int b = 0; b < bounces; ++b) {
        // A fresh copy for each hit, so the small random changes do not pile up from one bounce to
        // the next.
        std::vector<dsp::Mode> hit = modes;
        for (dsp::Mode& m : hit) {
            m.freq = c.hz(m.freq) * rng.range(0.995f, 1.005f);
            m.gain *= strength * rng.range(0.6f, 1.0f);
        }
        dsp::strike(s, t, hit, rng.range(0.0f, 6.28f));
        if (thudGain > 0) thump(c, s, t, 0.12f, thudHz * 1.6f, thudHz, 0.025f, thudGain * strength);
        // Uses streams from stream + 10 upward, one per bounce; callers must keep their other
        // layers off them.
        noiseBurst(c, s, t, 0.02f, 0.0005f, 0.004f, 3000, 0.7f, 0.3f * strength, stream + 10 + b);
        t += gap;
        gap *= restitution;
        strength *= restitution;
    }
}

} // namespace sh::layers
