#pragma once
// The headless renderer: no window, no GL. It goes through the same draw lists and counts the
// draw calls the GPU renderer would issue for them.
#include "runtime/render/render_backend.h"

namespace sh {

class NullRenderer final : public RenderBackend {
public:
    explicit NullRenderer(Vector2 size = {1280, 720}) : size_(size) {}
    const char* name() const override { return "null"; }
    bool shadowsSupported() const override { return true; }
    Vector2 targetSize() const override { return size_; }
    void beginFrame(RenderStats&, Vector2) override {}
    void drawCamera(const CameraView& camera, const DrawList& list, RenderStats& stats) override;
    void drawOverlay(const std::vector<OverlayQuad>& quads, const std::vector<OverlayBatch>& batches,
                     RenderStats& stats) override;
    void endFrame() override {}
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

private:
    Vector2 size_;
};

// The draws a camera's list costs: the sky, every batch, every see-through surface and particle
// system, and the shadow map's batches when the list has a shadow light. Shared so both
// renderers agree.
void countCamera(const CameraView& camera, const DrawList& list, RenderStats& stats);

} // namespace sh
