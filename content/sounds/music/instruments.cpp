/*
 * Renders single notes and percussion hits, each into a new mono buffer that the caller places and
 * mixes. Tonal voices take their pitch in hertz and use it as given, while kick, hat and shaker
 * pass built-in frequencies through c.hz. Most voices fill a buffer sample by sample from
 * oscillators or noise under an envelope; bell and clank strike resonant modes, and pluck runs a
 * feedback delay line. Oscillators and filters are local to each call, so notes share no state.
 */
#include "content/sounds/music/instruments.h"

#include "content/sounds/dsp/envelope.h"
#include "content/sounds/dsp/filters.h"
#include "content/sounds/dsp/modes.h"
#include "content/sounds/dsp/oscillator.h"

#include <algorithm>
#include <cmath>

namespace sh::music {
namespace {

// Starts as silence. A negative length gives an empty buffer, which the sample loops then skip.
std::vector<float> buffer(const SynthContext& c, float seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::max(seconds, 0.0f) * c.rate));
}

// Computed from the index, not summed step by step, so rounding does not build up over long notes.
float timeAt(const SynthContext& c, std::size_t i) { return static_cast<float>(i) / static_cast<float>(c.rate); }

// Noise shaped by a band-pass and an attack-decay envelope.
std::vector<float> noiseHit(const SynthContext& c, float seconds, float attack, float tau, float centre, float q,
                            int stream) {
    auto out = buffer(c, seconds);
    auto noise = c.white(stream);
    auto band = dsp::Biquad::bandpass(centre, q, static_cast<float>(c.rate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = band.process(noise.next()) * dsp::attackDecay(timeAt(c, i), attack, tau);
    return out;
}

} // namespace

// Note 69 is 440 Hz and each 12 steps double it, so 57 gives 220 Hz. Fractions of a note are
// allowed.
float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// Three detuned saws and a sine an octave below pass through two low-pass stages. The buffer lasts
// hold plus release, so the envelope reaches zero as it ends.
std::vector<float> pad(const SynthContext& c, float hz, float hold, float attack, float release, float brightness,
                       int stream) {
    const float rate = static_cast<float>(c.rate);
    auto out = buffer(c, hold + release);
    auto rng = c.white(stream);
    // Random start phases keep the voices from lining up in a buzz at the onset. These draws and
    // the one for spread share rng, so their order is part of the sound.
    dsp::Oscillator a(rate, rng.uniform()), b(rate, rng.uniform()), d(rate, rng.uniform()), sub(rate, rng.uniform());
    const float spread = std::pow(2.0f, rng.range(6.0f, 11.0f) / 1200.0f); // cents of detune
    // The copy has its own memory, so the two stages run in series and double the slope above the
    // cutoff.
    dsp::OnePole f1 = dsp::OnePole::lowpass(hz, rate), f2 = f1;
    const dsp::Adsr env{attack, hold * 0.3f, 0.8f, release};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeAt(c, i);
        const float e = env.at(t, hold);
        if (i % 32 == 0) {
            // The cutoff follows the envelope from hz up to hz * brightness: with brightness 2.5
            // and the sustain level of 0.8 it settles at 2.2 times hz. The first pass sets it
            // before any sample is filtered.
            const float cutoff = hz * (1 + (brightness - 1) * e);
            f1.setLowpass(cutoff, rate);
            f2.setLowpass(cutoff, rate);
        }
        const float x = (a.saw(hz / spread) + b.saw(hz) + d.saw(hz * spread)) * 0.33f + 0.5f * sub.sine(hz * 0.5f);
        out[i] = f2.process(f1.process(x)) * e;
    }
    return out;
}

std::vector<float> bass(const SynthContext& c, float hz, float hold, float bite) {
    const float rate = static_cast<float>(c.rate);
    // The release takes 0.2 s, so the last 0.05 s of the buffer is silent.
    auto out = buffer(c, hold + 0.25f);
    dsp::Oscillator o(rate), oct(rate);
    auto tone = dsp::OnePole::lowpass(hz * 4, rate);
    const dsp::Adsr env{0.012f, 0.25f, 0.7f, 0.2f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeAt(c, i);
        const float x = o.sine(hz) + 0.25f * oct.sine(hz * 2) + bite * 0.3f * o.triangle(hz) * dsp::expDecay(t, 0.08f);
        out[i] = tone.process(x) * env.at(t, hold);
    }
    return out;
}

// A sine modulated at its own frequency, which keeps the overtones on whole multiples of hz.
// Harder notes start brighter and mellow as the index falls: hardness 0.55 gives 1.18 at the start
// and about 0.62 after 0.35 s.
std::vector<float> keys(const SynthContext& c, float hz, float seconds, float hardness) {
    const float rate = static_cast<float>(c.rate);
    auto out = buffer(c, seconds);
    dsp::Oscillator body(rate), tine(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeAt(c, i);
        const float index = 0.3f + hardness * 1.6f * dsp::expDecay(t, 0.35f);
        const float x = body.fm(hz, 1.0f, index) + 0.08f * hardness * tine.sine(hz * 7.02f) * dsp::expDecay(t, 0.05f);
        // The decay alone still leaves about 6 percent at the end, enough to click, so the last
        // 0.15 s ramps down to zero.
        const float letGo = std::clamp((seconds - t) / 0.15f, 0.0f, 1.0f);
        out[i] = x * dsp::attackDecay(t, 0.004f, seconds * 0.35f) * letGo;
    }
    return out;
}

std::vector<float> bell(const SynthContext& c, float hz, float seconds) {
    dsp::Sound s(c.rate, seconds);
    // The higher partials are quieter and die sooner, leaving the fundamental alone at the end.
    // strike drops partials at or above 0.45 of the rate: at 44100 the top one goes once hz
    // reaches 3675.
    dsp::strike(s, 0.002f,
                {{hz, 0.5f, seconds * 0.3f},
                 {hz * 2.01f, 0.22f, seconds * 0.18f},
                 {hz * 2.76f, 0.16f, seconds * 0.12f},
                 {hz * 5.4f, 0.06f, seconds * 0.05f}});
    s.fadeEnds(0.003f, 0.05f);
    // A member is not moved implicitly on return; without the move the samples would be copied.
    return std::move(s.samples);
}

// A plucked string: a burst of noise circulates in a delay line one period long and loses its
// highs at each pass.
std::vector<float> pluck(const SynthContext& c, float hz, float seconds, float damping, int stream) {
    auto out = buffer(c, seconds);
    // The averaging in the loop delays by half a sample more.
    const float period = static_cast<float>(c.rate) / std::max(hz, 20.0f) - 0.5f;
    const std::size_t n = std::max<std::size_t>(2, static_cast<std::size_t>(period));
    // At a rate of 44100 and 441 Hz the period is 99.5, so n is 99 and frac 0.5. Reading between
    // the taps 100 and 99 samples back gives 99.5, and the averaging adds the last half for
    // exactly 100.
    const float frac = period - static_cast<float>(n); // the part of a sample between taps
    std::vector<float> line(n + 1);
    auto noise = c.white(stream);
    auto soft = dsp::OnePole::lowpass(hz * 6, static_cast<float>(c.rate));
    for (float& v : line) v = soft.process(noise.next());
    // Two samples are summed and scaled by this, so the loop gain stays below 1 and the note dies
    // out: about 0.998 at its highest with no damping, 0.958 with full damping.
    const float keep = 0.5f - 0.02f * std::clamp(damping, 0.0f, 1.0f);
    std::size_t at = 0;
    float prev = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (at + 1) % line.size();
        const float y = line[at] * frac + line[next] * (1 - frac);
        out[i] = y;
        // Overwrites the oldest sample only after it has been read; it comes round again one
        // period later.
        line[at] = (y + prev) * keep * 0.998f;
        prev = y;
        at = next;
    }
    // An empty Sound that takes over the finished samples, just to use its fadeEnds.
    dsp::Sound s(c.rate, 0);
    s.samples = std::move(out);
    s.fadeEnds(0.002f, 0.08f);
    return std::move(s.samples);
}

std::vector<float> kick(const SynthContext& c, float gain) {
    const float rate = static_cast<float>(c.rate);
    auto out = buffer(c, 0.5f);
    dsp::Oscillator o(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeAt(c, i);
        // The pitch falls from 110 to 46 Hz within 90 ms for the knock, then holds while the level
        // fades.
        out[i] = o.sine(c.hz(dsp::sweep(t, 110, 46, 0.09f))) * dsp::attackDecay(t, 0.003f, 0.16f) * gain;
    }
    return out;
}

std::vector<float> hat(const SynthContext& c, float decay, int stream) {
    // Six time constants bring the level to about 0.25 percent, so the cut at the end is not
    // heard.
    auto out = noiseHit(c, decay * 6, 0.001f, decay, c.hz(8000), 0.9f, stream);
    return out;
}

std::vector<float> shaker(const SynthContext& c, int stream) { return noiseHit(c, 0.2f, 0.018f, 0.04f, c.hz(5200), 1.4f, stream); }

// The narrow band, with a q of 5, gives the noise a recognisable pitch near hz.
std::vector<float> tick(const SynthContext& c, float hz, int stream) {
    auto out = noiseHit(c, 0.08f, 0.0008f, 0.012f, hz, 5.0f, stream);
    return out;
}

std::vector<float> clank(const SynthContext& c, float hz, int stream) {
    dsp::Sound s(c.rate, 2.5f);
    auto rng = c.white(stream);
    std::vector<dsp::Mode> modes;
    // Uneven ratios make it sound like metal, not a note. Dividing gain and decay by the ratio
    // makes the upper modes weaker and shorter.
    for (float ratio : {1.0f, 1.47f, 2.09f, 2.56f, 3.37f, 4.1f})
        modes.push_back({hz * ratio * rng.range(0.98f, 1.02f), rng.range(0.1f, 0.3f) / ratio, rng.range(0.3f, 0.8f) / ratio});
    dsp::strike(s, 0.003f, modes);
    auto soft = dsp::OnePole::lowpass(hz * 3, static_cast<float>(c.rate));
    // Filtered before the fades, so the filter cannot disturb the silent ends they leave.
    for (float& v : s.samples) v = soft.process(v);
    s.fadeEnds(0.003f, 0.1f);
    return std::move(s.samples);
}

} // namespace sh::music
