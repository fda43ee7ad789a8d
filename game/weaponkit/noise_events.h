#pragma once
// The kit's hearing: whoever fires a gun reports the shot here, and every live listener within
// the shot's radius hears it. Enemies take it as a sighting of the player; friendlies run.
#include "platform/engine.h"

namespace sh {

// A behaviour that hears shots while it is live (active and enabled).
class NoiseListener : public Behaviour {
public:
    // A shot went off at `at`, close enough for this listener to hear.
    virtual void heardShot(const Vector3& at) = 0;

    void onEnable() override;
    void onDisable() override;
};

struct NoiseEvents {
    // Called by every gun on each shot: `radius` is how far the shot carries, in scene units.
    // A radius of 0 or less reaches nobody.
    static void reportShot(Vector3 position, float radius);
};

} // namespace sh
