#pragma once
// The controls page: one row per player action, each with a keyboard cell and a controller
// cell showing what the action is bound to. Choosing a cell makes it wait for the next key or
// button (Escape or the pad's B while waiting gives up); what is pressed is bound at once and
// stored. A control on two actions is shown on both rows, in red with "冲突", and left for the
// player to sort out. "恢复默认" puts back the shipped bindings.
#include "game/controls/control_actions.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <cstdint>
#include <vector>

namespace sh {

class ControlsPage;

// A row of the page: its action, and the cells' buttons call choose on it.
class ControlsRow final : public Behaviour {
public:
    std::string action;      // an id of controlActions(): "Jump", "MoveForward"
    Ref<Text> keyboardText;  // what the keyboard cell shows
    Ref<Text> controllerText;
    Ref<Image> keyboardCell; // tinted red on a conflict
    Ref<Image> controllerCell;
    Ref<GameObject> conflictMark; // "冲突", shown while either cell conflicts

    void awake() override;
    void chooseKeyboard();
    void chooseController();
    const ControlAction* controlAction() const { return action_; }

    static void reflect(Reflection<ControlsRow>& r);

private:
    const ControlAction* action_ = nullptr;
};

class ControlsPage final : public Behaviour {
public:
    Color normalColor{0.22f, 0.25f, 0.32f, 1};
    Color conflictColor{0.78f, 0.2f, 0.18f, 1};
    Color waitingColor{0.94f, 0.69f, 0.19f, 1};

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void choose(ControlsRow& row, ControlSide side);
    void resetBindings(); // 恢复默认

    // The row waiting for a press, if any.
    const ControlsRow* waitingRow() const { return waiting_.get(); }
    ControlSide waitingSide() const { return side_; }

    static void reflect(Reflection<ControlsPage>& r);

private:
    void refresh();
    std::vector<ControlsRow*> rows() const;
    Ref<ControlsRow> waiting_;
    ControlSide side_ = ControlSide::Keyboard;
    int waitedFrames_ = 0;
    // The keys stay away from the menu's navigation while a cell waits, and until the key
    // that answered it is let go (a back key given up on must not also close the page).
    bool holding_ = false;
    void hold(bool on);
};

} // namespace sh
