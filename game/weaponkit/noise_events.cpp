#include "game/weaponkit/noise_events.h"

#include <algorithm>
#include <vector>

namespace sh {
namespace {

// Handles, not pointers: a listener that goes without being disabled (it cannot, but a stale
// entry must never be called) simply stops resolving.
std::vector<Ref<NoiseListener>>& listeners() {
    static std::vector<Ref<NoiseListener>> all;
    return all;
}

} // namespace

void NoiseListener::onEnable() { listeners().emplace_back(this); }

void NoiseListener::onDisable() {
    auto& all = listeners();
    std::erase_if(all, [this](const Ref<NoiseListener>& r) { return !r || r.get() == this; });
}

void NoiseEvents::reportShot(Vector3 position, float radius) {
    if (!(radius > 0)) return;
    // A listener may switch itself or others off while hearing: go over a copy.
    const std::vector<Ref<NoiseListener>> heard = listeners();
    for (const Ref<NoiseListener>& ref : heard) {
        NoiseListener* l = ref.get();
        if (!l || !l->isActiveAndEnabled()) continue;
        if (glm::distance(l->transform().position(), position) <= radius) l->heardShot(position);
    }
}

} // namespace sh
