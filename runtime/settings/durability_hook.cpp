#include "runtime/settings/durability_hook.h"

// The browser build has its own, which waits for IndexedDB (idbfs_sync.cpp).
#ifndef __EMSCRIPTEN__
namespace sh {

std::unique_ptr<DurabilityHook> platformDurabilityHook() { return std::make_unique<ImmediateDurability>(); }

} // namespace sh
#endif
