#pragma once
// The player's actions as the controls page lists them, each with the virtual inputs that carry
// it ("Fire" is the "Fire1" button and the "Fire1" axis the trigger drives). An action has two
// cells: the keyboard and mouse, and the controller. Binding a cell replaces that side's
// controls in every part of the action and keeps the other side's.
#include "platform/input/remap.h"

#include <string>
#include <string_view>
#include <vector>

namespace sh {

enum class ControlSide { Keyboard, Controller };

struct ActionPart {
    const char* input;
    BindingPart part;
};

struct ControlAction {
    const char* id; // what a row of the page names: "Jump", "MoveForward"
    std::vector<ActionPart> parts; // the first is what the cells show
    bool look = false; // bound to a stick's two axes; the keyboard side is the mouse, fixed
};

const std::vector<ControlAction>& controlActions();
const ControlAction* findControlAction(std::string_view id);

// The controls of one side of the action, as bound now.
std::vector<std::string> cellControls(const ControlAction& action, ControlSide side);
// Whether a control pressed while the cell waits is one it can take: a key or mouse button
// for the keyboard side; a controller button or trigger for the controller side (a stick only
// for the look).
bool cellAccepts(const ControlAction& action, ControlSide side, std::string_view control);
// Binds the side to `control` (which the cell accepts); in use from the next frame.
void bindCell(const ControlAction& action, ControlSide side, const std::string& control);

// The actions of `actions` that share a control on the same side with another of them: every
// action is live at once in play, so one control on two would do both.
std::vector<bool> conflicts(const std::vector<const ControlAction*>& actions, ControlSide side);

// "W", "空格", "鼠标左键", "A", "RT", "十字键↑": what a cell prints for a control.
std::string controlLabel(std::string_view control);

} // namespace sh
