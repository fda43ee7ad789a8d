#pragma once
// The ambient tracks: one for the menus and one per interior. Each is a seamless stereo loop
// made from its score alone, so the same recipe gives the same samples on every run.
#include "content/sounds/music/loop_canvas.h"
#include "content/sounds/synth_context.h"

#include <span>

namespace sh::music {

using TrackRecipe = LoopCanvas (*)(const SynthContext&);

struct NamedTrack {
    const char* name;
    TrackRecipe make;
};

std::span<const NamedTrack> tracks();

LoopCanvas menuTrack(const SynthContext& c);
LoopCanvas flatTrack(const SynthContext& c);
LoopCanvas officeTrack(const SynthContext& c);
LoopCanvas villaTrack(const SynthContext& c);
LoopCanvas warehouseTrack(const SynthContext& c);

} // namespace sh::music
