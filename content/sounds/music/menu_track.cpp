// The menus: an unhurried, warm pad in C with a slow bass and a few high bells, far off in a
// big room; it should welcome, not push.
#include "content/sounds/music/score.h"
#include "content/sounds/music/tracks.h"

#include <array>

namespace sh::music {

LoopCanvas menuTrack(const SynthContext& c) {
    Score s(c, 68, 4, 8);
    // Two bars each: Cmaj9, Am9, Fmaj7(#11), G6sus.
    const std::array<std::array<float, 4>, 4> chords{{{48, 55, 59, 64}, {45, 52, 55, 60}, {53, 57, 60, 64}, {43, 50, 55, 60}}};
    const std::array<std::array<float, 3>, 4> bells{{{76, 74, 71}, {72, 76, 71}, {76, 72, 79}, {74, 71, 67}}};
    auto rng = c.white(90);
    for (int bar = 0; bar < s.bars && !Score::abandoned(); bar += 2) {
        const auto& chord = chords[bar / 2];
        for (std::size_t n = 0; n < chord.size(); ++n)
            s.play(pad(c, s.hz(chord[n]), s.at(2, 0) - 0.3f, 2.2f, 2.6f, 3.5f, 10 + bar * 4 + static_cast<int>(n)), bar,
                   0, Score::spread(n), 0.16f);
        s.play(bass(c, s.hz(chord[0] - 12), s.at(1, 0) + s.at(0, 2.5f), 0.2f), bar, 0, 0, 0.42f);
        s.play(bass(c, s.hz(chord[0] - 5), s.at(0, 1.2f), 0.2f), bar + 1, 3, 0, 0.22f);
        for (int k = 0; k < 3; ++k) {
            const float when = 1.0f + 2.0f * static_cast<float>(k) + rng.range(-0.08f, 0.08f);
            s.play(bell(c, s.hz(bells[bar / 2][k]), 3.0f), bar, when, k % 2 ? 0.55f : -0.45f, 0.09f);
        }
    }
    s.canvas.echo(s.beat * 0.75f, 0.38f, 0.22f);
    s.canvas.reverb(0.88f, 0.5f, 0.45f);
    return std::move(s.canvas);
}

} // namespace sh::music
