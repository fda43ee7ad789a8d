#include "runtime/render/draw_list.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace sh {
namespace {

// Planes of the view volume, pointing inwards, from the combined matrix.
using Frustum = std::array<Vector4, 6>;

Frustum frustumOf(const Matrix4& m) {
    const Matrix4 t = glm::transpose(m);
    Frustum f = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vector4& p : f) p /= glm::length(Vector3(p));
    return f;
}

bool sphereVisible(const Frustum& f, const Vector3& c, float r) {
    for (const Vector4& p : f)
        if (glm::dot(Vector3(p), c) + p.w < -r) return false;
    return true;
}

// Whether a caster's shadow can fall on anything the camera sees: its bounding sphere swept
// along the light, as far as the shadow box reaches, stays wholly outside no single plane of
// the view. A caster behind the camera whose shadow falls further behind shades nothing seen.
bool shadowReachesView(const Frustum& view, const Vector3& center, float radius, const Vector3& along) {
    const Vector3 end = center + along;
    for (const Vector4& p : view)
        if (glm::dot(Vector3(p), center) + p.w < -radius && glm::dot(Vector3(p), end) + p.w < -radius) return false;
    return true;
}

bool seesLayer(int mask, int layer) { return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u); }

const Material* materialFor(const Renderable& r, std::size_t submesh) {
    if (!r.materials || r.materials->empty()) return &defaultMaterial();
    const auto& list = *r.materials;
    const Material* m = list[std::min(submesh, list.size() - 1)].get();
    return m ? m : &defaultMaterial();
}

bool seeThrough(const Material& m) { return m.blend == BlendMode::Transparent || m.blend == BlendMode::Additive; }

// Sorting by these pointers groups equal states; the order between groups does not matter.
// The item breaks ties, so equal draws keep the order they were gathered in.
bool stateBefore(const DrawKey& a, const DrawKey& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.item < b.item;
}

bool sameState(const DrawKey& a, const DrawKey& b) {
    return a.material == b.material && a.mesh == b.mesh && a.submesh == b.submesh;
}

void keysOf(const std::vector<DrawItem>& items, std::vector<DrawKey>& keys) {
    keys.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& d = items[i];
        keys.push_back({d.material, d.mesh->get(), d.submesh, d.depth, static_cast<std::uint32_t>(i)});
    }
}

void batch(const std::vector<DrawKey>& keys, const std::vector<DrawItem>& items, std::vector<Batch>& out) {
    out.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const LightMask lights = items[keys[i].item].lights;
        if (!out.empty() && sameState(keys[out.back().first], keys[i])) {
            ++out.back().count;
            out.back().lights |= lights;
        } else {
            out.push_back({i, 1, lights});
        }
    }
}

// The draws put in the order of the keys their batches cover; the batches then index them.
void reorder(std::vector<DrawItem>& items, const std::vector<DrawKey>& keys, std::vector<Batch>& batches,
             std::vector<DrawItem>& scratch) {
    scratch.clear();
    for (Batch& b : batches) {
        const std::size_t first = scratch.size();
        for (std::size_t k = b.first; k < b.first + b.count; ++k) scratch.push_back(items[keys[k].item]);
        b.first = first;
    }
    items.swap(scratch);
}

// Runs of one state keep their items nearest first; the runs go in the order of their
// nearest item, so the near furniture is drawn before the walls it stands in front of.
void nearestRunsFirst(std::vector<DrawItem>& items, std::vector<DrawKey>& keys, std::vector<Batch>& batches,
                      std::vector<DrawItem>& scratch) {
    keysOf(items, keys);
    std::sort(keys.begin(), keys.end(), stateBefore);
    batch(keys, items, batches);
    std::stable_sort(batches.begin(), batches.end(),
                     [&](const Batch& a, const Batch& b) { return keys[a.first].depth < keys[b.first].depth; });
    reorder(items, keys, batches, scratch);
}

// Interpolated positions and the shader's distances are a hair off the exact ones: a lamp is
// tried with this much more reach, so one that lights a surface is never taken away from it.
constexpr float reachSlack = 1e-3f;

bool boxesOverlap(const Vector3& aLo, const Vector3& aHi, const Vector3& bLo, const Vector3& bHi) {
    return aLo.x <= bHi.x && bLo.x <= aHi.x && aLo.y <= bHi.y && bLo.y <= aHi.y && aLo.z <= bHi.z && bLo.z <= aHi.z;
}

// A spot lights nothing outside its cone, and nothing further than its range. The surfaces'
// sphere is tried against the cone; their box against the box around the cone cut off at the
// range along its axis, which holds all a spot of up to a right angle across lights.
bool spotCouldLight(const LightView& l, const Vector3& center, float radius, const Vector3& lo, const Vector3& hi) {
    const float cosHalf = std::clamp(l.spotCosOuter, -1.0f, 1.0f);
    if (cosHalf <= 0.05f) return true; // near half a sphere or more: the range says it all
    const Vector3 axis = glm::normalize(l.direction);
    const float sinHalf = std::sqrt(1 - cosHalf * cosHalf);
    // The sphere against the cone: how far its centre lies outside the cone's side, and behind it.
    const Vector3 v = center - l.position;
    const float along = glm::dot(v, axis);
    const float aside = std::sqrt(std::max(glm::dot(v, v) - along * along, 0.0f));
    const float slack = radius + reachSlack;
    if (aside * cosHalf - along * sinHalf > slack || along < -slack) return false;
    if (cosHalf < 0.7072f) return true;
    // The box around the cone's lit part: its tip, and the disc that closes it at the range.
    const float across = l.range * sinHalf / cosHalf + reachSlack;
    const Vector3 disc = l.position + axis * l.range;
    const Vector3 discHalf =
        across * glm::sqrt(glm::max(Vector3(1) - axis * axis, Vector3(0))) + Vector3(reachSlack);
    const Vector3 coneLo = glm::min(l.position, disc - discHalf) - Vector3(reachSlack);
    const Vector3 coneHi = glm::max(l.position, disc + discHalf) + Vector3(reachSlack);
    return boxesOverlap(coneLo, coneHi, lo, hi);
}

// The lamps whose light can fall on surfaces within the sphere and the box around them.
LightMask lightsReaching(const std::vector<LightView>& lights, const Vector3& center, float radius,
                         const Vector3& extent) {
    const Vector3 lo = center - extent, hi = center + extent;
    LightMask mask = 0;
    for (std::size_t i = 0; i < lights.size() && i < static_cast<std::size_t>(maxLights); ++i) {
        const LightView& l = lights[i];
        bool reaches = l.type == LightType::Directional;
        if (!reaches) {
            const float reach = l.range + radius;
            // How far the lamp is from the box: nothing where it lies inside on an axis.
            const Vector3 outside = glm::max(glm::max(lo - l.position, l.position - hi), Vector3(0));
            const float range = l.range + reachSlack;
            reaches = glm::dot(l.position - center, l.position - center) < reach * reach &&
                      glm::dot(outside, outside) < range * range;
            if (reaches && l.type == LightType::Spot) reaches = spotCouldLight(l, center, radius, lo, hi);
        }
        if (reaches) mask |= static_cast<LightMask>(1u << i);
    }
    return mask;
}

// An orthographic box along the light covering a sphere around the camera's near view.
Matrix4 shadowMatrix(const LightView& light, const CameraView& camera, float distance) {
    const float radius = std::min(distance, camera.farClip) * 0.5f;
    const Vector3 center = camera.position + camera.forward * radius;
    Vector3 dir = glm::normalize(light.direction);
    Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    // Snapped to whole shadow texels would steady the edges; the map is small enough not to.
    Matrix4 view = glm::lookAt(center - dir * radius * 2.0f, center, up);
    Matrix4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
    return proj * view;
}

} // namespace

void DrawList::clear() {
    opaque.clear();
    opaqueBatches.clear();
    transparent.clear();
    particleDraws.clear();
    particleVertices.clear();
    shadowCasters.clear();
    shadowBatches.clear();
    lights.clear();
    shadowLight = -1;
    shadowViewProjection = Matrix4(1);
}

const Material& defaultMaterial() {
    static const Material m = [] {
        Material d;
        d.name = "Default";
        return d;
    }();
    return m;
}

Vector3 worldExtent(const Matrix4& model, const Vector3& half) {
    return glm::abs(Vector3(model[0])) * half.x + glm::abs(Vector3(model[1])) * half.y +
           glm::abs(Vector3(model[2])) * half.z;
}

bool sphereInView(const CameraView& camera, const Vector3& center, float radius) {
    return sphereVisible(frustumOf(camera.viewProjection), center, radius);
}

CameraView makeCameraView(const Camera& camera, float aspect) {
    CameraView v;
    v.aspect = aspect > 0 && std::isfinite(aspect) ? aspect : 16.0f / 9.0f;
    v.nearClip = std::max(camera.nearClipPlane, 1e-4f);
    v.farClip = std::max(camera.farClipPlane, v.nearClip * 1.001f);
    v.fieldOfView = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    v.view = camera.worldToCameraMatrix();
    v.projection = glm::perspective(glm::radians(v.fieldOfView), v.aspect, v.nearClip, v.farClip);
    v.viewProjection = v.projection * v.view;
    v.position = camera.transform().position();
    v.forward = camera.transform().forward();
    v.clearFlags = camera.clearFlags;
    v.background = camera.backgroundColor;
    v.cullingMask = camera.cullingMask;
    v.depth = camera.depth;
    return v;
}

std::vector<Camera*> cameraDrawOrder(std::vector<Camera*> cameras) {
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

std::vector<LightView> selectLights(const std::vector<LightView>& lights, const CameraView& camera) {
    std::vector<LightView> out;
    selectLights(lights, camera, out);
    return out;
}

void selectLights(const std::vector<LightView>& lights, const CameraView& camera, std::vector<LightView>& out) {
    out.clear();
    const LightView* sun = nullptr;
    auto brightness = [](const LightView& l) { return l.color.r + l.color.g + l.color.b; };
    auto seesBy = [&](const LightView& l) { return (l.cullingMask & camera.cullingMask) != 0; };
    for (const LightView& l : lights) {
        if (l.type != LightType::Directional || !seesBy(l)) continue;
        if (!sun || (l.shadows && !sun->shadows) || (l.shadows == sun->shadows && brightness(l) > brightness(*sun)))
            sun = &l;
    }
    if (sun) out.push_back(*sun);

    const Frustum f = frustumOf(camera.viewProjection);
    thread_local std::vector<std::pair<float, const LightView*>> near;
    near.clear();
    for (const LightView& l : lights) {
        if (l.type == LightType::Directional || l.range <= 0 || !seesBy(l)) continue;
        if (!sphereVisible(f, l.position, l.range)) continue;
        near.push_back({glm::length(l.position - camera.position) - l.range, &l});
    }
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [_, l] : near) {
        if (static_cast<int>(out.size()) >= maxLights) break;
        out.push_back(*l);
        out.back().shadows = false; // one shadow map, for the directional light
    }
}

void buildDrawList(const std::vector<Renderable>& scene, const std::vector<LightView>& lights, const CameraView& camera,
                   const DrawListOptions& options, DrawList& out) {
    out.clear();
    selectLights(lights, camera, out.lights);
    const bool shadows =
        options.shadows && !out.lights.empty() && out.lights[0].type == LightType::Directional && out.lights[0].shadows;
    if (shadows) {
        out.shadowLight = 0;
        out.shadowViewProjection = shadowMatrix(out.lights[0], camera, options.shadowDistance);
    }
    const Frustum view = frustumOf(camera.viewProjection);
    const Frustum shadowBox = frustumOf(out.shadowViewProjection);
    // The shadow box is four of its half-widths deep along the light (see shadowMatrix).
    const Vector3 shadowSweep = shadows ? glm::normalize(out.lights[0].direction) *
                                              (std::min(options.shadowDistance, camera.farClip) * 2.0f)
                                        : Vector3(0);

    for (const Renderable& r : scene) {
        // Culled on what the renderable holds before its mesh is looked at: most of a room is
        // out of view, and every mesh is a trip to memory of its own.
        if (!seesLayer(camera.cullingMask, r.layer)) continue;
        const bool visible = !r.shadowOnly && sphereVisible(view, r.center, r.radius);
        const bool castsHere = shadows && r.castShadows && sphereVisible(shadowBox, r.center, r.radius) &&
                               (visible || shadowReachesView(view, r.center, r.radius, shadowSweep));
        if (!visible && !castsHere) continue;
        const Mesh* mesh = r.mesh ? r.mesh->get() : nullptr;
        if (!mesh) continue;
        const float depth = glm::dot(r.center - camera.position, camera.forward);
        const LightMask reach = visible ? lightsReaching(out.lights, r.center, r.radius, r.extent) : 0;
        for (std::size_t s = 0; s < mesh->submeshes.size(); ++s) {
            if (mesh->submeshes[s].empty()) continue;
            const Material* m = materialFor(r, s);
            DrawItem item{r.mesh, static_cast<int>(s), m, r.model, depth};
            item.lights = reach;
            if (castsHere && m->castShadows && !seeThrough(*m)) out.shadowCasters.push_back(item);
            if (!visible) continue;
            (seeThrough(*m) ? out.transparent : out.opaque).push_back(item);
        }
    }
    nearestRunsFirst(out.opaque, out.keys, out.opaqueBatches, out.scratch);
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    // Depth only: every caster of one mesh is one draw, whatever its material.
    for (DrawItem& c : out.shadowCasters) c.material = &defaultMaterial(), c.lights = 0;
    keysOf(out.shadowCasters, out.keys);
    for (DrawKey& k : out.keys) k.depth = 0;
    std::sort(out.keys.begin(), out.keys.end(), stateBefore);
    batch(out.keys, out.shadowCasters, out.shadowBatches);
    reorder(out.shadowCasters, out.keys, out.shadowBatches, out.scratch);
}

std::vector<OverlayBatch> batchOverlay(const std::vector<OverlayQuad>& quads) {
    std::vector<OverlayBatch> out;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        if (!out.empty()) {
            const OverlayQuad& prev = quads[out.back().first];
            if (prev.texture == quads[i].texture && prev.clip == quads[i].clip) {
                ++out.back().count;
                continue;
            }
        }
        out.push_back({i, 1});
    }
    return out;
}

bool overlayQuadShows(const OverlayQuad& q, Vector2 screen) {
    if (!(q.color.a > 0)) return false;
    Vector2 lo = q.corners[0], hi = q.corners[0];
    for (const Vector2& c : q.corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    if (hi.x < 0 || hi.y < 0 || lo.x > screen.x || lo.y > screen.y) return false;
    const Vector4& clip = q.clip;
    if (clip.z > 0 && clip.w > 0 && (hi.x < clip.x || hi.y < clip.y || lo.x > clip.x + clip.z || lo.y > clip.y + clip.w))
        return false;
    return true;
}

float srgbToLinear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Vector3 linearColor(const Color& c) { return {srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)}; }

} // namespace sh
