#pragma once
// The timed splash loader: whatever its scene shows, it moves on to the main menu `Delay`
// seconds after it starts.
#include "platform/engine.h"

namespace sh {

class LoadLevel final : public Behaviour {
public:
    float Delay = 3;

    void nextLevel();
    void start() override;

    static void reflect(Reflection<LoadLevel>& r);
};

} // namespace sh
