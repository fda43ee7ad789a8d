/*
 * Maps the rows of a controls screen to input bindings. Each action lists the input parts it
 * drives; a cell is one action on one side, keyboard or controller. A caller checks a control with
 * cellAccepts, stores it with bindCell, and reads back with cellControls and conflicts. The
 * bindings themselves live in InputRemap, so nothing here needs refreshing after a change.
 */
#include "game/controls/control_actions.h"

#include <algorithm>
#include <map>

namespace sh {

namespace {

using P = BindingPart;

// Matches stick axes such as LeftStickX. PadLeftStick is the press of the stick, a plain button,
// so the Pad prefix rules it out.
bool isStick(std::string_view c) { return c.find("Stick") != std::string_view::npos && !c.starts_with("Pad"); }
bool isTrigger(std::string_view c) { return c == "LeftTrigger" || c == "RightTrigger"; }
bool onSide(std::string_view c, ControlSide side) {
    return InputRemap::isControllerControl(c) == (side == ControlSide::Controller);
}
bool isAnalog(std::string_view c) { return isStick(c) || isTrigger(c); }

// The bindings a change must keep: rebinding a key on the keyboard side leaves the controller's
// controls in place, and the reverse.
std::vector<std::string> otherSide(const std::vector<std::string>& controls, ControlSide side) {
    std::vector<std::string> out;
    for (const std::string& c : controls)
        if (!onSide(c, side)) out.push_back(c);
    return out;
}

// Looks for an analog part on the same input, not just anywhere in the action.
bool hasAnalogPart(const ControlAction& a, std::string_view input) {
    return std::any_of(a.parts.begin(), a.parts.end(),
                       [&](const ActionPart& p) { return p.part == P::Analog && input == p.input; });
}

} // namespace

// The first part of each action is the one its cell shows, so the order of parts matters: Sprint
// shows Fire2, though bindCell writes Sprint as well. The list is built once and never changes, so
// pointers into it stay valid.
const std::vector<ControlAction>& controlActions() {
    static const std::vector<ControlAction> actions{
        {"MoveForward", {{"Vertical", P::Positive}}},
        {"MoveBack", {{"Vertical", P::Negative}}},
        {"MoveLeft", {{"Horizontal", P::Negative}}},
        {"MoveRight", {{"Horizontal", P::Positive}}},
        {"Look", {{"Look X", P::Analog}, {"Look Y", P::Analog}}, true},
        {"Fire", {{"Fire1", P::Button}, {"Fire1", P::Positive}, {"Fire1", P::Analog}}},
        {"Aim", {{"Aim", P::Button}, {"Aim", P::Positive}, {"Aim", P::Analog}}},
        {"Reload", {{"Reload", P::Button}}},
        {"Jump", {{"Jump", P::Button}}},
        {"Crouch", {{"Crouch", P::Button}}},
        {"Sprint", {{"Fire2", P::Button}, {"Sprint", P::Button}}},
        {"Grenade", {{"ThrowGrenade", P::Button}}},
        {"Melee", {{"Melee", P::Button}}},
        {"NextWeapon", {{"NextWeapon", P::Button}}},
        {"PreviousWeapon", {{"PreviousWeapon", P::Button}}},
        {"NextGrenade", {{"NextGrenade", P::Button}}},
        {"Pause", {{"Pause", P::Button}}},
    };
    return actions;
}

// Returns null for an unknown id.
const ControlAction* findControlAction(std::string_view id) {
    for (const ControlAction& a : controlActions())
        if (id == a.id) return &a;
    return nullptr;
}

// Look on the keyboard side is always the mouse, whatever is bound. On the controller only the
// first axis is read, since bindCell puts both axes on the same stick.
std::vector<std::string> cellControls(const ControlAction& action, ControlSide side) {
    std::vector<std::string> out;
    if (action.look) {
        if (side == ControlSide::Keyboard) return {"MouseX"};
        for (const std::string& c : InputRemap::bound(action.parts[0].input, P::Analog))
            if (onSide(c, side)) out.push_back(c);
        return out;
    }
    const ActionPart& shown = action.parts[0];
    for (const std::string& c : InputRemap::bound(shown.input, shown.part))
        if (onSide(c, side)) out.push_back(c);
    return out;
}

// Look takes only a stick, and nothing on the keyboard side, where it is fixed to the mouse. Other
// actions take buttons, keys and triggers but no stick axis.
bool cellAccepts(const ControlAction& action, ControlSide side, std::string_view control) {
    if (control.empty() || !onSide(control, side)) return false;
    if (action.look) return side == ControlSide::Controller && isStick(control);
    return !isStick(control);
}

// Expects a control that cellAccepts has passed. It replaces all of this side's controls in every
// part of the action, so a cell ends up with one control.
void bindCell(const ControlAction& action, ControlSide side, const std::string& control) {
    if (action.look) {
        // One stick for both axes: its X turns, its Y pitches.
        const std::string stick = control.substr(0, control.size() - 1);
        // Either axis of a stick gives the same result: LeftStickY is cut to LeftStick, then Look
        // X gets LeftStickX and Look Y gets LeftStickY.
        for (const ActionPart& p : action.parts) {
            std::vector<std::string> list = otherSide(InputRemap::bound(p.input, p.part), side);
            list.push_back(stick + (std::string_view(p.input).ends_with('X') ? "X" : "Y"));
            InputRemap::change(p.input, p.part, list);
        }
        return;
    }
    for (const ActionPart& p : action.parts) {
        std::vector<std::string> list = otherSide(InputRemap::bound(p.input, p.part), side);
        // A trigger drives an axis through its analog part; a button its positive one.
        const bool wanted = p.part == P::Analog ? isAnalog(control)
                            : p.part == P::Button ? true
                                                  : !(isAnalog(control) && hasAnalogPart(action, p.input));
        if (wanted) list.push_back(control);
        // Written even when the control is not wanted here, so that this side's old control is
        // removed from the part.
        InputRemap::change(p.input, p.part, list);
    }
}

// The result runs parallel to actions. A null entry, a row without an action, gets an empty cell
// and stays false.
std::vector<bool> conflicts(const std::vector<const ControlAction*>& actions, ControlSide side) {
    std::map<std::string, int> users;
    std::vector<std::vector<std::string>> cells;
    for (const ControlAction* a : actions) {
        std::vector<std::string> cell = a ? cellControls(*a, side) : std::vector<std::string>{};
        std::sort(cell.begin(), cell.end());
        // A control listed twice in one cell must count once, or the action would conflict with
        // itself. unique merges only neighbours, hence the sort.
        cell.erase(std::unique(cell.begin(), cell.end()), cell.end());
        for (const std::string& c : cell) ++users[c];
        cells.push_back(std::move(cell));
    }
    std::vector<bool> out;
    // A second pass, since counts are final only once every cell is in: Space on both Jump and
    // Reload counts 2 and marks both.
    for (const auto& cell : cells)
        out.push_back(std::any_of(cell.begin(), cell.end(), [&](const std::string& c) { return users[c] > 1; }));
    // The move rows show the D-pad, but their axes also follow a stick: a look on that stick
    // would walk and turn at once.
    if (side == ControlSide::Controller) {
        // Drops the axis letter, so LeftStickX and LeftStickY compare as the same stick.
        auto stickOf = [](const std::string& axis) { return axis.substr(0, axis.size() - 1); };
        std::vector<std::string> walking;
        for (const char* axis : {"Horizontal", "Vertical"})
            for (const std::string& c : InputRemap::bound(axis, P::Analog))
                if (isStick(c)) walking.push_back(stickOf(c));
        auto walks = [](const ControlAction* a) {
            return a && !a->look && (std::string_view(a->parts[0].input) == "Horizontal" ||
                                     std::string_view(a->parts[0].input) == "Vertical");
        };
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (!actions[i] || !actions[i]->look) continue;
            const bool shared = std::any_of(cells[i].begin(), cells[i].end(), [&](const std::string& c) {
                return std::find(walking.begin(), walking.end(), stickOf(c)) != walking.end();
            });
            if (!shared) continue;
            out[i] = true;
            // Marks every move row along with the look row, as the shared stick drives all four
            // directions.
            for (std::size_t j = 0; j < actions.size(); ++j)
                if (walks(actions[j])) out[j] = true;
        }
    }
    return out;
}

// Both axes of a stick share one label, because a look cell stands for the whole stick. Alpha7
// becomes 7, and a control with no entry is shown under its own name.
std::string controlLabel(std::string_view c) {
    static const std::map<std::string_view, const char*> names{
        {"Space", "空格"},        {"Return", "回车"},        {"Escape", "Esc"},       {"Tab", "Tab"},
        {"Backspace", "退格"},    {"LeftShift", "左Shift"},  {"RightShift", "右Shift"}, {"LeftControl", "左Ctrl"},
        {"RightControl", "右Ctrl"}, {"LeftAlt", "左Alt"},    {"RightAlt", "右Alt"},   {"UpArrow", "↑"},
        {"DownArrow", "↓"},       {"LeftArrow", "←"},        {"RightArrow", "→"},     {"Mouse0", "鼠标左键"},
        {"Mouse1", "鼠标右键"},   {"Mouse2", "鼠标中键"},    {"Mouse3", "鼠标侧键1"}, {"Mouse4", "鼠标侧键2"},
        {"MouseX", "鼠标"},       {"PadA", "A"},             {"PadB", "B"},           {"PadX", "X"},
        {"PadY", "Y"},            {"PadBack", "Back"},       {"PadGuide", "Guide"},   {"PadStart", "Start"},
        {"PadLeftStick", "L3"},   {"PadRightStick", "R3"},   {"PadLeftShoulder", "LB"}, {"PadRightShoulder", "RB"},
        {"PadDpadUp", "十字键↑"}, {"PadDpadDown", "十字键↓"}, {"PadDpadLeft", "十字键←"}, {"PadDpadRight", "十字键→"},
        {"LeftTrigger", "LT"},    {"RightTrigger", "RT"},    {"LeftStickX", "左摇杆"}, {"LeftStickY", "左摇杆"},
        {"RightStickX", "右摇杆"}, {"RightStickY", "右摇杆"},
    };
    if (auto it = names.find(c); it != names.end()) return it->second;
    if (c.starts_with("Alpha") && c.size() == 6) return std::string(c.substr(5));
    return std::string(c);
}

} // namespace sh
