/*
 * Keeps one floor grid and, over it, a path, a field of walking distances and a record of visited
 * cells. map() decides whether the grid still serves and rebuilds it if not; the planning calls
 * then turn a cell index into a path to follow. Those indexes mean something only for the grid
 * they came from, so map() must come first and a rebuild drops what was derived from the old one.
 */
#include "kit/autoplay/wayfinder.h"

#include "kit/autoplay/nav_search.h"
#include "platform/engine.h"
#include "platform/physics.h"

#include <chrono>
#include <cmath>

namespace sh {
namespace {

// What the walker stands on: anything but the player, loose debris and what rays pass through.
constexpr int floorMask = ~(Layers::bit(Layers::IgnoreRaycast) | Layers::bit(Layers::Player) | Layers::bit(Layers::Debris));
constexpr float remapAfter = 10; // seconds between two maps of the floor at most

} // namespace

bool Wayfinder::map(const Vector3& feet, const void* level, int wave) {
    const bool onIt = grid_.built() && std::abs(feet.y - grid_.floorY()) < 0.5f && grid_.inside(grid_.cellAt(feet));
    // A new wave that left the scenery alone just takes over the wave number, so the existing map
    // counts as current and no rebuild follows.
    if (grid_.built() && level == mappedFor_ && wave != mappedWave_ && !grid_.sceneryChanged()) mappedWave_ = wave;
    const bool current = grid_.built() && level == mappedFor_ && wave == mappedWave_;
    const float now = Time::time();
    // Off the map (another storey, another interior) asks again, but not every frame.
    if (current && (onIt || now - mappedAt_ < remapAfter)) return onIt;
    mappedAt_ = now;
    mappedFor_ = level;
    mappedWave_ = wave;
    float floorY = feet.y;
    RaycastHit floor;
    // The ray starts half a metre above the feet, so it reaches 2.5 m below them; with no hit the
    // feet's own height serves as the floor.
    if (Physics::raycast(feet + Vector3(0, 0.5f, 0), Vector3(0, -1, 0), floor, 3, floorMask,
                         QueryTriggerInteraction::Ignore))
        floorY = floor.point.y;
    const auto started = std::chrono::steady_clock::now();
    const bool ok = grid_.build(floorY);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    explorer_ = Explorer{};
    walkField_.clear();
    path_.clear();
    if (!ok) {
        Log::warning("autoplay: no floor to map under the player; walking straight at targets");
        return false;
    }
    Log::info("autoplay: mapped the floor in " + std::to_string(ms) + " ms: " + std::to_string(grid_.width()) + " by " +
              std::to_string(grid_.depth()) + " cells, " + std::to_string(grid_.walkableCount()) + " to stand on");
    return grid_.inside(grid_.cellAt(feet));
}

void Wayfinder::visit(const Vector3& feet) {
    if (grid_.built()) explorer_.visit(grid_, feet);
}

std::vector<float> Wayfinder::walkingFrom(const Vector3& feet) const { return distancesFrom(grid_, {standing(feet)}); }

float Wayfinder::walkTo(const Vector3& feet, const Vector3& point, float otherwise) {
    if (!grid_.built()) return otherwise;
    const float now = Time::time();
    // An empty field means the grid was just rebuilt, so it is recomputed at once whatever its
    // age.
    if (walkField_.empty() || now - walkFieldAt_ > 1) {
        walkField_ = walkingFrom(feet);
        walkFieldAt_ = now;
    }
    const NavCell c = grid_.nearestWalkable(grid_.cellAt(point));
    if (!grid_.walkable(c)) return otherwise;
    const float d = walkField_[grid_.index(c)];
    return d == unreachable ? otherwise + 50 : d;
}

bool Wayfinder::planTo(const Vector3& feet, int cell) {
    const std::vector<NavCell> cells = findPath(grid_, standing(feet), grid_.cellOf(cell));
    path_.follow(grid_, cells);
    goalCell_ = cell;
    return !cells.empty();
}

bool Wayfinder::planLookRound(const Vector3& feet) {
    const std::vector<float> walking = walkingFrom(feet);
    int cell = explorer_.farthest(grid_, walking);
    // No cell left to visit: forget the record, mark only the present spot and ask again. If that
    // also finds nothing, there is nowhere to go and the plan fails.
    if (cell < 0) {
        explorer_ = Explorer{};
        explorer_.visit(grid_, feet);
        cell = explorer_.farthest(grid_, walking);
    }
    return cell >= 0 && planTo(feet, cell);
}

} // namespace sh
