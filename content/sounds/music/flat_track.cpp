// The flat: a homely electric piano in D over a soft pad, a walking bass and brushed
// percussion; small, close and a little lazy.
#include "content/sounds/music/score.h"
#include "content/sounds/music/tracks.h"

#include <array>

namespace sh::music {

LoopCanvas flatTrack(const SynthContext& c) {
    Score s(c, 82, 4, 12);
    // A bar each, three times round with the last turn changed: Dmaj7, Bm7, Em9, A7sus.
    const std::array<std::array<float, 4>, 4> chords{{{50, 54, 57, 61}, {47, 50, 54, 57}, {52, 55, 59, 62}, {45, 50, 52, 55}}};
    const std::array<float, 4> walk{0, 7, 5, 4}; // bass steps over the bar, from the root
    auto rng = c.white(91);
    for (int bar = 0; bar < s.bars && !Score::abandoned(); ++bar) {
        const auto& chord = chords[bar % 4];
        const bool turn = bar >= 8;
        for (std::size_t n = 0; n < chord.size(); ++n) {
            const float pitch = chord[n] + 12;
            const float lag = 0.02f * static_cast<float>(n); // a rolled chord, not a block
            s.play(keys(c, s.hz(pitch), s.beat * 2.2f, 0.55f), bar, lag, -0.3f + 0.2f * static_cast<float>(n), 0.11f);
            s.play(keys(c, s.hz(pitch), s.beat * 1.4f, 0.35f), bar, 2.5f + lag, 0.3f - 0.2f * static_cast<float>(n),
                   0.07f);
        }
        if (bar % 4 == 0)
            for (std::size_t n = 1; n < chord.size(); ++n)
                s.play(pad(c, s.hz(chord[n]), s.at(4, 0) - 0.4f, 1.5f, 1.8f, 2.5f, 20 + bar * 4 + static_cast<int>(n)),
                       bar, 0, Score::spread(n), 0.07f);
        for (int b = 0; b < 4; ++b)
            s.play(bass(c, s.hz(chord[0] - 12 + walk[b] - (turn && b == 3 ? 2 : 0)), s.beat * 0.8f, 0.35f), bar,
                   static_cast<float>(b), 0, b == 0 ? 0.4f : 0.28f);
        s.play(kick(c, 0.5f), bar, 0, 0, 0.5f);
        s.play(kick(c, 0.35f), bar, 2.5f, 0, 0.5f);
        for (int e = 0; e < 8; ++e) {
            const float swing = e % 2 ? 0.16f : 0.0f;
            s.play(shaker(c, 100 + bar * 8 + e), bar, 0.5f * static_cast<float>(e) + swing, 0.35f,
                   (e % 2 ? 0.05f : 0.08f) * rng.range(0.8f, 1.1f));
        }
    }
    s.canvas.reverb(0.55f, 0.7f, 0.3f);
    return std::move(s.canvas);
}

} // namespace sh::music
