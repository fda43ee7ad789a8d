#pragma once
// Shows the on-screen controls unless the saved setting "TouchControls" is 0: desktop players
// who use the keyboard, mouse or a controller may hide them; the kit's bindings keep working.
#include "platform/engine.h"

namespace sh {

class TouchLayout final : public Behaviour {
public:
    void awake() override;
    static void reflect(Reflection<TouchLayout>& r);
};

} // namespace sh
