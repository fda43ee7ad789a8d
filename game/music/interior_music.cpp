/*
 * Tracks the enabled interiors in the order they went live, so that the newest one supplies the
 * music.
 */
#include "game/music/interior_music.h"

#include <algorithm>
#include <vector>

namespace sh {
namespace {

std::vector<Ref<InteriorMusic>>& live() {
    static std::vector<Ref<InteriorMusic>> l;
    return l;
}

} // namespace

InteriorMusic* InteriorMusic::current() {
    auto& l = live();
    // Drops entries whose object has gone, so back() is live. If A then B were enabled and B
    // leaves, A is current again.
    std::erase_if(l, [](const Ref<InteriorMusic>& m) { return !m; });
    return l.empty() ? nullptr : l.back().get();
}

void InteriorMusic::onEnable() { live().push_back(this); }

void InteriorMusic::onDisable() {
    std::erase_if(live(), [this](const Ref<InteriorMusic>& m) { return !m || m.get() == this; });
}

void InteriorMusic::reflect(Reflection<InteriorMusic>& r) { r.field("track", &InteriorMusic::track); }
SH_REFLECT(InteriorMusic);

} // namespace sh
