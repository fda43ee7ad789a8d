#include "kit/autoplay/path_follow.h"

#include <algorithm>
#include <cmath>

namespace sh {
namespace {

float flat(const Vector3& a, const Vector3& b) {
    const Vector3 d = b - a;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

} // namespace

void PathFollow::follow(const NavGrid& grid, const std::vector<NavCell>& cells) {
    points_.clear();
    for (const NavCell& c : cells) points_.push_back(grid.centre(c));
    next_ = 0;
}

bool PathFollow::arrivedAt(const Vector3& feet) const { return active() && flat(feet, end()) < arrived; }

bool PathFollow::strayed(const Vector3& feet) const {
    if (!active()) return false;
    float nearest = flat(feet, points_[std::min(next_, points_.size() - 1)]);
    for (std::size_t i = next_ > 0 ? next_ - 1 : 0; i < points_.size() && i < next_ + 12; ++i)
        nearest = std::min(nearest, flat(feet, points_[i]));
    return nearest > straying;
}

Vector3 PathFollow::steerPoint(const NavGrid& grid, const Vector3& feet) {
    if (!active()) return feet;
    // Passed: the nearest point within the next few, and everything before it.
    std::size_t nearest = next_;
    for (std::size_t i = next_; i < points_.size() && i < next_ + 12; ++i)
        if (flat(feet, points_[i]) < flat(feet, points_[nearest])) nearest = i;
    next_ = nearest;
    // Then as far on as a straight walk reaches.
    // Never the point underfoot: the next one at least, so the walker keeps going.
    std::size_t aim = std::min(next_ + 1, points_.size() - 1);
    float along = flat(points_[next_], points_[aim]);
    for (std::size_t i = aim + 1; i < points_.size(); ++i) {
        along += flat(points_[i - 1], points_[i]);
        if (along > lookAhead) break;
        if (!grid.straightWalk(feet, points_[i])) break;
        aim = i;
    }
    return points_[aim];
}

} // namespace sh
