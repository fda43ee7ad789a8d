#pragma once
// A behaviour that hands each frame's real time to a service. Services join the frame through
// an object of their own rather than the world's stage lists, because they are first asked for
// from inside a frame (a button press), when those lists are being walked.
#include "platform/engine/component.h"

#include <functional>

namespace sh {

class ServiceClock final : public Behaviour {
public:
    std::function<void(float unscaledDeltaTime)> onTick;
    void update() override;
};

// A root object kept across scene loads that carries a ServiceClock.
ServiceClock* makeServiceClock(const char* name, std::function<void(float)> onTick);

} // namespace sh
