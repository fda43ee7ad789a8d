#pragma once
// The players of the ambient tracks. Each gives one note as a mono sound that starts at
// silence, to be laid on a loop canvas; frequencies are in Hz (already scaled by the recipe's
// pitch), times in seconds, and every random draw comes from the numbered stream given.
#include "content/sounds/synth_context.h"

#include <vector>

namespace sh::music {

// Equal temperament from a MIDI note number (69 = A 440).
float midiHz(float note);

// A slow-swelling pad: three detuned saws and a sine under them, darkened by a low-pass that
// opens with the swell. `brightness` is the cutoff as a multiple of the note.
std::vector<float> pad(const SynthContext& c, float hz, float hold, float attack, float release, float brightness,
                       int stream);
// A round bass: sine and a little of its octave, soft attack, held then let go.
std::vector<float> bass(const SynthContext& c, float hz, float hold, float bite);
// An electric piano: a bell-like FM tone whose brightness fades as it rings.
std::vector<float> keys(const SynthContext& c, float hz, float seconds, float hardness);
// A glassy bell: a few inharmonic partials, the high ones dying first.
std::vector<float> bell(const SynthContext& c, float hz, float seconds);
// A plucked string (a noise burst round a tuned delay): harp, muted guitar.
std::vector<float> pluck(const SynthContext& c, float hz, float seconds, float damping, int stream);
// Soft percussion.
std::vector<float> kick(const SynthContext& c, float gain);
std::vector<float> hat(const SynthContext& c, float decay, int stream);
std::vector<float> shaker(const SynthContext& c, int stream);
std::vector<float> tick(const SynthContext& c, float hz, int stream);
// A far-off metal strike: a girder or a shutter somewhere in the building.
std::vector<float> clank(const SynthContext& c, float hz, int stream);

} // namespace sh::music
