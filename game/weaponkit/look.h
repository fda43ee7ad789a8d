#pragma once
// The player's look as the touch controls see it: a drag over the look area turns the
// view while it is allowed, by the drag's movement in screen pixels.
#include "platform/engine.h"

namespace sh {

class FpLook : public Behaviour {
public:
    virtual void setLookAllowed(bool allowed) = 0;
    virtual void pointerData(const Vector2& screenPixels) = 0;
};

} // namespace sh
