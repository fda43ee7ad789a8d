#pragma once
// Settles the controls that several fingers share: a control with no finger left on it is let
// go, whether or not the UI saw that finger lift or slide away.
#include "game/controls/ui_look_input.h"
#include "game/weaponkit/input_block.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace sh {

class CheckClick final : public Behaviour {
public:
    Ref<FpInputBlock> input;
    Ref<OnScreenJoystick> joystickControl;
    Ref<UI_LookInput> uI_LookInput;
    Ref<GameObject> fireBtnObgect;
    Ref<GameObject> Joystick;
    Ref<GameObject> inputHandler;

    void awake() override;
    void update() override;

    static void reflect(Reflection<CheckClick>& r);
};

} // namespace sh
