#include "runtime/render/draw_list.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <bit>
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
inline bool stateBefore(const DrawKey& a, const DrawKey& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.item < b.item;
}

bool sameState(const DrawKey& a, const DrawKey& b) {
    return a.material == b.material && a.mesh == b.mesh && a.submesh == b.submesh;
}

// A depth as an integer that orders like the float, with NaN past every number rather than
// beside all of them (a sort handed an order that is not one may run off its range). Minus
// zero is zero, as the float compare has it.
std::uint32_t depthOrder(float depth) {
    const auto bits = std::bit_cast<std::uint32_t>(depth == 0 ? 0.0f : depth);
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

// Nearest first; an equal depth goes in state order, then in the order gathered.
inline bool nearerFirst(const DrawKey& a, const DrawKey& b) {
    const std::uint32_t da = depthOrder(a.depth), db = depthOrder(b.depth);
    if (da != db) return da < db;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.submesh != b.submesh) return a.submesh < b.submesh;
    return a.item < b.item;
}

std::size_t stateHash(const DrawKey& k) {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(k.material) * 0x9E3779B97F4A7C15ull;
    h ^= (reinterpret_cast<std::uintptr_t>(k.mesh) + static_cast<std::uint64_t>(k.submesh)) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h ^ (h >> 31));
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

// A compare sort of a few hundred draws spends most of its time in branches it cannot
// foresee. Keys (in the order gathered) are instead ranked by one number with a stable radix
// sort of small (number, key index) entries, a byte at a time, every byte counted in one pass
// and the bytes all entries share skipped; then the keys are put in that order and each run
// of equal numbers in the full order, which has to agree with the number's.
template <class NumberOf, class Before>
void radixSort(std::vector<DrawKey>& keys, DrawList& room, NumberOf numberOf, Before before) {
    const std::size_t n = keys.size();
    if (n < 64) {
        std::sort(keys.begin(), keys.end(), before);
        return;
    }
    constexpr unsigned bytes = sizeof(numberOf(keys[0]));
    std::vector<SortEntry>& entries = room.sortEntries;
    std::vector<SortEntry>& spare = room.spareEntries;
    entries.resize(n);
    spare.resize(n);
    std::array<std::array<std::uint32_t, 256>, bytes> counts{};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t number = numberOf(keys[i]);
        entries[i] = {number, static_cast<std::uint32_t>(i)};
        for (unsigned b = 0; b < bytes; ++b) ++counts[b][number >> (8 * b) & 0xffu];
    }
    for (unsigned b = 0; b < bytes; ++b) {
        auto& count = counts[b];
        if (std::find(count.begin(), count.end(), static_cast<std::uint32_t>(n)) != count.end()) continue;
        std::uint32_t at = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t here = c;
            c = at;
            at += here;
        }
        for (const SortEntry& e : entries) spare[count[e.number >> (8 * b) & 0xffu]++] = e;
        entries.swap(spare);
    }
    room.spareKeys.resize(n);
    for (std::size_t i = 0; i < n; ++i) room.spareKeys[i] = keys[entries[i].index];
    keys.swap(room.spareKeys);
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        while (end < n && entries[end].number == entries[i].number) ++end;
        if (end - i > 1)
            std::sort(keys.begin() + static_cast<std::ptrdiff_t>(i), keys.begin() + static_cast<std::ptrdiff_t>(end),
                      before);
        i = end;
    }
}

// Keys in nearerFirst's order: by depth, and a run of one depth (nearly always the submeshes
// of one piece) in state order.
void sortNearestFirst(std::vector<DrawKey>& keys, DrawList& room) {
    radixSort(
        keys, room, [](const DrawKey& k) { return depthOrder(k.depth); },
        [](const DrawKey& a, const DrawKey& b) { return nearerFirst(a, b); });
}

// Shadow casters' keys (one material, no depth) in stateBefore's order: by mesh, then submesh
// and the order gathered.
void sortByMesh(std::vector<DrawKey>& keys, DrawList& room) {
    radixSort(
        keys, room,
        [](const DrawKey& k) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(k.mesh)); },
        [](const DrawKey& a, const DrawKey& b) { return stateBefore(a, b); });
}

// Runs of one state keep their items nearest first; the runs go in the order of their
// nearest item, so the near furniture is drawn before the walls it stands in front of.
// Most runs in a room are one draw long, so the draws are sorted once, nearest first, and
// each joins its state's run as it comes: a run starts where its nearest draw stands, and
// its draws follow in depth order. An equal depth is settled by state, as a sort by state
// and then of the runs by depth would settle it.
void nearestRunsFirst(std::vector<DrawItem>& items, DrawList& room) {
    std::vector<DrawKey>& keys = room.keys;
    std::vector<Batch>& batches = room.opaqueBatches;
    keysOf(items, keys);
    sortNearestFirst(keys, room);
    // Open addressing, at most half full: a slot holds its run's number plus one.
    std::size_t capacity = 16;
    while (capacity < keys.size() * 2) capacity *= 2;
    room.runSlots.assign(capacity, 0);
    room.runLinks.assign(keys.size(), 0);
    room.runTails.clear();
    batches.clear();
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::size_t at = stateHash(keys[k]) & (capacity - 1);
        std::uint32_t run = 0;
        for (;; at = (at + 1) & (capacity - 1)) {
            const std::uint32_t slot = room.runSlots[at];
            if (slot == 0) {
                run = static_cast<std::uint32_t>(batches.size());
                room.runSlots[at] = run + 1;
                batches.push_back({k, 0, 0});
                room.runTails.push_back(static_cast<std::uint32_t>(k));
                break;
            }
            if (sameState(keys[batches[slot - 1].first], keys[k])) {
                run = slot - 1;
                room.runLinks[room.runTails[run]] = static_cast<std::uint32_t>(k);
                room.runTails[run] = static_cast<std::uint32_t>(k);
                break;
            }
        }
        Batch& b = batches[run];
        ++b.count;
        b.lights |= items[keys[k].item].lights;
    }
    // Each run's draws in turn, down its chain of keys; the last key of a run links nowhere.
    room.scratch.clear();
    for (Batch& b : batches) {
        std::size_t k = b.first;
        b.first = room.scratch.size();
        for (std::size_t i = 0; i < b.count; ++i, k = room.runLinks[k]) room.scratch.push_back(items[keys[k].item]);
    }
    items.swap(room.scratch);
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

// A draw written where it goes, field by field: built on the stack and copied, the compiler
// writes it in pieces and reads it back whole, and each read waits for the writes to land.
void place(std::vector<DrawItem>& into, const Renderable& r, std::size_t submesh, const Material* m, float depth,
           LightMask lights) {
    DrawItem& d = into.emplace_back();
    d.mesh = r.mesh;
    d.submesh = static_cast<int>(submesh);
    d.material = m;
    d.model = r.model;
    d.depth = depth;
    d.lights = lights;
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

void submeshFacts(const Mesh& mesh, int& count, std::uint32_t& filled) {
    count = -1;
    filled = 0;
    if (mesh.submeshes.size() > 32) return;
    count = static_cast<int>(mesh.submeshes.size());
    for (std::size_t s = 0; s < mesh.submeshes.size(); ++s)
        if (!mesh.submeshes[s].empty()) filled |= 1u << s;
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
    buildDrawList(std::span<const Renderable>(scene), {}, lights, camera, options, out);
}

void buildDrawList(std::span<const Renderable> first, std::span<const Renderable> then,
                   const std::vector<LightView>& lights, const CameraView& camera, const DrawListOptions& options,
                   DrawList& out) {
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

    const auto gather = [&](const Renderable& r) {
        // Culled on what the renderable holds before its mesh is looked at: most of a room is
        // out of view, and every mesh is a trip to memory of its own.
        if (!seesLayer(camera.cullingMask, r.layer)) return;
        const bool visible = !r.shadowOnly && sphereVisible(view, r.center, r.radius);
        const bool castsHere = shadows && r.castShadows && sphereVisible(shadowBox, r.center, r.radius) &&
                               (visible || shadowReachesView(view, r.center, r.radius, shadowSweep));
        if (!visible && !castsHere) return;
        // Most renderables say what their mesh holds; only the others cost a look at it.
        int submeshes = r.submeshCount;
        std::uint32_t filled = r.filledSubmeshes;
        if (submeshes < 0) {
            const Mesh* mesh = r.mesh ? r.mesh->get() : nullptr;
            if (!mesh) return;
            submeshes = static_cast<int>(mesh->submeshes.size());
        }
        const float depth = glm::dot(r.center - camera.position, camera.forward);
        const LightMask reach = visible ? lightsReaching(out.lights, r.center, r.radius, r.extent) : 0;
        for (std::size_t s = 0; s < static_cast<std::size_t>(submeshes); ++s) {
            if (r.submeshCount >= 0 ? !(filled >> s & 1u) : (*r.mesh)->submeshes[s].empty()) continue;
            const Material* m = materialFor(r, s);
            const bool clear = seeThrough(*m);
            if (castsHere && m->castShadows && !clear) place(out.shadowCasters, r, s, m, depth, reach);
            if (visible) place(clear ? out.transparent : out.opaque, r, s, m, depth, reach);
        }
    };
    for (const Renderable& r : first) gather(r);
    for (const Renderable& r : then) gather(r);
    nearestRunsFirst(out.opaque, out);
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    // Depth only: every caster of one mesh is one draw, whatever its material.
    for (DrawItem& c : out.shadowCasters) c.material = &defaultMaterial(), c.lights = 0;
    keysOf(out.shadowCasters, out.keys);
    for (DrawKey& k : out.keys) k.depth = 0;
    sortByMesh(out.keys, out);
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
