/*
 * Turns live particles into camera-facing quads and files them in a camera's draw list.
 * particleBounds gives the sphere that addParticles culls and sorts a system by. addParticles then
 * picks the look, orders the particles and has quadFor write four vertices for each one kept. A
 * system's quads lie in one run of the shared vertex array, which its ParticleDraw names by first
 * quad and count, and a DrawItem in the transparent list points to that draw by index.
 */
#include "runtime/render/particle_quads.h"

#include <algorithm>
#include <cmath>

namespace sh {
namespace {

// The range test comes first because shifting by 32 or more, or by a negative count, is undefined.
// A mask of 5 sees layers 0 and 2.
bool seesLayer(int mask, int layer) { return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u); }

struct Basis {
    Vector3 right, up;
};

// The camera's right and up in the world: the first two rows of its view rotation.
Basis cameraBasis(const CameraView& camera) {
    // glm indexes column first, so a row is gathered from three columns.
    const Matrix4& v = camera.view;
    return {glm::normalize(Vector3(v[0][0], v[1][0], v[2][0])), glm::normalize(Vector3(v[0][1], v[1][1], v[2][1]))};
}

void pushQuad(std::vector<ParticleVertex>& out, const Vector3& p, const Vector3& across, const Vector3& along,
              const Color& color) {
    // Top left, top right, bottom right, bottom left: texture rows run top to bottom.
    out.push_back({p - across + along, {0, 0}, color});
    out.push_back({p + across + along, {1, 0}, color});
    out.push_back({p + across - along, {1, 1}, color});
    out.push_back({p - across - along, {0, 1}, color});
}

void quadFor(const Particle& q, const ParticleSystem& system, const CameraView& camera, const Basis& basis,
             std::vector<ParticleVertex>& out) {
    const float half = q.size * 0.5f;
    if (system.renderMode == ParticleRenderMode::StretchedBillboard) {
        const Vector3 toParticle = q.position - camera.position;
        const float distance = glm::length(toParticle);
        // A particle sitting on the camera has no direction to normalise, so the camera's forward
        // stands in and avoids a division by zero.
        const Vector3 view = distance > 1e-6f ? toParticle / distance : camera.forward;
        // The velocity as seen on screen: what is left of it across the line of sight.
        const Vector3 flat = q.velocity - view * glm::dot(q.velocity, view);
        if (glm::length(flat) > 1e-5f) {
            const Vector3 along = glm::normalize(flat);
            const Vector3 across = glm::normalize(glm::cross(view, along));
            // Only the length is scaled: size 2 with lengthScale 3 gives a quad 2 wide and 6 long.
            // A negative scale counts as 0, which flattens the quad instead of flipping it.
            pushQuad(out, q.position, across * half, along * (half * std::max(system.lengthScale, 0.0f)), q.color);
            return;
        }
        // Still, or flying straight at the camera: a plain square.
    }
    // The rotation is in degrees and turns the quad in the camera's plane: at 90, right becomes
    // the old up and up becomes the old left.
    const float a = glm::radians(q.rotation);
    const float c = std::cos(a), s = std::sin(a);
    const Vector3 right = (basis.right * c + basis.up * s) * half;
    const Vector3 up = (basis.up * c - basis.right * s) * half;
    pushQuad(out, q.position, right, up, q.color);
}

std::shared_ptr<const Texture> makeSoftDot() {
    constexpr int size = 64;
    auto t = std::make_shared<Texture>("soft dot", size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampled at texel centres and mapped to -1..1, so the dot is symmetric: x = 0 gives
            // about -0.98 and x = 63 about 0.98.
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // Capped at 1 so that the corners, which lie outside the circle, get alpha 0 rather
            // than a value from beyond the curve's end.
            const float d = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
            const float u = 1 - d;
            t->setPixel(x, y, {1, 1, 1, u * u * (3 - 2 * u)}); // bright middle, soft edge
        }
    t->wrap = TextureWrap::Clamp;
    return t;
}

} // namespace

const std::shared_ptr<const Texture>& softDotTexture() {
    static const std::shared_ptr<const Texture> dot = makeSoftDot();
    return dot;
}

// On false the outputs are not to be used: they are untouched for an empty system, but already
// written when the radius comes out infinite or NaN.
bool particleBounds(const ParticleSystem& system, Vector3& center, float& radius) {
    const auto live = system.particles();
    if (live.empty()) return false;
    Vector3 lo = live[0].position, hi = lo;
    float biggest = 0;
    for (const Particle& p : live) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        biggest = std::max(biggest, std::abs(p.size));
    }
    const float stretch =
        system.renderMode == ParticleRenderMode::StretchedBillboard ? std::max(system.lengthScale, 1.0f) : 1.0f;
    center = (lo + hi) * 0.5f;
    // Positions bound only the centres, so the largest size is added for the quads' reach. With
    // size 2 and lengthScale 3 a corner lies about 3.2 from its centre, and the margin is 6.
    radius = glm::length(hi - lo) * 0.5f + biggest * stretch;
    return std::isfinite(radius);
}

void addParticles(const std::vector<ParticleSource>& sources, const CameraView& camera, DrawList& list) {
    if (sources.empty()) return;
    const Basis basis = cameraBasis(camera);
    std::vector<std::pair<float, const Particle*>> order;
    bool added = false;
    for (const ParticleSource& src : sources) {
        const ParticleSystem& system = *src.system;
        if (!seesLayer(camera.cullingMask, src.layer) || !sphereInView(camera, src.center, src.radius)) continue;
        ParticleDraw draw;
        // Counted in quads, which holds as long as everything in the array comes in fours.
        draw.firstQuad = list.particleVertices.size() / 4;
        const Material* material = system.material.get();
        // A material overrides the system's own blend and texture, even when its texture is null;
        // the soft dot then fills in.
        if (material) {
            draw.additive = material->blend == BlendMode::Additive;
            draw.tint = material->color;
            draw.texture = material->texture;
        } else {
            draw.additive = system.blend == ParticleBlend::Additive;
            draw.texture = system.texture.value;
        }
        if (!draw.texture) draw.texture = softDotTexture();

        order.clear();
        for (const Particle& p : system.particles())
            order.push_back({glm::dot(p.position - camera.position, camera.forward), &p});
        if (!draw.additive)
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [depth, p] : order) {
            // The particle's size is the slack: with a near clip of 0.1 and size 1, it is dropped
            // only below depth -0.9, so one whose centre is just behind the plane keeps its
            // visible part.
            if (depth < camera.nearClip - p->size) continue; // behind the eye
            quadFor(*p, system, camera, basis, list.particleVertices);
        }
        draw.quadCount = list.particleVertices.size() / 4 - draw.firstQuad;
        // Nothing but vertices has been added up to here, so a system with no quads left can be
        // skipped without leaving an empty draw.
        if (draw.quadCount == 0) continue;
        DrawItem item;
        // Taken before the draw is pushed, so it is the index the draw is about to get.
        item.particles = static_cast<int>(list.particleDraws.size());
        item.material = material ? material : &defaultMaterial();
        // The whole system sorts against other surfaces by its sphere's centre, as one item.
        item.depth = glm::dot(src.center - camera.position, camera.forward);
        list.particleDraws.push_back(std::move(draw));
        list.transparent.push_back(item);
        added = true;
    }
    if (added)
        std::stable_sort(list.transparent.begin(), list.transparent.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

} // namespace sh
