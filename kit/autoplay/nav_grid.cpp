/*
 * Samples the level's colliders into an array of walkable cells and a second one of wall
 * distances, both addressed by index(). A build takes the extent and stamp of the colliders near
 * the floor, probes each cell's centre with a ray down and three spheres, and last spreads the
 * clearances; cells given by hand join at that last step. The lookups read these arrays, so the
 * grid has to be filled first. sceneryChanged() repeats only the collider sum and compares it with
 * the stamp the build kept.
 */
#include "kit/autoplay/nav_grid.h"

#include "game/level/doors/door_controller.h"
#include "platform/engine.h"
#include "platform/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>

namespace sh {
namespace {

// What stands in a walker's way for good: the level's own colliders, not the player, the
// characters, the props or the debris, which all move or break.
constexpr int staticMask = ~(Layers::bit(Layers::IgnoreRaycast) | Layers::bit(Layers::Player) |
                             Layers::bit(Layers::Enemy) | Layers::bit(Layers::Weapon) | Layers::bit(Layers::Debris) |
                             Layers::bit(Layers::Breakable));
constexpr int mostCells = 250000; // a 100 m square at 0.2 m: far past any interior
constexpr float stepUp = 0.35f;   // the player's step offset

// Starts inside out, lo above hi, so the first point added sets both corners; add() moves all
// three axes together, so x alone tells whether anything came in.
struct Bounds {
    Vector3 lo{std::numeric_limits<float>::max()};
    Vector3 hi{std::numeric_limits<float>::lowest()};
    void add(const Vector3& p) { lo = glm::min(lo, p), hi = glm::max(hi, p); }
    bool empty() const { return lo.x > hi.x; }
};

float largest(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Bounds boundsOf(const Collider& c) {
    Bounds b;
    const Transform& t = c.transform();
    if (auto* box = componentAs<BoxCollider>(&c)) {
        const Vector3 half = box->size() * 0.5f;
        // The bits of i pick the signs: 5 is binary 101, so +x, -y, +z. A turned box may have its
        // extremes at any of the eight corners.
        for (int i = 0; i < 8; ++i)
            b.add(t.transformPoint(box->center() +
                                   Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z)));
    } else if (auto* sphere = componentAs<SphereCollider>(&c)) {
        const Vector3 centre = t.transformPoint(sphere->center());
        const float r = sphere->radius() * largest(t.lossyScale());
        b.add(centre - Vector3(r)), b.add(centre + Vector3(r));
    } else if (auto* capsule = componentAs<CapsuleCollider>(&c)) {
        const Vector3 centre = t.transformPoint(capsule->center());
        // The larger of half the height and the radius, taken in every direction, so the box holds
        // the capsule whichever way it is turned.
        const float r = std::max(capsule->height() * 0.5f, capsule->radius()) * largest(t.lossyScale());
        b.add(centre - Vector3(r)), b.add(centre + Vector3(r));
    } else if (auto* mesh = componentAs<MeshCollider>(&c)) {
        for (const Vector3& v : mesh->vertices()) b.add(t.transformPoint(v));
    }
    return b;
}

bool isDoorLeaf(const Collider& c) { return c.gameObject().getComponentInParent<DoorController>() != nullptr; }

// A collider that blocks a cell for good: static, solid, and not a door that swings open.
bool blocks(const Collider& c) {
    return !c.isTrigger() && !c.attachedRigidbody() && !componentAs<CharacterController>(&c) &&
           !isDoorLeaf(c);
}

// The static colliders standing on the floor at `floorY`: their extent, and a sum of their
// corners that changes when one of them comes, goes or moves.
Bounds scenery(float floorY, float height, double& stamp) {
    Bounds area;
    stamp = 0;
    for (Collider* c : findObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || !blocks(*c) || !(staticMask & Layers::bit(c->gameObject().layer()))) continue;
        const Bounds b = boundsOf(*c);
        // With the floor at 0 and a height of 1.9, a collider topping out at -0.6 or starting at
        // 2.0 is left out; a floor slab with its top at 0 stays in.
        if (b.empty() || b.hi.y < floorY - 0.5f || b.lo.y > floorY + height) continue;
        area.add(b.lo), area.add(b.hi);
        // The uneven weights tell the axes apart: a collider shifted 1 m along x adds 8 to the
        // sum, along y 14, along z 18.
        stamp += 1 + b.lo.x + 3.0 * b.lo.y + 5.0 * b.lo.z + 7.0 * b.hi.x + 11.0 * b.hi.y + 13.0 * b.hi.z;
    }
    return area;
}

} // namespace

bool NavGrid::sceneryChanged() const {
    double stamp = 0;
    scenery(floorY_, capsuleHeight, stamp);
    return stamp != stamp_;
}

bool NavGrid::build(float floorY) {
    walkable_.clear();
    clearance_.clear();
    floorY_ = floorY;
    const Bounds area = scenery(floorY, capsuleHeight, stamp_);
    if (area.empty()) return false;
    originX_ = area.lo.x;
    originZ_ = area.lo.z;
    width_ = static_cast<int>(std::ceil((area.hi.x - area.lo.x) / cellSize));
    depth_ = static_cast<int>(std::ceil((area.hi.z - area.lo.z) / cellSize));
    if (width_ <= 0 || depth_ <= 0 || width_ * depth_ > mostCells) {
        Log::warning("autoplay: the level's floor is " + std::to_string(width_) + " by " + std::to_string(depth_) +
                     " cells, too large to map");
        width_ = depth_ = 0;
        return false;
    }

    walkable_.assign(static_cast<std::size_t>(width_) * depth_, 0);
    // The capsule as three spheres, from just above the step height to the top of the head.
    const float bottom = floorY + capsuleRadius + 0.1f, top = floorY + capsuleHeight - capsuleRadius;
    // With the floor at 0 the centres lie at 0.4, 1.0 and 1.6, and at radius 0.3 they cover 0.1 to
    // 1.9. The 0.1 m gap keeps a flat floor from counting as an obstacle.
    const std::array<float, 3> heights{bottom, (bottom + top) / 2, top};
    for (int z = 0; z < depth_; ++z) {
        for (int x = 0; x < width_; ++x) {
            const Vector3 c = centre({x, z});
            RaycastHit floor;
            // The ray runs from 0.5 m above the floor height to 0.45 m below it, a little past the
            // 0.35 m allowed either way.
            if (!Physics::raycast(c + Vector3(0, stepUp + 0.15f, 0), Vector3(0, -1, 0), floor, stepUp + 0.6f,
                                  staticMask, QueryTriggerInteraction::Ignore))
                continue;
            if (std::abs(floor.point.y - floorY) > stepUp) continue;
            bool fits = true;
            for (float h : heights) {
                // The mask goes by layer only; blocks() then lets through doors and loose bodies
                // that sit on a static layer.
                for (Collider* o : Physics::overlapSphere({c.x, h, c.z}, capsuleRadius, staticMask,
                                                          QueryTriggerInteraction::Ignore))
                    if (blocks(*o)) fits = false;
                if (!fits) break;
            }
            walkable_[index({x, z})] = fits ? 1 : 0;
        }
    }
    computeClearance();
    return true;
}

void NavGrid::assign(float originX, float originZ, float floorY, int width, int depth,
                     std::vector<std::uint8_t> cells) {
    originX_ = originX, originZ_ = originZ, floorY_ = floorY;
    width_ = width, depth_ = depth;
    walkable_ = std::move(cells);
    // A short list is filled up with blocked cells and a long one cut, so each index inside the
    // grid has an entry.
    walkable_.resize(static_cast<std::size_t>(width_) * depth_, 0);
    computeClearance();
}

// Blocked cells are queued at 0 and then the outer walkable ones at 1, so the queue stays in
// rising order and the first value a cell is lowered to is its smallest. Across a long corridor
// five cells wide the row reads 1, 2, 3, 2, 1.
void NavGrid::computeClearance() {
    // Breadth first from every blocked cell (and the grid's edge) outwards.
    clearance_.assign(walkable_.size(), clearanceCap);
    std::deque<NavCell> open;
    for (int z = 0; z < depth_; ++z)
        for (int x = 0; x < width_; ++x)
            if (!walkable_[index({x, z})]) clearance_[index({x, z})] = 0, open.push_back({x, z});
    for (int z = 0; z < depth_; ++z)
        for (int x = 0; x < width_; ++x)
            if (walkable_[index({x, z})] && (x == 0 || z == 0 || x == width_ - 1 || z == depth_ - 1))
                clearance_[index({x, z})] = 1, open.push_back({x, z});
    while (!open.empty()) {
        const NavCell c = open.front();
        open.pop_front();
        const int next = clearance_[index(c)] + 1;
        if (next >= clearanceCap) continue;
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                const NavCell n{c.x + dx, c.z + dz};
                if (!inside(n) || clearance_[index(n)] <= next) continue;
                clearance_[index(n)] = static_cast<std::uint8_t>(next);
                open.push_back(n);
            }
    }
}

// Counts ones only, while walkable() takes any non-zero value, so cells handed to assign() should
// be 0 or 1.
int NavGrid::walkableCount() const { return static_cast<int>(std::count(walkable_.begin(), walkable_.end(), 1)); }

NavCell NavGrid::cellAt(const Vector3& p) const {
    // Floor, not a plain cast, which rounds toward zero: a point 0.1 m before the origin gives -1
    // and falls outside, where the cast would give cell 0.
    return {static_cast<int>(std::floor((p.x - originX_) / cellSize)),
            static_cast<int>(std::floor((p.z - originZ_) / cellSize))};
}

Vector3 NavGrid::centre(NavCell c) const {
    return {originX_ + (c.x + 0.5f) * cellSize, floorY_, originZ_ + (c.z + 0.5f) * cellSize};
}

// Goes ring by ring, so fewer king's moves win first and straight distance decides within a ring:
// in ring 2, an offset of (2, 0) at 4 beats (2, 2) at 8. When nothing is found the blocked `c`
// comes back, so the caller has to test the result.
NavCell NavGrid::nearestWalkable(NavCell c, int rings) const {
    if (walkable(c)) return c;
    for (int r = 1; r <= rings; ++r) {
        NavCell best = c;
        int bestD = std::numeric_limits<int>::max();
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
                const NavCell n{c.x + dx, c.z + dz};
                if (walkable(n) && dx * dx + dz * dz < bestD) best = n, bestD = dx * dx + dz * dz;
            }
        if (bestD != std::numeric_limits<int>::max()) return best;
    }
    return c;
}

bool NavGrid::straightWalk(const Vector3& from, const Vector3& to) const {
    Vector3 d = to - from;
    d.y = 0;
    // Samples lie at most half a cell apart, so 1 m takes 10 steps; at least one step, or two
    // equal points would divide by zero.
    const int samples = std::max(1, static_cast<int>(std::ceil(glm::length(d) / (cellSize * 0.5f))));
    // The walker's own cell may be a hair too near a wall to count: it is standing there anyway.
    const NavCell start = cellAt(from);
    for (int i = 0; i <= samples; ++i) {
        const NavCell c = cellAt(from + d * (static_cast<float>(i) / samples));
        if (!(c == start) && !walkable(c)) return false;
    }
    return true;
}

} // namespace sh
