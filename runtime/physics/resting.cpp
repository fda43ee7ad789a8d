#include "runtime/physics/resting.h"

#include <algorithm>
#include <cmath>

namespace sh {

namespace {

struct Flat {
    float u, v;
};

float cross(const Flat& o, const Flat& a, const Flat& b) {
    return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u);
}

// The outline of the points, anticlockwise (Andrew's monotone chain); fewer than three corners
// when they lie in a line.
std::vector<Flat> outline(std::vector<Flat> points) {
    std::sort(points.begin(), points.end(),
              [](const Flat& a, const Flat& b) { return a.u < b.u || (a.u == b.u && a.v < b.v); });
    std::vector<Flat> hull(2 * points.size());
    std::size_t k = 0;
    // Corners closer than this to the line through their neighbours are dropped: a line of
    // contact points along an edge is a line, not a sliver of area.
    constexpr float straight = 1e-7f;
    for (const Flat& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= straight) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= straight) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

} // namespace

bool heldUp(const btVector3& centre, const std::vector<btVector3>& points, const btVector3& gravity) {
    if (gravity.length2() < 1e-12f) return true;
    if (points.size() < 3) return false;
    // Two directions across gravity to see the points in.
    const btVector3 down = gravity.normalized();
    btVector3 a, b;
    btPlaneSpace1(down, a, b);
    std::vector<Flat> flat;
    flat.reserve(points.size());
    for (const btVector3& p : points) flat.push_back({static_cast<float>(p.dot(a)), static_cast<float>(p.dot(b))});
    const std::vector<Flat> hull = outline(std::move(flat));
    if (hull.size() < 3) return false;
    const Flat c{static_cast<float>(centre.dot(a)), static_cast<float>(centre.dot(b))};
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Flat& p = hull[i];
        const Flat& q = hull[(i + 1) % hull.size()];
        const float length = std::hypot(q.u - p.u, q.v - p.v);
        if (length <= 0) return false;
        // Anticlockwise: the inside is to the left of every edge.
        if (cross(p, q, c) / length < supportInset) return false;
    }
    return true;
}

} // namespace sh
