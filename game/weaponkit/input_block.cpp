// The input block reaches the weapon family as virtual inputs: the names the walker and the
// weapons read, so the touch scheme and the devices bound in assets/input.json drive one player.
#include "game/weaponkit/input_block.h"

#include "platform/input.h"

#include <algorithm>

namespace sh {

void FpInputBlock::reflect(Reflection<FpInputBlock>& r) {
    r.field("strafeAxis", &FpInputBlock::strafeAxis)
        .field("forwardAxis", &FpInputBlock::forwardAxis)
        .field("lookHorizontal", &FpInputBlock::lookHorizontal)
        .field("lookVertical", &FpInputBlock::lookVertical)
        .field("sprintHeld", &FpInputBlock::sprintHeld)
        .field("fireHeld", &FpInputBlock::fireHeld)
        .field("aimHeld", &FpInputBlock::aimHeld)
        .field("crouchHeld", &FpInputBlock::crouchHeld)
        .field("jumpPressed", &FpInputBlock::jumpPressed)
        .field("reloadPressed", &FpInputBlock::reloadPressed)
        .field("nextGunRequest", &FpInputBlock::nextGunRequest)
        .field("nextGrenadePressed", &FpInputBlock::nextGrenadePressed)
        .field("grenadeHeld", &FpInputBlock::grenadeHeld);
}
SH_REFLECT(FpInputBlock);

namespace {

void send(const FpInputBlock& b) {
    // The walker reads raw axes in -1..1; the touch joystick's doubled values saturate there.
    Input::setVirtualAxis("Horizontal", std::clamp(b.strafeAxis, -1.0f, 1.0f));
    Input::setVirtualAxis("Vertical", std::clamp(b.forwardAxis, -1.0f, 1.0f));
    Input::setVirtualAxis("Mouse X", b.lookHorizontal);
    Input::setVirtualAxis("Mouse Y", b.lookVertical);
    Input::setVirtualAxis("Fire1", b.fireHeld ? 1.0f : 0.0f);
    Input::setVirtualAxis("Aim", b.aimHeld ? 1.0f : 0.0f);
    Input::setVirtualButton("Fire1", b.fireHeld);
    Input::setVirtualButton("Fire2", b.sprintHeld); // the walker's run button
    Input::setVirtualButton("Aim", b.aimHeld);
    Input::setVirtualButton("Crouch", b.crouchHeld);
    Input::setVirtualButton("Jump", b.jumpPressed);
    Input::setVirtualButton("Reload", b.reloadPressed);
    Input::setVirtualButton("NextWeapon", b.nextGunRequest != 0);
    Input::setVirtualButton("NextGrenade", b.nextGrenadePressed);
    Input::setVirtualButton("ThrowGrenade", b.grenadeHeld);
}

} // namespace

void FpInputBlock::update() { send(*this); }

// A disabled block must not leave a button held or the player walking.
void FpInputBlock::onDisable() {
    strafeAxis = forwardAxis = lookHorizontal = lookVertical = nextGunRequest = 0;
    sprintHeld = fireHeld = aimHeld = crouchHeld = jumpPressed = reloadPressed = nextGrenadePressed = grenadeHeld =
        false;
    send(*this);
}

} // namespace sh
