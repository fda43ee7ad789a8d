#pragma once
// The game's scenes run headless for a benchmark: in-memory settings (nothing on disk between
// runs), a fixed 0.02 s frame, a seeded random source and the null renderer's draw lists.
#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"
#include "runtime/settings/settings_store.h"

#include <cstdint>
#include <memory>

namespace sh::bench {

inline std::unique_ptr<World> headlessGame(std::uint64_t seed = 7) {
    useSettingsStore(SettingsStore::openInMemory());
    WorldConfig config;
    config.fixedFrameTime = 0.02;
    config.seed = seed;
    config.buildList = {"Consent", "Main", "Gameplay", "Showroom"};
    auto world = std::make_unique<World>(config);
    world->module<RenderSystem>();
    return world;
}

} // namespace sh::bench
