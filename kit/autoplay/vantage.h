#pragma once
// Where to stand to see a target: of the cells the walker can reach, the one nearest to it by
// walking from which the target is in view (at eye height), neither so close under it that
// the view cannot tilt that far nor beyond a good shot.
#include "kit/autoplay/nav_grid.h"

#include <functional>
#include <vector>

namespace sh {

struct VantageSearch {
    float nearest = 1.2f;  // metres from the target, level: a bulb overhead or a vase at the feet stays in view
    float farthest = 10;   // metres: a fair shot with any gun
    int mostLooks = 5000;  // sight lines tried at most, nearest by walking first
};

// The cell's index in the grid, or -1 when no reachable cell sees it. `walking` is the
// distance field from the walker (distancesFrom); `sees` says whether the target is in view
// from an eye; `avoid` holds cells not to choose again.
int findVantage(const NavGrid& grid, const std::vector<float>& walking, const Vector3& target, float eyeHeight,
                const std::function<bool(const Vector3& eye)>& sees, const std::vector<int>& avoid = {},
                const VantageSearch& search = {});

} // namespace sh
