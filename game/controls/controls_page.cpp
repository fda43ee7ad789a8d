/*
 * Draws each row's cells from the current bindings and runs the wait for a new one. A row's button
 * leads to the page's choose, which marks one cell as waiting; update then reads presses until one
 * is bound or the wait is given up, and ends each frame with a refresh of the rows. The page holds
 * at most one waiting cell, so choosing another moves the wait. Menu navigation is held from the
 * choice until a later frame finds no key down.
 */
#include "game/controls/controls_page.h"

#include "platform/input.h"

namespace sh {

namespace {

// Joins the labels with " / ", so W and A give "W / A"; an unbound cell gives a dash.
std::string cellText(const std::vector<std::string>& controls) {
    if (controls.empty()) return "—";
    std::string out;
    for (const std::string& c : controls) out += (out.empty() ? "" : " / ") + controlLabel(c);
    return out;
}

// The text is written only when it differs, because refresh comes through here every frame.
void show(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get(); t && t->text != value) t->text = value;
}

// A cell lists its controls as "{0} / {1}", so another language translates each control's name
// ("空格", "鼠标左键") once, not every combination a player can bind.
void showControls(const Ref<Text>& text, const std::vector<std::string>& controls) {
    Text* t = text.get();
    if (!t) return;
    // With no controls there is no placeholder to fill, so the dash goes in as plain text.
    if (controls.empty()) return show(text, cellText(controls));
    std::string pattern;
    std::vector<std::string> labels;
    for (const std::string& c : controls) {
        pattern += (labels.empty() ? "{" : " / {") + std::to_string(labels.size()) + "}";
        labels.push_back(controlLabel(c));
    }
    // The pattern depends only on how many controls there are: W and E both give "{0}". Comparing
    // the text as well is what catches a rebind from one to the other.
    if (t->pattern() == pattern && t->text == cellText(controls)) return;
    t->setPattern(std::move(pattern), std::move(labels));
}

void tint(const Ref<Image>& cell, Color c) {
    if (Image* i = cell.get()) i->color = c;
}

} // namespace

void ControlsRow::reflect(Reflection<ControlsRow>& r) {
    r.field("action", &ControlsRow::action)
        .field("keyboardText", &ControlsRow::keyboardText)
        .field("controllerText", &ControlsRow::controllerText)
        .field("keyboardCell", &ControlsRow::keyboardCell)
        .field("controllerCell", &ControlsRow::controllerCell)
        .field("conflictMark", &ControlsRow::conflictMark)
        .method("chooseKeyboard", &ControlsRow::chooseKeyboard)
        .method("chooseController", &ControlsRow::chooseController);
}
SH_REFLECT(ControlsRow);

// An unknown id leaves action_ null. The page then refuses to wait on the row and refresh leaves
// its cells alone.
void ControlsRow::awake() {
    action_ = findControlAction(action);
    if (!action_) Log::error(objectPath(gameObject()) + ": ControlsRow: no action \"" + action + "\"");
}

void ControlsRow::chooseKeyboard() {
    if (auto* page = getComponentInParent<ControlsPage>()) page->choose(*this, ControlSide::Keyboard);
}

void ControlsRow::chooseController() {
    if (auto* page = getComponentInParent<ControlsPage>()) page->choose(*this, ControlSide::Controller);
}

void ControlsPage::reflect(Reflection<ControlsPage>& r) {
    r.field("normalColor", &ControlsPage::normalColor)
        .field("conflictColor", &ControlsPage::conflictColor)
        .field("waitingColor", &ControlsPage::waitingColor)
        .method("resetBindings", &ControlsPage::resetBindings);
}
SH_REFLECT(ControlsPage);

std::vector<ControlsRow*> ControlsPage::rows() const { return gameObject().getComponentsInChildren<ControlsRow>(); }

void ControlsPage::onEnable() {
    waiting_ = {};
    refresh();
}

// update does not run while the page is disabled, so the navigation hold has to be released here.
void ControlsPage::onDisable() {
    waiting_ = {};
    hold(false);
}

// Only a change of state reaches the event system, so callers may repeat a request freely.
void ControlsPage::hold(bool on) {
    if (on == holding_) return;
    holding_ = on;
    EventSystem::setNavigationHeld(on);
}

void ControlsPage::choose(ControlsRow& row, ControlSide side) {
    const ControlAction* action = row.controlAction();
    // The look's keyboard side is the mouse itself; nothing to choose there.
    if (!action || (action->look && side == ControlSide::Keyboard)) return;
    // Past the check above, a waiting row has an action; update dereferences it on that basis.
    waiting_ = &row;
    side_ = side;
    waitedFrames_ = 0;
    hold(true);
    refresh();
}

// Ends a wait too, but leaves the hold to update, which also redraws the cells.
void ControlsPage::resetBindings() {
    waiting_ = {};
    InputRemap::resetAll();
}

void ControlsPage::update() {
    if (ControlsRow* row = waiting_.get()) {
        // The press that chose the cell is still on its way up in the frame that chose it.
        if (waitedFrames_++ > 0) {
            const std::string pressed = InputRemap::pressedThisFrame();
            // Tested before cellAccepts, so neither of these can be bound from this page. A press
            // the cell does not accept leaves it waiting.
            if (pressed == "Escape" || pressed == "PadB") {
                waiting_ = {};
            } else if (cellAccepts(*row->controlAction(), side_, pressed)) {
                bindCell(*row->controlAction(), side_, pressed);
                waiting_ = {};
            }
        }
    } else if (holding_ && !Input::anyKey()) {
        // Reached only in a frame that began with no cell waiting, so the hold outlasts the frame
        // of the answering press.
        hold(false);
    }
    refresh();
}

void ControlsPage::refresh() {
    const std::vector<ControlsRow*> all = rows();
    std::vector<const ControlAction*> actions;
    // Null actions are kept in the list so that actions, keys and pads share the index of all.
    for (ControlsRow* r : all) actions.push_back(r->controlAction());
    const std::vector<bool> keys = conflicts(actions, ControlSide::Keyboard);
    const std::vector<bool> pads = conflicts(actions, ControlSide::Controller);
    for (std::size_t i = 0; i < all.size(); ++i) {
        ControlsRow& r = *all[i];
        if (!actions[i]) continue;
        const bool waitKeys = waiting_.get() == &r && side_ == ControlSide::Keyboard;
        const bool waitPad = waiting_.get() == &r && side_ == ControlSide::Controller;
        if (waitKeys)
            show(r.keyboardText, "请按键…");
        else
            showControls(r.keyboardText, cellControls(*actions[i], ControlSide::Keyboard));
        if (waitPad)
            show(r.controllerText, "请按手柄…");
        else
            showControls(r.controllerText, cellControls(*actions[i], ControlSide::Controller));
        // Waiting outranks conflict in the cell's colour, while the mark below still follows the
        // existing bindings.
        tint(r.keyboardCell, waitKeys ? waitingColor : keys[i] ? conflictColor : normalColor);
        tint(r.controllerCell, waitPad ? waitingColor : pads[i] ? conflictColor : normalColor);
        if (GameObject* mark = r.conflictMark.get(); mark && mark->activeSelf() != (keys[i] || pads[i]))
            mark->setActive(keys[i] || pads[i]);
    }
}

} // namespace sh
