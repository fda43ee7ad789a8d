// The villa: a waltz-slow harp over a wide, lush pad in E flat, with a bell now and then;
// spacious rooms, high ceilings, money.
#include "content/sounds/music/score.h"
#include "content/sounds/music/tracks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sh::music {

LoopCanvas villaTrack(const SynthContext& c) {
    Score s(c, 69, 3, 12);
    // Three bars each: Ebmaj7, Abmaj7(#11), Cm9, Bbsus2.
    const std::array<std::array<float, 4>, 4> chords{{{51, 55, 58, 62}, {44, 51, 55, 62}, {48, 55, 58, 62}, {46, 53, 58, 60}}};
    // The harp goes up the chord and back over a bar of eighths.
    const std::array<int, 6> arpeggio{0, 1, 2, 3, 2, 1};
    const std::array<float, 4> bells{79, 74, 77, 72};
    for (int bar = 0; bar < s.bars && !Score::abandoned(); ++bar) {
        const auto& chord = chords[static_cast<std::size_t>(bar / 3)];
        const float octave = bar % 3 == 2 ? 24 : 12;
        for (int e = 0; e < 6; ++e) {
            const float note = chord[static_cast<std::size_t>(arpeggio[static_cast<std::size_t>(e)])] + octave;
            // Low strings ring longest: they are plucked softer, so the harp stays even.
            const float even = std::min(1.0f, std::sqrt(midiHz(note) / 400.0f));
            const std::size_t tone = static_cast<std::size_t>(arpeggio[static_cast<std::size_t>(e)]);
            s.play(pluck(c, s.hz(note), 2.2f, 0.0f, 500 + bar * 6 + e), bar, 0.5f * static_cast<float>(e),
                   Score::spread(tone) * 0.8f, (e == 0 ? 0.3f : 0.22f) * even);
        }
        if (bar % 3 == 0) {
            for (std::size_t n = 0; n < chord.size(); ++n)
                s.play(pad(c, s.hz(chord[n]), s.at(3, 0) - 0.5f, 2.0f, 2.4f, 2.8f, 40 + bar * 4 + static_cast<int>(n)),
                       bar, 0, Score::spread(n) * 1.3f, 0.12f);
            s.play(bell(c, s.hz(bells[static_cast<std::size_t>(bar / 3)]), 3.5f), bar + 1, 1.0f, 0.4f, 0.08f);
        }
        s.play(bass(c, s.hz(chord[0] - 12), s.beat * 2.6f, 0.1f), bar, 0, 0, 0.36f);
    }
    s.canvas.reverb(0.85f, 0.5f, 0.5f);
    return std::move(s.canvas);
}

} // namespace sh::music
