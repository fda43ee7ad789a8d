#pragma once
// The in-level player's body as the HUD sees it.
#include "platform/engine.h"

namespace sh {

class FpPlayer : public Behaviour {
public:
    virtual float hitPoints() const = 0;
};

} // namespace sh
