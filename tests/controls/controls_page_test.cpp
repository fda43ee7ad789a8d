// The controls page on its own dialog, with the shipped bindings: choose a cell, press the new
// key or button, and the action is bound at once and stored; a control on two actions shows on
// both rows; Escape or the pad's B gives up a wait without closing anything; 恢复默认 undoes all.
#include "game/controls/controls_page.h"
#include "platform/input.h"
#include "platform/settings.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "runtime/ui/ui_system.h"
#include "tests/support/progress_world.h"

#include <functional>

namespace sh::testing {
namespace {

// Drives the controls page as a player would and reads the result back from what the rows display.
// choose() taps a cell, which makes the page wait for a control; press() then feeds one through
// the scripted input, and the page binds it, ignores it or gives up. After that the tests look at
// the row's texts and marks, at the stored "Bindings" setting and at what Input answers. Objects
// are found by paths built on this one, so a renamed node in the dialog's template breaks the
// lookups.
constexpr const char* page = "ControlsDialog/Dialog/Panel/Page/ControlsPage";

// A press of one control: a frame down, a frame up.
struct Press {
    const char* name;
    // Called with true for the press and false for the release.
    std::function<void(ScriptedInput&, bool)> set;
};
const Press keyJ{"J", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::J, d); }};
const Press keyK{"K", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::K, d); }};
const Press escape{"Escape", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::Escape, d); }};
const Press padA{"PadA", [](ScriptedInput& s, bool d) { s.setPadButton(PadButton::A, d); }};
const Press padB{"PadB", [](ScriptedInput& s, bool d) { s.setPadButton(PadButton::B, d); }};
const Press padY{"PadY", [](ScriptedInput& s, bool d) { s.setPadButton(PadButton::Y, d); }};
const Press padRB{"PadRightShoulder", [](ScriptedInput& s, bool d) { s.setPadButton(PadButton::RightShoulder, d); }};
// An axis has no up or down, so a press is full deflection and a release is the centre.
const Press leftStickX{"LeftStickX", [](ScriptedInput& s, bool d) { s.setPadAxis(PadAxis::LeftStickX, d ? 1 : 0); }};

class ControlsPageTest : public ProgressWorld {
protected:
    void SetUp() override {
        ProgressWorld::SetUp();
        dialog = instantiate(Resources::load("Template/Menus/ControlsDialog"));
        ASSERT_NE(dialog, nullptr);
        input = world->module<InputSystem>().scripted();
        ASSERT_NE(input, nullptr);
        stepSeconds(0.3);
    }
    static std::string rowPath(const std::string& action) { return std::string(page) + "/Row" + action; }
    // A failed assertion in here leaves this helper but not the calling test, hence the action and
    // side in its message.
    void choose(const std::string& action, const char* side) {
        ASSERT_TRUE(uiSystem()->tap(rowPath(action) + "/" + side)) << action << " " << side;
        step();
    }
    // The press and the release each get a frame of their own. Without the step between them the
    // control would be up again before any frame had seen it down.
    void press(const Press& p) {
        p.set(*input, true);
        step();
        p.set(*input, false);
        step();
    }
    static ControlsRow& row(const std::string& action) {
        GameObject* o = GameObject::find(rowPath(action));
        EXPECT_NE(o, nullptr) << action;
        return *o->getComponent<ControlsRow>();
    }
    // keys() and pad() read the labels the player sees, not the bindings behind them, so a page
    // that binds but does not redraw is caught.
    static std::string keys(const std::string& action) { return row(action).keyboardText->text; }
    static std::string pad(const std::string& action) { return row(action).controllerText->text; }
    static bool conflicted(const std::string& action) { return row(action).conflictMark->activeSelf(); }
    static ControlsPage& controls() { return *GameObject::find(page)->getComponent<ControlsPage>(); }

    GameObject* dialog = nullptr;
    ScriptedInput* input = nullptr;
};

TEST_F(ControlsPageTest, EachRowShowsWhatItsActionIsBoundTo) {
    // Two keys on one action share a cell, joined by " / ".
    const std::tuple<const char*, const char*, const char*> shipped[] = {
        {"MoveForward", "W / ↑", "十字键↑"}, {"Look", "鼠标", "右摇杆"},    {"Fire", "鼠标左键 / 左Ctrl", "RT"},
        {"Aim", "鼠标右键", "LT"},           {"Jump", "空格", "A"},       {"Crouch", "C", "B"},
        {"Sprint", "左Shift", "L3"},         {"NextGrenade", "T", "Back"}, {"Pause", "Esc", "Start"},
    };
    for (const auto& [action, keyboard, controller] : shipped) {
        EXPECT_EQ(keys(action), keyboard) << action;
        EXPECT_EQ(pad(action), controller) << action;
        EXPECT_FALSE(conflicted(action)) << action << ": the shipped bindings have no conflict";
    }
}

TEST_F(ControlsPageTest, AKeyPressedAfterChoosingACellIsBoundAtOnceAndStored) {
    choose("Jump", "Keyboard");
    EXPECT_EQ(keys("Jump"), "请按键…");
    press(padA); // the other side's buttons do not answer a keyboard cell
    // waitingRow() points at the row whose cell waits and is null when none does, so comparing
    // addresses tells which row it is.
    EXPECT_EQ(controls().waitingRow(), &row("Jump"));
    press(keyJ);
    EXPECT_EQ(controls().waitingRow(), nullptr);
    EXPECT_EQ(keys("Jump"), "J");
    EXPECT_EQ(pad("Jump"), "A") << "the controller's side is kept";
    // Only the action that changed is stored, but with its full set of buttons: the controller's
    // PadA is written along with the new J.
    EXPECT_EQ(Settings::getString("Bindings"), R"({"buttons":{"Jump":["PadA","J"]}})");
    input->setKey(KeyCode::J, true);
    step();
    EXPECT_TRUE(Input::getButton("Jump"));
    // J goes up in the same frame as Space goes down, so a jump seen after this step could come
    // only from Space.
    input->setKey(KeyCode::J, false);
    input->setKey(KeyCode::Space, true);
    step();
    EXPECT_FALSE(Input::getButton("Jump")) << "the old key no longer jumps";
    input->setKey(KeyCode::Space, false);
}

TEST_F(ControlsPageTest, TheKeyboardAloneChoosesACellAndItsArrowsAreTheAnswerWhileItWaits) {
    const Press down{"DownArrow", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::DownArrow, d); }};
    const Press enter{"Return", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::Return, d); }};
    // Nothing has been focused yet, so this first arrow places the focus and does not move it on
    // from a cell.
    press(down);
    ASSERT_NE(EventSystem::focused(), nullptr);
    EXPECT_EQ(objectPath(*EventSystem::focused()), rowPath("MoveForward") + "/Keyboard")
        << "the focus starts on the first cell, not on 恢复默认";
    press(down);
    EXPECT_EQ(objectPath(*EventSystem::focused()), rowPath("MoveBack") + "/Keyboard");
    press(enter);
    EXPECT_EQ(controls().waitingRow(), &row("MoveBack"));
    // The same key that moved the focus a moment ago is now taken by the waiting cell; the checks
    // below cover both halves, the binding made and the focus left where it was.
    press(down);
    EXPECT_EQ(keys("MoveBack"), "↓") << "the arrow is bound, not a move of the focus";
    EXPECT_EQ(objectPath(*EventSystem::focused()), rowPath("MoveBack") + "/Keyboard");
    // The arrow is now bound to MoveBack and still has to steer the focus once no cell waits.
    press(down);
    EXPECT_EQ(objectPath(*EventSystem::focused()), rowPath("MoveLeft") + "/Keyboard") << "navigation is back";
}

TEST_F(ControlsPageTest, AButtonOnTwoActionsIsShownOnBothRowsAndRestoringTheDefaultsClearsIt) {
    choose("Reload", "Controller");
    press(padY);
    EXPECT_EQ(pad("Reload"), "Y");
    EXPECT_TRUE(conflicted("Reload"));
    EXPECT_TRUE(conflicted("NextWeapon")) << "Y also switches the gun";
    EXPECT_FALSE(conflicted("Jump"));
    EXPECT_EQ(row("Reload").controllerCell->color, controls().conflictColor);
    EXPECT_EQ(row("NextWeapon").controllerCell->color, controls().conflictColor);
    // The colour goes by side: the gun switch clashes on the controller, so its keyboard cell
    // keeps the normal colour.
    EXPECT_EQ(row("NextWeapon").keyboardCell->color, controls().normalColor);
    // Y stays bound to both actions: the page reports a clash and leaves it to the player to
    // settle.
    EXPECT_EQ(InputRemap::bound("NextWeapon", BindingPart::Button), (std::vector<std::string>{"E", "PadY"}))
        << "nothing is resolved behind the player's back";

    ASSERT_TRUE(uiSystem()->tap(std::string(page) + "/ResetButton"));
    step(2);
    EXPECT_EQ(pad("Reload"), "X");
    EXPECT_FALSE(conflicted("Reload"));
    EXPECT_FALSE(conflicted("NextWeapon"));
    // Restoring removes the stored entry altogether and does not write the defaults out as if they
    // had been chosen.
    EXPECT_FALSE(Settings::hasKey("Bindings"));
}

TEST_F(ControlsPageTest, EscapeOrBGivesUpTheWaitAndClosesNothing) {
    for (const Press* cancel : {&escape, &padB}) {
        // Each cancelling control is tried on its own side, where it could otherwise pass for the
        // answer: Esc and B are ordinary bindings too, of Pause and Crouch.
        choose("Melee", cancel == &escape ? "Keyboard" : "Controller");
        press(*cancel);
        // Further frames give a close that comes late the time to show before the dialog is
        // checked.
        step(2);
        EXPECT_EQ(controls().waitingRow(), nullptr) << cancel->name;
        EXPECT_EQ(keys("Melee"), "V / F") << cancel->name;
        EXPECT_EQ(pad("Melee"), "R3") << cancel->name;
        EXPECT_FALSE(Settings::hasKey("Bindings")) << cancel->name;
        EXPECT_TRUE(dialog->activeSelf()) << cancel->name << " also closed the dialog";
    }
    // The same Escape as in the loop, now with no cell waiting: this shows that the wait was what
    // kept it from the dialog.
    press(escape);
    EXPECT_FALSE(dialog->activeSelf()) << "not waiting, the back key closes the dialog";
}

TEST_F(ControlsPageTest, AShoulderButtonFiresInsteadOfTheTrigger) {
    choose("Fire", "Controller");
    press(padRB);
    EXPECT_EQ(pad("Fire"), "RB");
    EXPECT_EQ(keys("Fire"), "鼠标左键 / 左Ctrl");
    // The old control is tried first, and by itself. The row is called "Fire", but the game reads
    // "Fire1", both as a button and as an axis.
    input->setPadAxis(PadAxis::RightTrigger, 1);
    step();
    EXPECT_FALSE(Input::getButton("Fire1"));
    EXPECT_EQ(Input::getAxisRaw("Fire1"), 0.0f) << "the trigger no longer drives the firing axis";
    // Let go before the shoulder button goes down, so that the values read next can come only from
    // the new binding.
    input->setPadAxis(PadAxis::RightTrigger, 0);
    input->setPadButton(PadButton::RightShoulder, true);
    step();
    EXPECT_TRUE(Input::getButton("Fire1"));
    // A button has no travel, so it drives the axis straight to its full value.
    EXPECT_EQ(Input::getAxisRaw("Fire1"), 1.0f);
}

TEST_F(ControlsPageTest, TheLookTakesAStickAndOnTheWalkingStickItConflictsWithTheMoves) {
    choose("Look", "Keyboard");
    EXPECT_EQ(controls().waitingRow(), nullptr) << "the mouse is the look's keyboard side; nothing to choose";
    choose("Look", "Controller");
    // A control of the wrong kind is passed over and the cell goes on waiting, so the stick pushed
    // next is still taken as the answer.
    press(padA);
    EXPECT_EQ(controls().waitingRow(), &row("Look")) << "a button is no look";
    press(leftStickX);
    EXPECT_EQ(pad("Look"), "左摇杆");
    // Only the X axis was pushed, yet Y is bound as well: one axis stands for the whole stick.
    EXPECT_EQ(InputRemap::bound("Look Y", BindingPart::Analog), std::vector<std::string>{"LeftStickY"});
    // The left stick also walks, so the look clashes with each of the four moves, and the mark
    // shows on both sides of the clash.
    for (const char* action : {"Look", "MoveForward", "MoveBack", "MoveLeft", "MoveRight"})
        EXPECT_TRUE(conflicted(action)) << action;
    EXPECT_FALSE(conflicted("Fire"));
}

} // namespace
} // namespace sh::testing
