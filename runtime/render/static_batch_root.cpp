/*
 * On waking, hands its game object to the world's render system as a static root, provided
 * requireWorld() returns a world.
 */
#include "runtime/render/static_batch_root.h"

#include "runtime/render/render_system.h"
#include "runtime/scene/world.h"

namespace sh {

void StaticBatchRoot::awake() {
    if (World* w = requireWorld("StaticBatchRoot")) w->module<RenderSystem>().addStaticRoot(gameObject());
}

void StaticBatchRoot::reflect(Reflection<StaticBatchRoot>&) {}
SH_REFLECT(StaticBatchRoot);

} // namespace sh
