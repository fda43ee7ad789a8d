#pragma once
// Shows the on-screen controls on a device with a touch screen; the saved setting
// "TouchControls" overrides that either way (1 shows them, 0 hides them). The kit's keyboard,
// mouse and controller bindings work whether they show or not.
#include "platform/engine.h"

namespace sh {

class TouchLayout final : public Behaviour {
public:
    void awake() override;
    static void reflect(Reflection<TouchLayout>& r);
};

} // namespace sh
