/*
 * Keeps a duplicate-free list of plain pointers in the order added, searching it linearly;
 * removing a system that is absent does nothing.
 */
#include "runtime/particles/live_particle_systems.h"

#include <algorithm>

namespace sh {

void LiveParticleSystems::add(ParticleSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void LiveParticleSystems::remove(ParticleSystem& system) {
    auto it = std::find(systems_.begin(), systems_.end(), &system);
    if (it != systems_.end()) systems_.erase(it);
}

} // namespace sh
