// The office: a steady, slightly tense minor ostinato of muted plucks over a low pad, a
// pulsing bass and a clock-like tick; busy, cool and a touch bureaucratic.
#include "content/sounds/music/score.h"
#include "content/sounds/music/tracks.h"

#include <array>

namespace sh::music {

LoopCanvas officeTrack(const SynthContext& c) {
    Score s(c, 96, 4, 16);
    // Two bars each, twice round: Am(add9), Fmaj7, C(add9), G6.
    const std::array<std::array<float, 4>, 4> chords{{{45, 52, 57, 59}, {41, 48, 52, 57}, {48, 55, 62, 64}, {43, 50, 52, 59}}};
    // The ostinato's chord tones over one bar of eighths, and where the second turn lifts it.
    const std::array<int, 8> figure{0, 2, 1, 3, 2, 1, 3, 2};
    auto rng = c.white(92);
    for (int bar = 0; bar < s.bars && !Score::abandoned(); ++bar) {
        const auto& chord = chords[(bar / 2) % 4];
        const float lift = bar >= 8 ? 12 : 0;
        for (int e = 0; e < 8; ++e) {
            const float note = chord[static_cast<std::size_t>(figure[static_cast<std::size_t>(e)])] + 12 + (e == 6 ? lift : 0);
            s.play(pluck(c, s.hz(note), 0.7f, 1.0f, 200 + bar * 8 + e), bar, 0.5f * static_cast<float>(e),
                   e % 2 ? 0.35f : -0.35f, (e % 4 == 0 ? 0.34f : 0.25f) * rng.range(0.85f, 1.05f));
        }
        if (bar % 2 == 0)
            for (std::size_t n = 0; n < chord.size(); ++n)
                s.play(pad(c, s.hz(chord[n]), s.at(2, 0) - 0.25f, 0.9f, 1.2f, 2.2f, 30 + bar * 4 + static_cast<int>(n)),
                       bar, 0, Score::spread(n), 0.08f);
        for (int b = 0; b < 4; ++b) {
            s.play(bass(c, s.hz(chord[0] - 12), s.beat * 0.45f, 0.6f), bar, static_cast<float>(b), 0, 0.34f);
            s.play(tick(c, c.hz(b == 0 ? 2400.0f : 3100.0f), 300 + bar * 4 + b), bar, static_cast<float>(b), 0.6f,
                   b == 0 ? 0.5f : 0.32f);
            s.play(hat(c, 0.02f, 400 + bar * 4 + b), bar, static_cast<float>(b) + 0.5f, -0.4f, 0.05f);
        }
        s.play(kick(c, 0.4f), bar, 0, 0, 0.4f);
    }
    s.canvas.echo(s.beat * 0.75f, 0.3f, 0.15f);
    s.canvas.reverb(0.45f, 0.6f, 0.22f);
    return std::move(s.canvas);
}

} // namespace sh::music
