#pragma once
// A stereo loop being composed: notes are laid on it at times within the loop, and whatever
// rings past the end comes round to the start, so the last sample leads into the first as
// any two neighbours do. The room (reverb, echo) runs round the loop too: it is played
// through once to fill its delay lines with the end of the loop, then again for real.
#include <cstddef>
#include <vector>

namespace sh::music {

class LoopCanvas {
public:
    LoopCanvas(int rate, float seconds);

    int rate() const { return rate_; }
    std::size_t frames() const { return left.size(); }
    float seconds() const { return static_cast<float>(frames()) / static_cast<float>(rate_); }

    // Adds a mono sound from `at` seconds on (any time: it is taken round the loop), placed
    // between left (-1) and right (1) at equal power.
    void place(const std::vector<float>& sound, float at, float pan, float gain = 1);

    // A small hall: `size` 0..1 sets how long it rings, `damp` 0..1 how dull its tail is,
    // `wet` how much of it is heard against the dry sound.
    void reverb(float size, float damp, float wet);
    // A ping-pong echo of the whole mix, left then right.
    void echo(float delaySeconds, float feedback, float wet);

    std::vector<float> left, right;

private:
    int rate_;
};

} // namespace sh::music
