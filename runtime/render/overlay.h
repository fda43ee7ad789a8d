#pragma once
// Screen-space quads drawn over the 3D view after every camera: the UI's output. Sources
// (the UI system) register a collector; the renderer asks them for their quads each frame,
// in registration order, and draws them in the order given.
#include "platform/math.h"
#include "platform/media/texture.h"
#include "runtime/scene/world_module.h"

#include <functional>
#include <memory>
#include <vector>

namespace sh {

struct OverlayQuad {
    Vector2 corners[4]; // screen pixels, y down: top-left, top-right, bottom-right, bottom-left
    Vector2 uvs[4];     // texture coordinates of the same corners (0,0 = texture's top-left)
    Color color{1, 1, 1, 1};
    std::shared_ptr<const Texture> texture; // null: plain colour
    Vector4 clip{0, 0, 0, 0};               // x, y, width, height in pixels; zero size: no clipping
};

class OverlayRegistry : public WorldModule {
public:
    explicit OverlayRegistry(World&) {}
    using Collector = std::function<void(std::vector<OverlayQuad>&, Vector2 screenSize)>;
    void add(Collector c) { collectors_.push_back(std::move(c)); }
    void collect(std::vector<OverlayQuad>& out, Vector2 screenSize) const {
        for (const auto& c : collectors_) c(out, screenSize);
    }

private:
    std::vector<Collector> collectors_;
};

} // namespace sh
