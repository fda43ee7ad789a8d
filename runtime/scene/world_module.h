#pragma once
// An engine subsystem that lives as long as its World: the physics world, the input system,
// the audio device. Created on first use through World::module<T>(), destroyed after every
// scene has been torn down, so components can still reach it in their onDisable/onDestroy.
namespace sh {

class World;

class WorldModule {
public:
    virtual ~WorldModule() = default;
};

} // namespace sh
