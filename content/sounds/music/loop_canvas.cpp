/*
 * Lays mono sounds on a ring of stereo samples, then runs effects round that ring and mixes their
 * output back into left and right in place. Each effect hears whatever earlier calls left there,
 * so notes go down before the effects, and an echo applied before the reverb is itself
 * reverberated. Both effects go round the loop twice and keep only the second pass.
 */
#include "content/sounds/music/loop_canvas.h"

#include <algorithm>
#include <cmath>

namespace sh::music {
namespace {

// A feedback comb with a dull (low-passed) return: one strand of the hall's tail.
class Comb {
public:
    // At least one sample long, because process() takes its position modulo the length.
    Comb(std::size_t length, float feedback, float damp) : buffer_(std::max<std::size_t>(length, 1)), feedback_(feedback), damp_(damp) {}
    float process(float x) {
        const float out = buffer_[at_];
        // The low-pass sits inside the feedback path, so an echo loses more treble on each trip.
        // Its gain for steady input is 1, which leaves the decay of the low notes to feedback_
        // alone.
        held_ = out * (1 - damp_) + held_ * damp_;
        buffer_[at_] = x + held_ * feedback_;
        at_ = (at_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<float> buffer_;
    float feedback_, damp_, held_ = 0;
    std::size_t at_ = 0;
};

// Smears the combs' echoes into a wash without colouring them.
class Allpass {
public:
    explicit Allpass(std::size_t length) : buffer_(std::max<std::size_t>(length, 1)) {}
    float process(float x) {
        const float held = buffer_[at_];
        buffer_[at_] = x + held * 0.5f;
        at_ = (at_ + 1) % buffer_.size();
        return held - x;
    }

private:
    std::vector<float> buffer_;
    std::size_t at_ = 0;
};

struct Hall {
    std::vector<Comb> combs;
    std::vector<Allpass> passes;

    Hall(float scale, int spread, float feedback, float damp) {
        // Eight strands and four smears: fewer leave single notes ringing in one ear.
        for (int length : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
            combs.emplace_back(static_cast<std::size_t>((length + spread) * scale), feedback, damp);
        for (int length : {556, 441, 341, 225}) passes.emplace_back(static_cast<std::size_t>((length + spread) * scale));
    }
    float process(float x) {
        float out = 0;
        for (Comb& c : combs) out += c.process(x);
        for (Allpass& a : passes) out = a.process(out);
        return out;
    }
};

} // namespace

LoopCanvas::LoopCanvas(int rate, float seconds)
    : left(static_cast<std::size_t>(std::lround(std::max(seconds, 0.01f) * rate))), right(left.size()), rate_(rate) {}

void LoopCanvas::place(const std::vector<float>& sound, float at, float pan, float gain) {
    const std::size_t n = frames();
    if (n == 0) return;
    // Pan -1..1 becomes 0..90 degrees, so the squares of the two gains always sum to gain squared.
    // The middle gives 45 degrees and about 0.707 on each side.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.785398163f;
    const float gl = std::cos(angle) * gain, gr = std::sin(angle) * gain;
    const double start = std::fmod(static_cast<double>(at) * rate_, static_cast<double>(n));
    // fmod keeps the sign, so a time before the loop's start is brought round by adding n. The
    // last modulo catches a position that rounds up to n itself.
    std::size_t i = static_cast<std::size_t>(std::lround(start < 0 ? start + n : start)) % n;
    for (float s : sound) {
        left[i] += s * gl;
        right[i] += s * gr;
        if (++i == n) i = 0;
    }
}

void LoopCanvas::reverb(float size, float damp, float wet) {
    // The tunings are for 44.1 kHz; other rates keep the same times.
    const float scale = static_cast<float>(rate_) / 44100.0f;
    // Runs from 0.7 to 0.98 and stays below 1, so the combs die away; a size of 0.85 gives 0.938.
    const float feedback = 0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f);
    const float dull = 0.4f * std::clamp(damp, 0.0f, 1.0f);
    // Both halls hear the same mono input; the 23 extra samples in each right-hand delay are what
    // make the two sides differ.
    Hall hl(scale, 0, feedback, dull), hr(scale, 23, feedback, dull);
    const std::size_t n = frames();
    std::vector<float> wl(n), wr(n);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            const float x = (left[i] + right[i]) * 0.015f;
            wl[i] = hl.process(x);
            wr[i] = hr.process(x);
        }
    // Mixed in only after both passes, since the second must hear the same dry loop as the first.
    for (std::size_t i = 0; i < n; ++i) {
        left[i] += wl[i] * 1.5f * wet;
        right[i] += wr[i] * 1.5f * wet;
    }
}

void LoopCanvas::echo(float delaySeconds, float feedback, float wet) {
    const std::size_t n = frames();
    const std::size_t d = std::clamp<std::size_t>(static_cast<std::size_t>(delaySeconds * rate_), 1, n);
    std::vector<float> dl(d), dr(d), el(n), er(n);
    std::size_t at = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            const float outL = dl[at], outR = dr[at];
            // New sound enters the left line only, and each line feeds the other. With feedback
            // 0.3 the repeats come left at 1, right at 0.3, left at 0.09, each one delay apart.
            dl[at] = (left[i] + right[i]) * 0.5f + outR * feedback;
            dr[at] = outL * feedback;
            at = (at + 1) % d;
            el[i] = outL;
            er[i] = outR;
        }
    for (std::size_t i = 0; i < n; ++i) {
        left[i] += el[i] * wet;
        right[i] += er[i] * wet;
    }
}

} // namespace sh::music
