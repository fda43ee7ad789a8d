/*
 * Pairs each ambient track's name with the function that composes it, in a constant table that
 * outlives the spans handed out.
 */
#include "content/sounds/music/tracks.h"

#include <array>

namespace sh::music {

std::span<const NamedTrack> tracks() {
    static constexpr std::array<NamedTrack, 5> all{{
        {"music_menu", menuTrack},
        {"music_flat", flatTrack},
        {"music_office", officeTrack},
        {"music_villa", villaTrack},
        {"music_warehouse", warehouseTrack},
    }};
    return all;
}

} // namespace sh::music
