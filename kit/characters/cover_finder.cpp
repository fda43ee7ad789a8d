#include "kit/characters/cover_finder.h"

#include "platform/physics/queries.h"

#include <algorithm>
#include <cmath>

namespace sh {

std::optional<Vector3> findCover(const CoverQuery& q) {
    const Vector3 lift(0, q.height, 0);
    const int rays = std::clamp(q.rays, 1, 64);
    std::optional<Vector3> best;
    float bestDistance = 0;
    for (int i = 0; i < rays; ++i) {
        const float angle = 2 * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rays);
        const Vector3 dir(std::sin(angle), 0, std::cos(angle));
        RaycastHit hit;
        if (!Physics::raycast(q.from + lift, dir, hit, q.searchRadius, q.mask)) continue;
        // Stand off the face the ray met, on our side of it, so the spot is free space.
        Vector3 normal(hit.normal.x, 0, hit.normal.z);
        const float nl = glm::length(normal);
        normal = nl > 1e-4f ? normal / nl : -dir;
        const Vector3 spot = Vector3(hit.point.x, q.from.y, hit.point.z) + normal * q.clearance;
        // Reachable in a straight line, and hidden from the threat.
        const Vector3 eye = spot + lift;
        const Vector3 toSpot = eye - (q.from + lift);
        const float walk = glm::length(toSpot);
        if (walk > 1e-3f && Physics::raycast(q.from + lift, toSpot, walk, q.mask)) continue;
        const Vector3 toThreat = q.threat - eye;
        if (!Physics::raycast(eye, toThreat, glm::length(toThreat), q.mask)) continue;
        if (!best || walk < bestDistance) {
            best = spot;
            bestDistance = walk;
        }
    }
    return best;
}

} // namespace sh
