#pragma once
// The player's aiming component, found on the player object: the touch aim toggle waits while the
// gun in hand reloads.
#include "platform/engine.h"

namespace sh {

class FpAim : public Behaviour {
public:
    virtual bool reloading() const = 0;
};

} // namespace sh
