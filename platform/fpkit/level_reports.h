#pragma once
// What the kit tells the level: each character's death once, every head hit the player lands,
// and the player's own death. The level controller implements it; the kit finds it in the
// loaded scenes.
#include "platform/engine.h"

namespace sh {

class FpLevelReports : public Behaviour {
public:
    virtual void enemyKilled() = 0;
    virtual void friendlyKilled() = 0;
    virtual void headHit() = 0;
    virtual void playerKilled() = 0;
};

} // namespace sh
