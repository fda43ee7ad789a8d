#pragma once
// The particle systems that are live (enabled, on an active object), kept as they go live and
// dead, so the renderer finds the few with particles without walking every object of every
// scene each frame.
#include "runtime/scene/world_module.h"

#include <vector>

namespace sh {

class ParticleSystem;
class World;

class LiveParticleSystems final : public WorldModule {
public:
    explicit LiveParticleSystems(World&) {}
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    // In the order they went live; the renderer puts the ones it draws in scene order.
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

private:
    std::vector<ParticleSystem*> systems_;
};

} // namespace sh
