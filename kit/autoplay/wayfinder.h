#pragma once
// The bot's sense of the level's rooms: the map of the floor (built on first need, and again
// when a level begins, a wave changes the scenery or the player is off it), the path it walks,
// the walking distances from where it stands, and where it has been, for looking round.
#include "kit/autoplay/explorer.h"
#include "kit/autoplay/nav_grid.h"
#include "kit/autoplay/path_follow.h"

#include <vector>

namespace sh {

class Wayfinder {
public:
    // The map under the player at `feet` in `level`'s `wave`; false when there is none.
    bool map(const Vector3& feet, const void* level, int wave);
    const NavGrid& grid() const { return grid_; }
    void visit(const Vector3& feet);
    NavCell standing(const Vector3& feet) const { return grid_.nearestWalkable(grid_.cellAt(feet)); }
    std::vector<float> walkingFrom(const Vector3& feet) const;
    // Metres by walking to `point`, from a field at most a second old: `otherwise` off the
    // map, and 50 more than that where no path goes.
    float walkTo(const Vector3& feet, const Vector3& point, float otherwise);

    bool planTo(const Vector3& feet, int cell); // false when no path goes there
    // To the reachable cell farthest from everywhere it has been; round again once it has
    // been everywhere.
    bool planLookRound(const Vector3& feet);
    int goalCell() const { return goalCell_; }
    Vector3 goal() const { return grid_.centre(grid_.cellOf(goalCell_)); }
    bool arrived(const Vector3& feet) const { return path_.arrivedAt(feet); }
    bool strayed(const Vector3& feet) const { return path_.strayed(feet); }
    bool walking() const { return path_.active(); }
    Vector3 steerPoint(const Vector3& feet) { return path_.steerPoint(grid_, feet); }

private:
    NavGrid grid_;
    float mappedAt_ = -100;
    const void* mappedFor_ = nullptr; // the level the floor was mapped in
    int mappedWave_ = -1;             // and its wave: a wave may bring its own scenery
    PathFollow path_;
    Explorer explorer_;
    std::vector<float> walkField_; // walking distances from where the player stood
    float walkFieldAt_ = -100;
    int goalCell_ = 0;
};

} // namespace sh
