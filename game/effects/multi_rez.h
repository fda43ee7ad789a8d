#pragma once
// multiRez: keeps the screen awake for as long as it exists and, when it starts, draws the main
// camera at the portrait 9:16 shape the screens were laid out for, whatever the window's shape.
#include "platform/engine.h"

namespace sh {

class multiRez final : public Behaviour {
public:
    static constexpr float portraitAspect = 0.5625f; // 9 wide over 16 high

    void awake() override;
    void start() override;
    static void reflect(Reflection<multiRez>&) {}
};

} // namespace sh
