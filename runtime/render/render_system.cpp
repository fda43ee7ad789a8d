#include "runtime/render/render_system.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scenes.h"
#include "runtime/render/gl_renderer.h"
#include "runtime/render/null_renderer.h"
#include "runtime/render/png_file.h"
#include "runtime/render/render_scale.h"
#include "runtime/scene/world.h"

#include <algorithm>
#include <cmath>

namespace sh {

RenderSystem::RenderSystem(World& world) : world_(world), backend_(std::make_unique<NullRenderer>()) {
    world_.stages.render.push_back([this] { render(); });
    RenderScale::load();
}

RenderSystem::~RenderSystem() {
    for (std::size_t i = 0; i < renderers_.size(); ++i) unwatchTransform(renderers_[i]->transform(), *drawn_[i]);
}

RenderSystem* existingRenderSystem() {
    World* w = World::current();
    return w ? w->findModule<RenderSystem>() : nullptr;
}

bool RenderSystem::openWindow(const WindowSetup& setup) {
    std::string why;
    auto gl = GlRenderer::create(setup, why);
    if (!gl) {
        Log::error("render: " + why + "; drawing nothing (headless)");
        return false;
    }
    backend_ = std::move(gl);
    windowed_ = true;
    return true;
}

void RenderSystem::useBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderer>();
    windowed_ = false;
}

void RenderSystem::requestScreenshot(std::filesystem::path file) {
    screenshotFile_ = std::move(file);
    screenshot_ = ScreenshotResult::Pending;
}

namespace {

template <class T>
void removeFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

} // namespace

void RenderSystem::add(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderSystem::remove(Camera& c) { removeFrom(cameras_, &c); }

// Renderers come and go by the hundred (breakage); each knows its slot for a swap-remove.
void RenderSystem::add(MeshRenderer& r) {
    if (r.slot_ >= 0) return;
    r.slot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
    std::unique_ptr<Drawn> d;
    if (spareDrawn_.empty()) {
        d = std::make_unique<Drawn>();
    } else {
        d = std::move(spareDrawn_.back());
        spareDrawn_.pop_back();
        *d = Drawn{};
    }
    watchTransform(r.transform(), *d);
    drawn_.push_back(std::move(d));
}
void RenderSystem::remove(MeshRenderer& r) {
    if (r.slot_ < 0 || r.slot_ >= static_cast<int>(renderers_.size()) || renderers_[r.slot_] != &r) return;
    unwatchTransform(r.transform(), *drawn_[r.slot_]);
    spareDrawn_.push_back(std::move(drawn_[r.slot_]));
    drawn_[r.slot_] = std::move(drawn_.back());
    drawn_.pop_back();
    renderers_[r.slot_] = renderers_.back();
    renderers_[r.slot_]->slot_ = r.slot_;
    renderers_.pop_back();
    r.slot_ = -1;
    statics_.forget(r);
}

void RenderSystem::add(Light& l) {
    if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void RenderSystem::remove(Light& l) { removeFrom(lights_, &l); }

const Bounds& RenderSystem::boundsOf(const std::shared_ptr<Mesh>& mesh) {
    auto it = bounds_.find(mesh.get());
    if (it == bounds_.end() || it->second.owner.lock() != mesh)
        it = bounds_.insert_or_assign(mesh.get(), CachedBounds{mesh, mesh->bounds()}).first;
    return it->second.bounds;
}

void RenderSystem::gatherScene() {
    if (++frames_ % 120 == 0) std::erase_if(bounds_, [](const auto& entry) { return entry.second.owner.expired(); });
    scene_.clear();
    statics_.refresh([](const MeshRenderer& r) { return r.slot_ >= 0; });
    statics_.append(scene_);
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        MeshRenderer* r = renderers_[i];
        if (statics_.covers(*r)) continue;
        // The shared_ptr itself, not just the mesh: the GPU cache keeps a weak reference to it.
        const std::shared_ptr<Mesh>* owner = nullptr;
        if (auto* skinned = componentAs<SkinnedMeshRenderer>(r))
            owner = &skinned->mesh.value;
        else if (auto* filter = r->getComponent<MeshFilter>())
            owner = &filter->mesh.value;
        if (!owner || !*owner) continue;
        Drawn& d = *drawn_[i];
        if (owner->get() != d.mesh || d.meshOwner.owner_before(*owner) || owner->owner_before(d.meshOwner)) {
            d.mesh = owner->get();
            d.meshOwner = *owner;
            d.bounds = boundsOf(*owner);
            d.moved = true;
        }
        if (d.moved) {
            // Cleared before the read: the read leaves the matrix fresh, so the next move is heard.
            d.moved = false;
            d.model = r->transform().localToWorld();
            d.center = Vector3(d.model * Vector4(d.bounds.center(), 1));
            const float scale = std::max({glm::length(Vector3(d.model[0])), glm::length(Vector3(d.model[1])),
                                          glm::length(Vector3(d.model[2]))});
            d.radius = glm::length(d.bounds.size()) * 0.5f * scale;
            d.extent = worldExtent(d.model, d.bounds.size() * 0.5f);
        }
        Renderable& item = scene_.emplace_back();
        item.mesh = owner;
        item.materials = &r->materials;
        item.model = d.model;
        item.center = d.center;
        item.radius = d.radius;
        item.extent = d.extent;
        item.layer = r->gameObject().layer();
        item.castShadows = r->castShadows;
    }
    sceneLights_.clear();
    for (Light* l : lights_) {
        LightView v;
        v.type = l->type;
        v.position = l->transform().position();
        v.direction = l->transform().forward();
        v.color = linearColor(l->color) * std::max(l->intensity, 0.0f);
        v.range = std::max(l->range, 0.0f);
        const float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
        v.spotCosOuter = std::cos(half);
        v.spotCosInner = std::cos(half * 0.8f);
        v.shadows = l->shadows;
        v.cullingMask = l->cullingMask;
        sceneLights_.push_back(v);
    }
}

namespace {

// Compares registered types rather than casting every component of every object: this runs
// over the whole scene each frame.
void collectParticles(const GameObject& o, const TypeInfo* type, std::vector<ParticleSource>& out) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (c->type() != type) continue;
        auto& p = static_cast<const ParticleSystem&>(*c);
        if (!p.enabled() || p.particleCount() == 0) continue;
        ParticleSource src;
        src.system = &p;
        src.layer = o.layer();
        if (particleBounds(p, src.center, src.radius)) out.push_back(src);
    }
    for (const auto& child : o.children()) collectParticles(*child, type, out);
}

} // namespace

// Particle systems do not check in with the renderer: they are found where they live, and
// only those with live particles are kept for the frame.
void RenderSystem::gatherParticles() {
    particles_.clear();
    static const TypeInfo* type = TypeRegistry::get<ParticleSystem>();
    if (!type) return;
    for (Scene* scene : SceneManager::loadedScenes())
        for (const auto& root : scene->roots()) collectParticles(*root, type, particles_);
}

void RenderSystem::render() {
    stats_ = {};
    gatherScene();
    gatherParticles();
    const Vector2 size = backend_->targetSize();
    DrawListOptions options;
    options.shadows = RenderSettings::shadows && backend_->shadowsSupported();

    const Vector2 scene = sceneSizeFor(size, RenderScale::get());
    stats_.sceneWidth = static_cast<int>(scene.x);
    stats_.sceneHeight = static_cast<int>(scene.y);
    backend_->beginFrame(stats_, scene);
    const auto order = cameraDrawOrder(cameras_);
    passes_.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        CameraPass& pass = passes_[i];
        pass.camera = order[i];
        pass.view = makeCameraView(*order[i], order[i]->aspect());
        buildDrawList(scene_, sceneLights_, pass.view, options, pass.list);
        addParticles(particles_, pass.view, pass.list);
        backend_->drawCamera(pass.view, pass.list, stats_);
    }
    if (Camera* main = Camera::main()) {
        for (const CameraPass& p : passes_)
            if (p.camera == main) stats_.lights = static_cast<int>(p.list.lights.size());
    }
    overlay_.clear();
    if (auto* registry = world_.findModule<OverlayRegistry>()) registry->collect(overlay_, size);
    const std::size_t collected = overlay_.size();
    std::erase_if(overlay_, [&](const OverlayQuad& q) { return !overlayQuadShows(q, size); });
    stats_.overlayUnseen = static_cast<int>(collected - overlay_.size());
    backend_->drawOverlay(overlay_, batchOverlay(overlay_), stats_);
    if (screenshot_ == ScreenshotResult::Pending) writeScreenshot();
    backend_->endFrame();
}

void RenderSystem::writeScreenshot() {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend_->readPixels(rgba, w, h)) {
        Log::error("render: cannot write the screenshot " + screenshotFile_.string() + ": the " + backend_->name() +
                   " renderer has no pixels");
        screenshot_ = ScreenshotResult::Failed;
        return;
    }
    std::string why;
    if (!writePng(screenshotFile_, rgba, w, h, why)) {
        Log::error("render: " + why);
        screenshot_ = ScreenshotResult::Failed;
        return;
    }
    Log::info("render: screenshot written to " + screenshotFile_.string());
    screenshot_ = ScreenshotResult::Written;
}

} // namespace sh
