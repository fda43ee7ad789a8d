/*
 * Runs the world's render stage: each frame it applies changed player settings, gathers renderers,
 * lights and live particle systems into flat lists, then builds and draws one list per camera
 * before the overlay. Components register through add and remove, and those raw pointers must be
 * removed before their objects die. Each mesh renderer has a slot shared by renderers_ and drawn_,
 * whose cached placement is recomputed only when its transform or mesh changes. The backend can be
 * swapped between frames and is never null, since a headless one stands in.
 */
#include "runtime/render/render_system.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scenes.h"
#include "platform/settings.h"
#include "runtime/particles/live_particle_systems.h"
#include "runtime/render/gl_renderer.h"
#include "runtime/render/null_renderer.h"
#include "runtime/render/png_file.h"
#include "runtime/render/render_scale.h"
#include "runtime/scene/world.h"

#include <algorithm>
#include <cmath>

namespace sh {

RenderSystem::RenderSystem(World& world) : world_(world), backend_(std::make_unique<NullRenderer>()) {
    // The stage keeps a bare `this`, so it must not run once this object is gone.
    world_.stages.render.push_back([this] { render(); });
    RenderScale::load();
}

RenderSystem::~RenderSystem() {
    // The transforms hold pointers to the Drawn entries, so they are unhooked before drawn_ is
    // destroyed.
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
    windowMode_ = {{static_cast<float>(setup.width), static_cast<float>(setup.height)}, setup.fullscreen};
    // The window opened as the run asked (its command line, or the stored choice); it changes
    // when the player changes the stored one.
    storedMode_ = storedWindowMode(windowMode_);
    statics_.bakeAgain();
    return true;
}

void RenderSystem::useBackend(std::unique_ptr<RenderBackend> backend) {
    // Passing null goes back to the headless renderer, so backend_ can be dereferenced without a
    // check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderer>();
    windowed_ = false;
    windowMode_ = {backend_->targetSize(), false};
    storedMode_ = storedWindowMode(windowMode_);
    // Forces the next frame to read the settings again, even if nothing was written since.
    settingsSeen_ = ~std::uint64_t{0};
    statics_.bakeAgain();
}

void RenderSystem::requestScreenshot(std::filesystem::path file) {
    // A second request before the next frame replaces the first one's path.
    screenshotFile_ = std::move(file);
    screenshot_ = ScreenshotResult::Pending;
}

namespace {

// Keeps the order of what remains; an item that is not in the list is ignored.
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
    // A slot of -1 means not registered, so adding twice does nothing.
    if (r.slot_ >= 0) return;
    r.slot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
    std::unique_ptr<Drawn> d;
    if (spareDrawn_.empty()) {
        d = std::make_unique<Drawn>();
    } else {
        // A reused entry is reset to its defaults, so `moved` is true and no mesh is set, and the
        // next gather works everything out afresh.
        d = std::move(spareDrawn_.back());
        spareDrawn_.pop_back();
        *d = Drawn{};
    }
    // The transform is given the address of the heap object, which stays put when drawn_ grows or
    // its slots are swapped.
    watchTransform(r.transform(), *d);
    d->covered = statics_.covers(r);
    d->skinned = componentAs<SkinnedMeshRenderer>(&r) != nullptr;
    drawn_.push_back(std::move(d));
}
void RenderSystem::remove(MeshRenderer& r) {
    if (r.slot_ < 0 || r.slot_ >= static_cast<int>(renderers_.size()) || renderers_[r.slot_] != &r) return;
    // The watch is dropped first, because the entry may soon serve another renderer. The last
    // renderer then fills the gap: removing A from [A, B, C] leaves [C, B], with C's slot changed
    // from 2 to 0. Both vectors must make the same move.
    unwatchTransform(r.transform(), *drawn_[r.slot_]);
    spareDrawn_.push_back(std::move(drawn_[r.slot_]));
    drawn_[r.slot_] = std::move(drawn_.back());
    drawn_.pop_back();
    renderers_[r.slot_] = renderers_.back();
    renderers_[r.slot_]->slot_ = r.slot_;
    renderers_.pop_back();
    // Must follow the swap: when r is itself the last entry, the swap has just written its old
    // slot back into it.
    r.slot_ = -1;
    statics_.forget(r);
}

void RenderSystem::add(Light& l) {
    if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void RenderSystem::remove(Light& l) { removeFrom(lights_, &l); }

const Bounds& RenderSystem::boundsOf(const std::shared_ptr<Mesh>& mesh) {
    auto it = bounds_.find(mesh.get());
    // The address alone is not enough, since a new mesh may be made where a freed one was. The
    // weak owner exposes that and the bounds are measured again.
    if (it == bounds_.end() || it->second.owner.lock() != mesh)
        it = bounds_.insert_or_assign(mesh.get(), CachedBounds{mesh, mesh->bounds()}).first;
    return it->second.bounds;
}

void RenderSystem::gatherScene() {
    // Every 120th frame drops the bounds of meshes that are gone, so the map does not grow with
    // each mesh ever seen.
    if (++frames_ % 120 == 0) std::erase_if(bounds_, [](const auto& entry) { return entry.second.owner.expired(); });
    scene_.clear();
    // Refreshed before the membership count is compared, so that changes made here reach the
    // covered flags in this same frame.
    statics_.refresh([](const MeshRenderer& r) { return r.slot_ >= 0; });
    // Groups change when parts leave them (a prop breaks) and when a model is first seen; in
    // between, each renderer keeps the answer it had.
    if (statics_.membershipChanges() != coveredAt_) {
        coveredAt_ = statics_.membershipChanges();
        for (std::size_t i = 0; i < renderers_.size(); ++i) drawn_[i]->covered = statics_.covers(*renderers_[i]);
    }
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        MeshRenderer* r = renderers_[i];
        if (drawn_[i]->covered) continue;
        Drawn& d = *drawn_[i];
        // The shared_ptr itself, not just the mesh: the GPU cache keeps a weak reference to it.
        const std::shared_ptr<Mesh>* owner = nullptr;
        if (d.skinned) {
            owner = &static_cast<SkinnedMeshRenderer*>(r)->mesh.value;
        } else {
            MeshFilter* filter = d.filter.get();
            // Looked up only when the kept reference is empty; a renderer without a filter repeats
            // the search each frame.
            if (!filter) d.filter = filter = r->getComponent<MeshFilter>();
            if (filter) owner = &filter->mesh.value;
        }
        if (!owner || !*owner) continue;
        // Comparing ownership both ways tells whether the two share one control block, which
        // catches a new mesh at an old address without locking the weak pointer.
        if (owner->get() != d.mesh || d.meshOwner.owner_before(*owner) || owner->owner_before(d.meshOwner)) {
            d.mesh = owner->get();
            d.meshOwner = *owner;
            d.bounds = boundsOf(*owner);
            submeshFacts(*d.mesh, d.submeshCount, d.filledSubmeshes);
            // The world centre, radius and extent depend on the mesh bounds too, so a new mesh
            // forces them to be redone even if the transform stood still.
            d.moved = true;
        }
        if (d.moved) {
            // Cleared before the read: the read leaves the matrix fresh, so the next move is heard.
            d.moved = false;
            d.model = r->transform().localToWorld();
            d.center = Vector3(d.model * Vector4(d.bounds.center(), 1));
            // The largest axis scale keeps the sphere big enough under uneven scaling. Bounds of
            // size 2, 2, 1 have a diagonal of 3, so a half of 1.5; scaled by 1, 2, 1 the radius is
            // 3.
            const float scale = std::max({glm::length(Vector3(d.model[0])), glm::length(Vector3(d.model[1])),
                                          glm::length(Vector3(d.model[2]))});
            d.radius = glm::length(d.bounds.size()) * 0.5f * scale;
            d.extent = worldExtent(d.model, d.bounds.size() * 0.5f);
        }
        Renderable& item = scene_.emplace_back();
        // The mesh and materials are pointers into the components, not copies, so scene_ holds
        // good only while those components live and is rebuilt each frame.
        item.mesh = owner;
        item.materials = &r->materials;
        item.model = d.model;
        item.center = d.center;
        item.radius = d.radius;
        item.extent = d.extent;
        item.layer = r->gameObject().layer();
        item.castShadows = r->castShadows;
        item.shadowOnly = r->shadowOnly;
        item.submeshCount = d.submeshCount;
        item.filledSubmeshes = d.filledSubmeshes;
    }
    sceneLights_.clear();
    for (Light* l : lights_) {
        LightView v;
        v.type = l->type;
        v.position = l->transform().position();
        v.direction = l->transform().forward();
        v.color = linearColor(l->color) * std::max(l->intensity, 0.0f);
        v.range = std::max(l->range, 0.0f);
        // The clamp keeps the half angle between 0.5 and 89.5 degrees, so both cosines stay above
        // zero. A 60 degree spot has an outer half of 30 (cosine 0.866) and an inner one of 24
        // (0.914); the inner cosine is the larger.
        const float half = glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f);
        v.spotCosOuter = std::cos(half);
        v.spotCosInner = std::cos(half * 0.8f);
        v.shadows = l->shadows;
        v.cullingMask = l->cullingMask;
        sceneLights_.push_back(v);
    }
}

namespace {

// Where a component stands in the scenes, outermost first, in the order a walk of the scenes
// meets it: its scene, its root, then one more than its object's index among its siblings at
// each level down, then 0 and its place on its object (an object's components are met before
// its children).
void placeInScenes(const Component& c, const std::vector<Scene*>& scenes, std::vector<std::size_t>& out) {
    out.clear();
    const GameObject& o = c.gameObject();
    const auto& own = o.components();
    out.push_back(static_cast<std::size_t>(
        std::find_if(own.begin(), own.end(), [&](const auto& p) { return p.get() == &c; }) - own.begin()));
    out.push_back(0);
    const GameObject* at = &o;
    for (; at->parent(); at = at->parent()) {
        const auto& siblings = at->parent()->children();
        const auto place =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == at; }) - siblings.begin();
        out.push_back(1 + static_cast<std::size_t>(place));
    }
    Scene* scene = at->scene();
    const auto s = std::find(scenes.begin(), scenes.end(), scene);
    // A scene that is not in the list gets no root index and takes the list's size as its number,
    // which sorts it after the loaded ones.
    if (s != scenes.end()) {
        const auto& roots = (*s)->roots();
        out.push_back(static_cast<std::size_t>(
            std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == at; }) - roots.begin()));
    }
    out.push_back(static_cast<std::size_t>(s - scenes.begin()));
    // Built from the inside out, then turned round. The second component on the first child of the
    // third root in the first scene collects 1, 0, 1, 2, 0 and ends as 0, 2, 1, 0, 1.
    std::reverse(out.begin(), out.end());
}

} // namespace

// Particle systems do not check in with the renderer: the live ones are kept as they go live,
// and only those with live particles are taken for the frame, in the order they stand in the
// scenes (so two at one depth draw the same way whenever they went live).
void RenderSystem::gatherParticles() {
    particles_.clear();
    auto* live = world_.findModule<LiveParticleSystems>();
    if (!live) return;
    for (ParticleSystem* p : live->systems()) {
        if (p->particleCount() == 0) continue;
        ParticleSource src;
        src.system = p;
        src.layer = p->gameObject().layer();
        if (particleBounds(*p, src.center, src.radius)) particles_.push_back(src);
    }
    // One system needs no ordering, so the walk through the scenes is skipped.
    if (particles_.size() < 2) return;
    const std::vector<Scene*> scenes = SceneManager::loadedScenes();
    particlePlaces_.resize(particles_.size());
    particleOrder_.resize(particles_.size());
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        placeInScenes(*particles_[i].system, scenes, particlePlaces_[i]);
        particleOrder_[i] = i;
    }
    // Indices are sorted instead of the sources, because each place key sits in a separate vector
    // at the same index.
    std::sort(particleOrder_.begin(), particleOrder_.end(),
              [&](std::size_t a, std::size_t b) { return particlePlaces_[a] < particlePlaces_[b]; });
    particleScratch_.clear();
    for (std::size_t i : particleOrder_) particleScratch_.push_back(particles_[i]);
    particles_.swap(particleScratch_);
}

void RenderSystem::applyPlayerSettings() {
    if (settingsSeen_ == Settings::changeCount()) return;
    settingsSeen_ = Settings::changeCount();
    RenderScale::load();
    if (backend_->displaySizes().empty()) return;
    const WindowMode wanted = storedWindowMode(windowMode_);
    // Writing an unrelated setting also moves the change count. If the window opened at 1280x720
    // while 1920x1080 was stored, such a write leaves it alone; only a new stored mode goes
    // further.
    if (wanted == storedMode_) return;
    storedMode_ = wanted;
    if (wanted == windowMode_) return;
    backend_->setWindowMode(wanted.size, wanted.fullscreen);
    windowMode_ = wanted;
}

void RenderSystem::render() {
    stats_ = {};
    // Comes first so that a changed render scale already counts in this frame's scene size.
    applyPlayerSettings();
    gatherScene();
    gatherParticles();
    const Vector2 size = backend_->targetSize();
    DrawListOptions options;
    // The scene, the player and the backend must all allow shadows.
    options.shadows = RenderSettings::shadows && GraphicsSwitches::shadows() && backend_->shadowsSupported();

    const Vector2 scene = sceneSizeFor(size, RenderScale::get());
    stats_.sceneWidth = static_cast<int>(scene.x);
    stats_.sceneHeight = static_cast<int>(scene.y);
    backend_->beginFrame(stats_, scene);
    const auto order = cameraDrawOrder(cameras_);
    // The passes outlive the frame, so passes() can show them until the next render.
    passes_.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        CameraPass& pass = passes_[i];
        pass.camera = order[i];
        pass.view = makeCameraView(*order[i], order[i]->aspect());
        buildDrawList(statics_.placed(), scene_, sceneLights_, pass.view, options, pass.list);
        addParticles(particles_, pass.view, pass.list);
        backend_->drawCamera(pass.view, pass.list, stats_);
    }
    // With no main camera, or one that was not drawn, the light count stays at the zero set above.
    if (Camera* main = Camera::main()) {
        for (const CameraPass& p : passes_)
            if (p.camera == main) stats_.lights = static_cast<int>(p.list.lights.size());
    }
    overlay_.clear();
    if (auto* registry = world_.findModule<OverlayRegistry>()) registry->collect(overlay_, size);
    const std::size_t collected = overlay_.size();
    // Done before batching, so batches are formed only from quads that will be drawn. With 10
    // collected and 7 kept, overlayUnseen is 3.
    std::erase_if(overlay_, [&](const OverlayQuad& q) { return !overlayQuadShows(q, size); });
    stats_.overlayUnseen = static_cast<int>(collected - overlay_.size());
    backend_->drawOverlay(overlay_, batchOverlay(overlay_), stats_);
    // Taken after the overlay is drawn, so the image includes it, and before endFrame closes the
    // frame.
    if (screenshot_ == ScreenshotResult::Pending) writeScreenshot();
    backend_->endFrame();
}

// Every path leaves the Pending state, so a failed request is logged once and not tried again on
// the next frame.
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
