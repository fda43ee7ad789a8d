#pragma once
// The world's renderer: keeps the live cameras, renderers and lights, and in the render stage
// draws every camera in depth order, then the overlay. Headless (NullRenderer) until a window
// is opened; a window that cannot be made leaves it headless with one error line.
#include "runtime/render/draw_list.h"
#include "runtime/render/particle_quads.h"
#include "runtime/render/player_graphics.h"
#include "runtime/render/render_backend.h"
#include "runtime/render/static_batches.h"
#include "runtime/scene/transform_watch.h"
#include "runtime/scene/world_module.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sh {

class World;

struct WindowSetup {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;     // offscreen: screenshots and tests
    bool pumpEvents = false; // nobody else reads SDL's events (no SdlInput): drain them here
    bool preferGles = false; // try OpenGL ES 3.0 before desktop GL 3.3 (tests keep the ES shaders honest)
    std::string title = "Shatterhouse";
};

// One camera's share of the last frame, for tests and tools.
struct CameraPass {
    const Camera* camera = nullptr; // identity only; may be gone by now
    CameraView view;
    DrawList list;
};

class RenderSystem final : public WorldModule {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    // GL in an SDL window; false (and an error line) when that fails, keeping the headless one.
    bool openWindow(const WindowSetup& setup);
    void useBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    bool hasWindow() const { return windowed_; }
    // The window's size and mode as last set (at opening, or from the player's settings).
    const WindowMode& windowMode() const { return windowMode_; }
    Vector2 targetSize() const { return backend_->targetSize(); }

    // Writes the next rendered frame to a PNG; the result is in screenshotResult() after it.
    void requestScreenshot(std::filesystem::path file);
    enum class ScreenshotResult { None, Pending, Written, Failed };
    ScreenshotResult screenshotResult() const { return screenshot_; }

    void render(); // the render stage
    const RenderStats& stats() const { return stats_; }
    const std::vector<CameraPass>& passes() const { return passes_; }

    // For the components.
    void add(Camera& c);
    void remove(Camera& c);
    void add(MeshRenderer& r);
    void remove(MeshRenderer& r);
    void add(Light& l);
    void remove(Light& l);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    // The renderers below `root` are baked into one mesh per material from the next frame on
    // (see StaticBatches for what takes a part out again).
    void addStaticRoot(GameObject& root) { statics_.addRoot(root); }
    const StaticBatches& statics() const { return statics_; }

private:
    void gatherScene();
    void gatherParticles();
    const Bounds& boundsOf(const std::shared_ptr<Mesh>& mesh);
    void writeScreenshot();
    // The player's settings, read again whenever something was written: the render scale, the
    // shadows switch and, with a window to size, its size and mode.
    void applyPlayerSettings();

    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    bool windowed_ = false;
    WindowMode windowMode_;
    WindowMode storedMode_; // the stored choice last seen: only a change to it resizes the window
    std::uint64_t settingsSeen_ = ~std::uint64_t{0};
    std::vector<Camera*> cameras_; // in the order they went live
    std::vector<MeshRenderer*> renderers_;
    // What a renderer's draw needs that changes only with its transform or its mesh, kept
    // between frames: most of a room stands still, and its transform's watch says when it
    // did not. Its layer, materials and shadow flag are read afresh every frame.
    struct Drawn final : TransformWatch {
        bool moved = true;
        const Mesh* mesh = nullptr;
        std::weak_ptr<Mesh> meshOwner; // tells a new mesh from one made where a freed one was
        Bounds bounds;
        Matrix4 model{1};
        Vector3 center{0};
        float radius = 0;
        bool covered = false;  // drawn by its static group, as of coveredAt_
        int submeshCount = -1; // what the mesh holds (see Renderable)
        std::uint32_t filledSubmeshes = 0;
        // Where the mesh comes from, found once: the renderer's class never changes, and the
        // filter is looked for again only once it has gone.
        bool skinned = false;
        Ref<MeshFilter> filter;
        Vector3 extent{0};
        void transformChanged() override { moved = true; }
    };
    std::vector<std::unique_ptr<Drawn>> drawn_;      // by the renderer's slot
    std::vector<std::unique_ptr<Drawn>> spareDrawn_; // from renderers gone, for the next to come
    std::vector<Light*> lights_;
    std::vector<Renderable> scene_; // the renderers drawn on their own; the groups keep theirs
    StaticBatches statics_;
    std::uint64_t coveredAt_ = 0; // the groups' membership the covered flags were read at
    // Mesh bounds walk every vertex: worked out once per mesh, which is immutable once drawn.
    struct CachedBounds {
        std::weak_ptr<Mesh> owner;
        Bounds bounds;
    };
    std::unordered_map<const Mesh*, CachedBounds> bounds_;
    long frames_ = 0;
    std::vector<LightView> sceneLights_;
    std::vector<ParticleSource> particles_;
    // Putting the frame's particle systems in scene order, kept between frames.
    std::vector<std::vector<std::size_t>> particlePlaces_;
    std::vector<std::size_t> particleOrder_;
    std::vector<ParticleSource> particleScratch_;
    std::vector<CameraPass> passes_;
    std::vector<OverlayQuad> overlay_;
    RenderStats stats_;
    std::filesystem::path screenshotFile_;
    ScreenshotResult screenshot_ = ScreenshotResult::None;
};

// The current world's render system if there is one; never creates it.
RenderSystem* existingRenderSystem();

} // namespace sh
