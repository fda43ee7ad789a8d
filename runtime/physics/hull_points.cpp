#include "runtime/physics/hull_points.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace sh {

namespace {

constexpr float weldSize = 0.0005f;     // points in one half-millimetre cell are one point
// Stop adding corners once none sticks out further: well inside the collision margin a hull
// keeps outside its points (a millimetre at the least), so no contact tells the difference.
constexpr float closeEnough = 0.001f;

// One point per weld cell, the first met, so welding never moves a point off the mesh.
std::vector<btVector3> weld(const std::vector<btVector3>& points) {
    std::unordered_set<std::uint64_t> cells;
    std::vector<btVector3> out;
    for (const btVector3& p : points) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z())) continue;
        auto cell = [](float v) { return static_cast<std::uint64_t>(std::llround(v / weldSize)) & 0x1fffff; };
        if (cells.insert(cell(p.x()) | cell(p.y()) << 21 | cell(p.z()) << 42).second) out.push_back(p);
    }
    return out;
}

struct Hull {
    std::vector<btVector3> corners;
    std::vector<btVector4> planes; // outward normal and its offset
};

Hull hullOf(const std::vector<btVector3>& points) {
    Hull hull;
    btConvexHullComputer computer;
    computer.compute(points[0].m_floats, sizeof(btVector3), static_cast<int>(points.size()), 0, 0);
    // The computer rounds its corners through integers; the input points are the exact ones.
    for (int i = 0; i < computer.vertices.size(); ++i)
        hull.corners.push_back(points[static_cast<std::size_t>(computer.original_vertex_index[i])]);
    if (hull.corners.empty()) return hull;
    btVector3 middle(0, 0, 0);
    for (const btVector3& c : hull.corners) middle += c;
    middle /= static_cast<btScalar>(hull.corners.size());
    for (int f = 0; f < computer.faces.size(); ++f) {
        const btConvexHullComputer::Edge* e = &computer.edges[computer.faces[f]];
        const btVector3& a = computer.vertices[e->getSourceVertex()];
        const btVector3& b = computer.vertices[e->getTargetVertex()];
        const btVector3& c = computer.vertices[e->getNextEdgeOfFace()->getTargetVertex()];
        btVector3 n = (b - a).cross(c - b);
        if (n.length2() < 1e-20f) continue;
        n.normalize();
        if (n.dot(middle - a) > 0) n = -n;
        hull.planes.emplace_back(n.x(), n.y(), n.z(), n.dot(a));
    }
    return hull;
}

// How far p sticks out of the hull: past its furthest face plane, or, for a flat or thinner
// hull, from its nearest corner.
float outside(const Hull& hull, const btVector3& p) {
    if (hull.planes.size() < 4) {
        float nearest = 1e30f;
        for (const btVector3& c : hull.corners) nearest = std::min(nearest, c.distance(p));
        return nearest;
    }
    float furthest = -1e30f;
    for (const btVector4& plane : hull.planes)
        furthest = std::max(furthest, btVector3(plane.x(), plane.y(), plane.z()).dot(p) - plane.w());
    return furthest;
}

// Bullet walks every kept point for each contact it looks for, so a hull keeps only the corners
// it needs. Start from the extremes along the axes, the cube's edges and its corners, then add,
// for each face of the hull so far, the corner furthest out past it, a round at a time, until
// none sticks out more than closeEnough or the cap is reached.
std::vector<btVector3> fewest(const std::vector<btVector3>& corners) {
    std::vector<btVector3> kept;
    std::vector<bool> taken(corners.size(), false);
    auto take = [&](std::size_t i) {
        if (!taken[i]) kept.push_back(corners[i]);
        taken[i] = true;
    };
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                if (!x && !y && !z) continue;
                const btVector3 d{btScalar(x), btScalar(y), btScalar(z)};
                std::size_t best = 0;
                for (std::size_t i = 1; i < corners.size(); ++i)
                    if (corners[i].dot(d) > corners[best].dot(d)) best = i;
                take(best);
            }
    struct Out {
        float by;
        std::size_t corner;
    };
    std::vector<Out> round;
    while (kept.size() < static_cast<std::size_t>(hullPointCap)) {
        Hull hull = hullOf(kept);
        round.clear();
        if (hull.planes.size() < 4) {
            // Flat or thinner: no faces to go by, so one corner at a time.
            Out worst{closeEnough, corners.size()};
            for (std::size_t i = 0; i < corners.size(); ++i)
                if (!taken[i]) {
                    float out = outside(hull, corners[i]);
                    if (out > worst.by) worst = {out, i};
                }
            if (worst.corner != corners.size()) round.push_back(worst);
        } else {
            std::vector<Out> perFace(hull.planes.size(), Out{closeEnough, corners.size()});
            for (std::size_t i = 0; i < corners.size(); ++i) {
                if (taken[i]) continue;
                float furthest = -1e30f;
                std::size_t face = 0;
                for (std::size_t f = 0; f < hull.planes.size(); ++f) {
                    const btVector4& plane = hull.planes[f];
                    float out = btVector3(plane.x(), plane.y(), plane.z()).dot(corners[i]) - plane.w();
                    if (out > furthest) {
                        furthest = out;
                        face = f;
                    }
                }
                if (furthest > perFace[face].by) perFace[face] = {furthest, i};
            }
            for (const Out& o : perFace)
                if (o.corner != corners.size()) round.push_back(o);
        }
        if (round.empty()) break;
        std::sort(round.begin(), round.end(), [](const Out& a, const Out& b) { return a.by > b.by; });
        // A hull that needs more than half the cap (a round one) would spend its places unevenly
        // a round at a time: from there on, only the corner furthest out of all.
        std::size_t taking = kept.size() + round.size() > static_cast<std::size_t>(hullPointCap) / 2 ? 1 : round.size();
        for (std::size_t i = 0; i < taking; ++i) take(round[i].corner);
    }
    return kept;
}

} // namespace

std::vector<btVector3> hullPoints(const std::vector<btVector3>& points) {
    std::vector<btVector3> welded = weld(points);
    if (welded.size() < 4) return welded;
    std::vector<btVector3> corners = hullOf(welded).corners;
    if (corners.empty())
        corners.assign(welded.begin(), welded.begin() + std::min<std::size_t>(welded.size(), hullPointCap));
    return fewest(corners);
}

} // namespace sh
