#pragma once
// What draws a frame: the GPU renderer with its window, or the headless one that only counts.
#include "runtime/render/draw_list.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sh {

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int opaqueDraws = 0;      // surfaces in opaque batches, over every camera
    int transparentDraws = 0; // see-through surfaces and particle systems
    int particles = 0;        // particle quads, over every camera
    int shadowCasters = 0;
    int lights = 0; // of the main camera
    // Lights handed to the lit draws, summed over the draws: each one costs every fragment of
    // its draw, so this is what the lighting weighs, not how many lights there are.
    int drawLights = 0;
    int overlayQuads = 0;
    int overlayUnseen = 0; // quads the UI gave that would show nothing, left undrawn
    std::size_t triangles = 0;       // lit and see-through, over every camera
    std::size_t shadowTriangles = 0; // drawn into the shadow maps, over every camera
    int sceneWidth = 0, sceneHeight = 0; // what the cameras drew into: the target times the render scale
    int meshUploads = 0; // GPU uploads this frame (0 in steady state)
    int textureUploads = 0;
    int textureRefreshes = 0; // changed boxes of textures already up (the glyph pages), sent in place
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool shadowsSupported() const = 0;
    // The size of the target in pixels; cameras take their aspect from it.
    virtual Vector2 targetSize() const = 0;
    // The cameras draw into `sceneSize` (the target times the render scale); the overlay and
    // the finished frame are at the target's own size.
    virtual void beginFrame(RenderStats& stats, Vector2 sceneSize) = 0;
    virtual void drawCamera(const CameraView& camera, const DrawList& list, RenderStats& stats) = 0;
    virtual void drawOverlay(const std::vector<OverlayQuad>& quads, const std::vector<OverlayBatch>& batches,
                             RenderStats& stats) = 0;
    virtual void endFrame() = 0;
    // The finished frame as RGBA8, rows top to bottom; false when there are no pixels.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    // A window the player may size: the sizes worth offering on its display, smallest first
    // (none: there is no window to size), and the size and mode to show it in.
    virtual std::vector<Vector2> displaySizes() const { return {}; }
    virtual void setWindowMode(Vector2 /*size*/, bool /*fullscreen*/) {}
};

} // namespace sh
