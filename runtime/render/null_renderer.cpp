/*
 * Tallies what a frame would cost without drawing it, by walking the finished draw lists and
 * adding to the caller's RenderStats. Each camera goes through countCamera, which adds batches to
 * the draw calls but looks at single items for draw and triangle counts. Overlay quads are tallied
 * separately. Nothing here resets the stats, so the counts pile up over the calls that share one
 * RenderStats.
 */
#include "runtime/render/null_renderer.h"

#include <bit>

namespace sh {
namespace {

// An index of zero or more in `particles` marks a particle item, and its mesh is not touched; 10
// quads give 20 triangles. With a negative index the mesh and submesh must be valid.
std::size_t trianglesOf(const DrawList& list, const DrawItem& item) {
    if (item.particles >= 0) return list.particleDraws[item.particles].quadCount * 2;
    return (*item.mesh)->submeshes[item.submesh].size() / 3;
}

} // namespace

void countCamera(const CameraView& camera, const DrawList& list, RenderStats& stats) {
    ++stats.cameras;
    if (camera.clearFlags == CameraClearFlags::Skybox) ++stats.drawCalls;
    stats.drawCalls += static_cast<int>(list.opaqueBatches.size() + list.transparent.size());
    stats.opaqueDraws += static_cast<int>(list.opaque.size());
    stats.transparentDraws += static_cast<int>(list.transparent.size());
    if (list.shadowLight >= 0) {
        stats.drawCalls += static_cast<int>(list.shadowBatches.size());
        stats.shadowCasters += static_cast<int>(list.shadowCasters.size());
        for (const DrawItem& i : list.shadowCasters) stats.shadowTriangles += trianglesOf(list, i);
    }
    // Set bits are counted once per batch, not per item in it: a batch with lights 0b1011 adds 3.
    for (const Batch& b : list.opaqueBatches) stats.drawLights += std::popcount(b.lights);
    for (const DrawItem& i : list.transparent) stats.drawLights += std::popcount(i.lights);
    for (const ParticleDraw& p : list.particleDraws) stats.particles += static_cast<int>(p.quadCount);
    for (const DrawItem& i : list.opaque) stats.triangles += trianglesOf(list, i);
    for (const DrawItem& i : list.transparent) stats.triangles += trianglesOf(list, i);
}

void NullRenderer::drawCamera(const CameraView& camera, const DrawList& list, RenderStats& stats) {
    countCamera(camera, list, stats);
}

void NullRenderer::drawOverlay(const std::vector<OverlayQuad>& quads, const std::vector<OverlayBatch>& batches,
                               RenderStats& stats) {
    stats.overlayQuads += static_cast<int>(quads.size());
    stats.drawCalls += static_cast<int>(batches.size());
}

} // namespace sh
