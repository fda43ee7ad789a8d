#pragma once
// The record the touch controls (or any other scheme) write every frame; the kit maps it onto
// the virtual inputs the walker and the weapons read.
namespace sh {

struct FpInputBlock {
    float strafeAxis = 0;
    float forwardAxis = 0;
    float lookHorizontal = 0;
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
};

} // namespace sh
