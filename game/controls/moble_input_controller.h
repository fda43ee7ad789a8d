#pragma once
// Turns the on-screen joystick, the buttons and a finger on the free screen into the kit's
// input block, and selects guns on the weapon holder. The scene binds the buttons' press and
// release events to the operations below.
#include "game/weaponkit/input_block.h"
#include "platform/engine.h"
#include "platform/fpkit.h"
#include "platform/input/touch.h"
#include "platform/ui.h"

#include <cstdint>

namespace sh {

class MobleInputController final : public Behaviour {
public:
    Ref<FpInputBlock> input;
    Ref<OnScreenJoystick> walker;
    Ref<FpWeaponHolder> playerWeapon;
    float sensitivity = 1;
    Ref<GameObject> headShotEffect;
    Ref<GameObject> primaryGunBtn;
    Ref<GameObject> secondaryGunBtn;
    Ref<Text> grenadeText;

    void awake() override { updateSensitivity(); }
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

    void updateSensitivity();
    void onSensitivityValueChange(Slider* slider);
    void walkBtnPreseed();
    void walkBtnUnPressed();
    void runBtnPressed();
    void runBtnUnPressed();
    void onFireBtnDown();
    void onFireBtnUp();
    void zoomBtnOnClick();
    void Zooming();
    void Crouch(bool status);
    void Jump(bool status);
    void stopJump();
    void reloadWeapon();
    void stopReload();
    void toggleGun();
    void stopToggleGun();
    void selectNextGrenade();
    void disableSelectGrenade();
    void selectGrenade();
    void deselectGrenade();
    void throughGrenade(bool status);
    void selectMainGun();
    void selectSeceondaryGun();
    void AddHeadShot();

    // A touch's movement since its last report, scaled to this frame's length so the look speed
    // does not depend on how often the screen reports; y up.
    static Vector2 fixedTouchDelta(const Touch& touch);

    static void reflect(Reflection<MobleInputController>& r);

private:
    std::uint64_t settingsSeen_ = 0;
    Sequence decreaseRunInput();
    // The gun buttons follow the gun in hand however it was switched (the keyboard, a
    // controller, a pickup), not only through their own presses.
    void followGunInHand();
    int gunInHand_ = -1;
    // The fire button reports its press once, before the frame's updates; the arbitration of
    // that frame does not count the landing finger yet and lets go of the trigger. A press
    // still standing is handed on again once every update of its frame has run.
    bool firePressed_ = false;
    void lookFromTouches();
};

} // namespace sh
