/*
 * Merges several sources into one FpInputBlock. Each update writes the movement axes from the
 * joystick and the look from a touch, while the button handlers set held flags directly. Jump,
 * reload, gun toggle and next grenade are pulses: the handler raises a value and a timed invoke
 * lowers it. Sensitivity is reread when the settings' change count moves, and the gun buttons are
 * matched to the holder's slot in the same update. lateUpdate may raise the fire flag once more
 * after the updates.
 */
#include "game/controls/moble_input_controller.h"

#include "game/progress/prefs_manager.h"
#include "game/weaponkit/aim.h"
#include "platform/input.h"
#include "platform/settings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sh {

// The strings given to invoke further down, such as "stopJump", match names registered here; keep
// the two in step when renaming.
void MobleInputController::reflect(Reflection<MobleInputController>& r) {
    r.field("input", &MobleInputController::input)
        .field("walker", &MobleInputController::walker)
        .field("playerWeapon", &MobleInputController::playerWeapon)
        .field("sensitivity", &MobleInputController::sensitivity)
        .field("headShotEffect", &MobleInputController::headShotEffect)
        .field("primaryGunBtn", &MobleInputController::primaryGunBtn)
        .field("secondaryGunBtn", &MobleInputController::secondaryGunBtn)
        .field("grenadeText", &MobleInputController::grenadeText)
        .method("updateSensitivity", &MobleInputController::updateSensitivity)
        .method("onSensitivityValueChange", &MobleInputController::onSensitivityValueChange)
        .method("walkBtnPreseed", &MobleInputController::walkBtnPreseed)
        .method("walkBtnUnPressed", &MobleInputController::walkBtnUnPressed)
        .method("runBtnPressed", &MobleInputController::runBtnPressed)
        .method("runBtnUnPressed", &MobleInputController::runBtnUnPressed)
        .method("onFireBtnDown", &MobleInputController::onFireBtnDown)
        .method("onFireBtnUp", &MobleInputController::onFireBtnUp)
        .method("zoomBtnOnClick", &MobleInputController::zoomBtnOnClick)
        .method("Zooming", &MobleInputController::Zooming)
        .method("Crouch", &MobleInputController::Crouch)
        .method("Jump", &MobleInputController::Jump)
        .method("stopJump", &MobleInputController::stopJump)
        .method("reloadWeapon", &MobleInputController::reloadWeapon)
        .method("stopReload", &MobleInputController::stopReload)
        .method("toggleGun", &MobleInputController::toggleGun)
        .method("stopToggleGun", &MobleInputController::stopToggleGun)
        .method("selectNextGrenade", &MobleInputController::selectNextGrenade)
        .method("disableSelectGrenade", &MobleInputController::disableSelectGrenade)
        .method("selectGrenade", &MobleInputController::selectGrenade)
        .method("deselectGrenade", &MobleInputController::deselectGrenade)
        .method("throughGrenade", &MobleInputController::throughGrenade)
        .method("selectMainGun", &MobleInputController::selectMainGun)
        .method("selectSeceondaryGun", &MobleInputController::selectSeceondaryGun)
        .method("AddHeadShot", &MobleInputController::AddHeadShot);
}
SH_REFLECT(MobleInputController);

// Keeps the factor within 0.2 to 1, so a stored 0 still turns the view at 0.2. Noting the change
// count stops update from rereading until a setting changes again.
void MobleInputController::updateSensitivity() {
    sensitivity = std::clamp(Settings::getFloat("Sensitivity", 0.5f), 0.2f, 1.0f);
    settingsSeen_ = Settings::changeCount();
}

void MobleInputController::onSensitivityValueChange(Slider* slider) {
    if (!slider) return;
    // The raw value is stored; only the value in use is clamped.
    Settings::setFloat("Sensitivity", slider->value());
    updateSensitivity();
}

// A frame of 1/60 s and a touch report covering 1/120 s give a ratio of 2, so a movement of 3
// counts as 6. A report with zero duration would divide to infinity or NaN, and its movement is
// then taken unscaled.
Vector2 MobleInputController::fixedTouchDelta(const Touch& touch) {
    float ratio = Time::deltaTime() / touch.deltaTime;
    if (std::isnan(ratio) || std::isinf(ratio)) ratio = 1;
    // Touches are measured y down; the look expects y up.
    return Vector2{touch.deltaPosition.x, -touch.deltaPosition.y} * ratio;
}

void MobleInputController::update() {
    // The settings panel writes the same setting as the pause slider; the look takes it at once.
    if (Settings::changeCount() != settingsSeen_) updateSensitivity();
    // The grenade count and the gun buttons are kept current even when there is no input block to
    // write to.
    if (grenadeText) grenadeText->text = std::to_string(PrefsManager::getGrenadesAmount());
    followGunInHand();
    FpInputBlock* block = input.get();
    if (!block) return;
    const float h = walker ? walker->horizontal() : 0, v = walker ? walker->vertical() : 0;
    // Full deflection gives an axis of 2. A stick at 0.5 gives forwardAxis 1 without sprint; at
    // 0.95 it gives 1.9 with sprint, and the same holds backwards. Without a joystick both axes
    // are written as 0.
    block->strafeAxis = h * 2;
    block->forwardAxis = v * 2;
    block->sprintHeld = v > 0.9f || v < -0.9f;
    lookFromTouches();
}

// Needs input to be set; update checks that before calling.
void MobleInputController::lookFromTouches() {
    const int count = Input::touchCount();
    if (count == 0) return;
    // The last finger that is not on a control drives the look; with every finger on the UI the
    // first one stays chosen, and the over-UI test below then leaves the look alone.
    Touch chosen = Input::getTouch(0);
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::getTouch(i);
        if (!EventSystem::isPointerOverGameObject(t.fingerId)) chosen = t;
    }
    FpInputBlock& block = *input;
    if (chosen.phase == TouchPhase::Moved) {
        if (EventSystem::isPointerOverGameObject(chosen.fingerId)) return;
        const Vector2 d = fixedTouchDelta(chosen);
        // Movement of 0.1 or less on an axis counts as none, which keeps a resting finger from
        // making the view drift. Beyond that, a movement of 10 at sensitivity 0.5 gives 10 * 0.08
        // * 0.5 = 0.4.
        block.lookHorizontal = (d.x > 0.1f || d.x < -0.1f) ? d.x * 0.08f * sensitivity : 0;
        block.lookVertical = (d.y > 0.1f || d.y < -0.1f) ? d.y * 0.08f * sensitivity : 0;
    } else if (chosen.phase == TouchPhase::Ended) {
        // The block keeps the last values written, so the view would go on turning after the
        // finger lifts if they were not zeroed.
        block.lookHorizontal = block.lookVertical = 0;
    }
}

void MobleInputController::lateUpdate() {
    if (!firePressed_) return;
    // Cleared first, so one press is handed on at most once. A release before this point has
    // already cleared it in onFireBtnUp and is not overridden.
    firePressed_ = false;
    if (input) input->fireHeld = true;
}

// With update stopped, nothing here would zero the look again, so the last movement must not be
// left in the block. A pending fire press is forgotten as well.
void MobleInputController::onDisable() {
    firePressed_ = false;
    if (input) input->lookHorizontal = input->lookVertical = 0;
}

void MobleInputController::walkBtnPreseed() {
    if (input) input->forwardAxis = 1;
}
void MobleInputController::walkBtnUnPressed() {
    if (input) input->forwardAxis = 0;
}
void MobleInputController::runBtnPressed() {
    if (!input) return;
    input->sprintHeld = true;
    input->forwardAxis = 1;
}
void MobleInputController::runBtnUnPressed() {
    if (!input) return;
    input->sprintHeld = false;
    // The axis is eased down over several frames instead of dropping to 0 at once.
    startSequence(decreaseRunInput());
}

// Moves forwardAxis towards 0 at 5 per second from either sign, so a value of 1 takes about 0.2 s
// if nothing else writes it. The reference is tested again after each wait, since the block may be
// gone by then.
Sequence MobleInputController::decreaseRunInput() {
    while (input && input->forwardAxis != 0) {
        const float step = 5 * Time::deltaTime();
        float& f = input->forwardAxis;
        // Clamping at 0 keeps a long frame from overshooting, and lands on exactly 0, which the
        // loop condition relies on.
        f = f > 0 ? std::max(0.0f, f - step) : std::min(0.0f, f + step);
        co_await nextFrame();
    }
}

void MobleInputController::onFireBtnDown() {
    // Remembered for lateUpdate, which raises fireHeld again if this frame's updates lowered it.
    firePressed_ = true;
    if (input) input->fireHeld = true;
}
void MobleInputController::onFireBtnUp() {
    firePressed_ = false;
    if (input) input->fireHeld = false;
}
void MobleInputController::zoomBtnOnClick() {
    if (input) input->aimHeld = !input->aimHeld;
}
// Toggles aim like zoomBtnOnClick, but ignores the tap during a reload, whether it would raise or
// lower the aim. Without an FpAim beside the input block the toggle goes through.
void MobleInputController::Zooming() {
    if (!input) return;
    const FpAim* aim = input->getComponent<FpAim>();
    if (aim && aim->reloading()) return;
    input->aimHeld = !input->aimHeld;
}
void MobleInputController::Crouch(bool status) {
    if (input) input->crouchHeld = status;
}
// A press needs no matching release: stopJump lowers the flag 0.2 s later.
void MobleInputController::Jump(bool status) {
    if (input) input->jumpPressed = status;
    invoke("stopJump", 0.2f);
}
void MobleInputController::stopJump() {
    if (input) input->jumpPressed = false;
}
void MobleInputController::reloadWeapon() {
    if (input) input->reloadPressed = true;
    invoke("stopReload", 0.2f);
}
void MobleInputController::stopReload() {
    if (input) input->reloadPressed = false;
}
void MobleInputController::toggleGun() {
    // A standing request swallows further taps, so quick tapping does not queue several switches.
    // stopToggleGun clears it after 0.5 s at the latest.
    if (!input || input->nextGunRequest != 0) return;
    input->nextGunRequest = 1;
    invoke("stopToggleGun", 0.5f);
}
void MobleInputController::stopToggleGun() {
    if (input) input->nextGunRequest = 0;
}
void MobleInputController::selectNextGrenade() {
    if (input) input->nextGrenadePressed = true;
    invoke("disableSelectGrenade", 0.1f);
}
void MobleInputController::disableSelectGrenade() {
    if (input) input->nextGrenadePressed = false;
}
void MobleInputController::selectGrenade() {
    if (input) input->grenadeHeld = true;
}
void MobleInputController::deselectGrenade() {
    if (input) input->grenadeHeld = false;
}

// Press passes true and release passes false. The stored amount is touched on release only, and
// with no grenades left the call does nothing.
void MobleInputController::throughGrenade(bool status) {
    if (PrefsManager::getGrenadesAmount() <= 0) return;
    if (input) input->grenadeHeld = status;
    if (!status) PrefsManager::setGrenadesAmount(-1);
}

// Swaps the two buttons at once, so that the one on show offers the gun that is not in hand.
void MobleInputController::selectMainGun() {
    if (playerWeapon) playerWeapon->selectWeapon(PrefsManager::getSelectedGun(), false, false);
    if (secondaryGunBtn) secondaryGunBtn->setActive(true);
    if (primaryGunBtn) primaryGunBtn->setActive(false);
}

void MobleInputController::selectSeceondaryGun() {
    // Secondary guns sit after the six primary slots.
    if (playerWeapon) playerWeapon->selectWeapon(PrefsManager::getSelectedSecondary() + 6, false, false);
    if (secondaryGunBtn) secondaryGunBtn->setActive(false);
    if (primaryGunBtn) primaryGunBtn->setActive(true);
}

void MobleInputController::followGunInHand() {
    const FpWeaponHolder* holder = playerWeapon.get();
    if (!holder) return;
    const int slot = holder->weaponInHandIndex();
    // Buttons are switched only when the slot changes, not every frame.
    if (slot == gunInHand_) return;
    // The first look only notes the gun: the buttons start as the scene has them.
    const bool first = gunInHand_ < 0;
    gunInHand_ = slot;
    if (first) return;
    // Going from slot 0 to slot 7 hides the secondary button and shows the primary one.
    const bool secondaryInHand = slot >= 6;
    if (secondaryGunBtn) secondaryGunBtn->setActive(!secondaryInHand);
    if (primaryGunBtn) primaryGunBtn->setActive(secondaryInHand);
}

void MobleInputController::AddHeadShot() {
    if (headShotEffect) headShotEffect->setActive(true);
}

} // namespace sh
