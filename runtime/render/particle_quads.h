#pragma once
// Particles as the renderer draws them: every live particle a quad facing the camera (or, for
// stretched billboards, lying along its velocity), added to a camera's draw list with the
// see-through surfaces so they sort together, farthest first.
#include "platform/media/particles.h"
#include "runtime/render/draw_list.h"

#include <memory>
#include <vector>

namespace sh {

// A live particle system as the render system gathers it once a frame.
struct ParticleSource {
    const ParticleSystem* system = nullptr; // valid for the frame
    int layer = 0;
    Vector3 center{0}; // world-space sphere around every particle
    float radius = 0;
};

// The sphere around a system's live particles; false when it has none.
bool particleBounds(const ParticleSystem& system, Vector3& center, float& radius);

// Quads for the sources this camera sees, into `list.particleDraws` and `list.transparent`
// (which it sorts again). Alpha-blended particles are sorted within their system, far to near;
// additive ones add up the same in any order.
void addParticles(const std::vector<ParticleSource>& sources, const CameraView& camera, DrawList& list);

// The texture of particles that name none: a soft round dot.
const std::shared_ptr<const Texture>& softDotTexture();

} // namespace sh
