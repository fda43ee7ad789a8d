#pragma once
// Bars and beats over a loop canvas, so a track's score reads in the terms it is written in.
#include "content/sounds/music/instruments.h"
#include "content/sounds/music/loop_canvas.h"
#include "platform/engine/assets.h"

namespace sh::music {

struct Score {
    const SynthContext& c;
    float beat;       // seconds
    int beatsPerBar;
    int bars;
    LoopCanvas canvas;

    Score(const SynthContext& context, float bpm, int beatsInBar, int barCount)
        : c(context), beat(60.0f / bpm), beatsPerBar(beatsInBar), bars(barCount),
          canvas(context.rate, 60.0f / bpm * static_cast<float>(beatsInBar * barCount)) {}

    // Seconds from the loop's start to `beats` into bar `bar` (both from 0).
    float at(int bar, float beats) const { return (static_cast<float>(bar * beatsPerBar) + beats) * beat; }
    float hz(float midiNote) const { return c.hz(midiHz(midiNote)); }
    void play(const std::vector<float>& note, int bar, float beats, float pan, float gain) {
        canvas.place(note, at(bar, beats), pan, gain);
    }
    // Where the `n`th note of a chord sits: the lowest in the middle, where the weight of a
    // mix belongs, the others alternately out to the sides.
    static float spread(std::size_t n) {
        constexpr float places[] = {0.0f, -0.55f, 0.55f, -0.3f, 0.3f};
        return places[n % 5];
    }
    // A game on its way out does not wait for the rest of a track nobody will hear.
    static bool abandoned() { return Assets::stopping(); }
};

} // namespace sh::music
