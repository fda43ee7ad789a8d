#pragma once
// The in-level player's body as the HUD sees it.
#include "platform/engine.h"

namespace sh {

class FpPlayer : public Behaviour {
public:
    virtual float hitPoints() const = 0;
    // The continue after a death: the player is back in play where they fell, at full health,
    // carrying what they carried. A player who is alive is left as they are.
    virtual void revive() = 0;
};

} // namespace sh
