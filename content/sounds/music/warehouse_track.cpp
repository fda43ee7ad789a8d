// The warehouse: a dark drone in E minor, a low syncopated bass, soft kick and hats and the
// odd far-off clank of metal in a big cold hall.
#include "content/sounds/music/score.h"
#include "content/sounds/music/tracks.h"

#include <array>

namespace sh::music {

LoopCanvas warehouseTrack(const SynthContext& c) {
    Score s(c, 88, 4, 16);
    // Four bars each: Em, Cmaj7, Am7, Bm7 (the drone's upper notes; E and B hold beneath).
    const std::array<std::array<float, 3>, 4> chords{{{55, 59, 64}, {55, 59, 60}, {55, 57, 60}, {54, 57, 62}}};
    const std::array<float, 4> roots{40, 36, 33, 35};
    // Where the bass speaks in a bar of eighths (1: a note, 0: rest), from the root.
    const std::array<float, 8> line{0, -1, -1, 0, 7, -1, 10, 12};
    auto rng = c.white(93);
    for (int bar = 0; bar < s.bars && !Score::abandoned(); ++bar) {
        const std::size_t part = static_cast<std::size_t>(bar / 4);
        if (bar % 2 == 0)
            for (float drone : {28.0f, 35.0f})
                s.play(pad(c, s.hz(drone), s.at(2, 0) - 0.5f, 1.8f, 2.0f, 3.0f, 50 + bar * 2 + static_cast<int>(drone)),
                       bar, 0, drone < 30 ? -0.2f : 0.2f, 0.14f);
        if (bar % 4 == 0)
            for (std::size_t n = 0; n < chords[part].size(); ++n)
                s.play(pad(c, s.hz(chords[part][n]), s.at(4, 0) - 0.5f, 2.5f, 2.5f, 1.8f, 60 + bar * 3 + static_cast<int>(n)),
                       bar, 0, Score::spread(n + 1), 0.06f);
        for (int e = 0; e < 8; ++e) {
            const float step = line[static_cast<std::size_t>(e)];
            if (step >= 0)
                s.play(bass(c, s.hz(roots[part] + step), s.beat * 0.35f, 0.8f), bar, 0.5f * static_cast<float>(e), 0,
                       e == 0 ? 0.36f : 0.26f);
            const float swing = e % 2 ? 0.08f : 0.0f;
            s.play(hat(c, e % 2 ? 0.025f : 0.04f, 600 + bar * 8 + e), bar, 0.5f * static_cast<float>(e) + swing,
                   0.3f, (e % 2 ? 0.05f : 0.08f) * rng.range(0.8f, 1.1f));
        }
        s.play(kick(c, 0.8f), bar, 0, 0, 0.7f);
        s.play(kick(c, 0.6f), bar, 2, 0, 0.7f);
        s.play(shaker(c, 700 + bar), bar, 3.5f, -0.3f, 0.07f);
        if (bar % 4 == 1 || bar == 10)
            s.play(clank(c, c.hz(rng.range(140.0f, 260.0f)), 800 + bar), bar, rng.range(1.0f, 3.0f), rng.range(-0.8f, 0.8f),
                   0.25f);
    }
    s.canvas.echo(s.beat * 1.5f, 0.35f, 0.18f);
    s.canvas.reverb(0.85f, 0.55f, 0.4f);
    return std::move(s.canvas);
}

} // namespace sh::music
