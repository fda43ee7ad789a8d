#pragma once
// The GPU renderer: OpenGL 3.3 core (or OpenGL ES 3.0) in an SDL window. Every frame is drawn
// into an offscreen framebuffer and copied to the window, so a hidden window (screenshots,
// tests under Xvfb) renders exactly what a visible one shows. Below render scale 1 the cameras
// draw into a smaller framebuffer that is stretched over the frame before the UI goes on top.
#include "runtime/render/render_backend.h"
#include "runtime/render/render_system.h"

#include <memory>
#include <string>

namespace sh {

class GlRenderer final : public RenderBackend {
public:
    // Null with `why` when SDL's video, the window or the GL context cannot be had.
    static std::unique_ptr<GlRenderer> create(const WindowSetup& setup, std::string& why);
    ~GlRenderer() override;

    const char* name() const override; // "gl", or "gles" on an OpenGL ES context
    bool shadowsSupported() const override { return true; }
    Vector2 targetSize() const override;
    void beginFrame(RenderStats& stats, Vector2 sceneSize) override;
    void drawCamera(const CameraView& camera, const DrawList& list, RenderStats& stats) override;
    void drawOverlay(const std::vector<OverlayQuad>& quads, const std::vector<OverlayBatch>& batches,
                     RenderStats& stats) override;
    void endFrame() override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    std::vector<Vector2> displaySizes() const override;
    void setWindowMode(Vector2 size, bool fullscreen) override;

    struct State;

private:
    explicit GlRenderer(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

} // namespace sh
