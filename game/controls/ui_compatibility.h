#pragma once
// Lets the scene switch whether the touch-gesture recogniser leaves fingers on UI elements to
// the UI.
#include "platform/engine.h"

namespace sh {

class UICompatibility final : public Behaviour {
public:
    void SetCompatibility(bool value);
    static void reflect(Reflection<UICompatibility>& r);
};

} // namespace sh
