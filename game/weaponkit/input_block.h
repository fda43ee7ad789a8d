#pragma once
// The player's input block: the record the touch controls (or the bot, or any other scheme)
// write every frame. It is handed on to the virtual inputs the walker and the weapons read,
// beside the keyboard, mouse and controller bindings, so every scheme drives the same player.
#include "platform/engine.h"

namespace sh {

class FpInputBlock final : public Behaviour {
public:
    float strafeAxis = 0;     // -1 left .. 1 right (the touch scheme sends up to 2)
    float forwardAxis = 0;    // -1 back .. 1 forward
    float lookHorizontal = 0; // look movement this frame
    float lookVertical = 0;
    bool sprintHeld = false;
    bool fireHeld = false;
    bool aimHeld = false;
    bool crouchHeld = false;
    bool jumpPressed = false;
    bool reloadPressed = false;
    float nextGunRequest = 0; // 0 or 1
    bool nextGrenadePressed = false;
    bool grenadeHeld = false;

    void update() override;
    void onDisable() override;

    static void reflect(Reflection<FpInputBlock>& r);
};

} // namespace sh
