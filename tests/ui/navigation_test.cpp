// Menus without a pointer: the focus moves with the arrows, the D-pad and the left stick to the
// nearest control in that direction that a finger could reach, Return / Space / the pad's A
// press it, and letting go of Escape or the pad's B presses the frontmost back button.
#include "platform/ui/back_button.h"
#include "runtime/ui/ui_system.h"
#include "tests/ui/ui_world.h"

#include <functional>
#include <map>

namespace sh::testing {
namespace {

// One control pressed for a frame, then let go for a frame.
struct Press {
    const char* name;
    // Called with true to hold the control down and false to let it go; a stick goes back to 0 on
    // false.
    std::function<void(ScriptedInput&, bool)> set;
};

const Press keyUp{"UpArrow", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::UpArrow, d); }};
const Press keyDown{"DownArrow", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::DownArrow, d); }};
const Press keyLeft{"LeftArrow", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::LeftArrow, d); }};
const Press keyRight{"RightArrow", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::RightArrow, d); }};
const Press padUp{"PadDpadUp", [](ScriptedInput& s, bool d) { s.setPadButton(PadButton::DpadUp, d); }};
const Press padDown{"PadDpadDown", [](ScriptedInput& s, bool d) { s.setPadButton(PadButton::DpadDown, d); }};
const Press stickLeft{"LeftStickX -1", [](ScriptedInput& s, bool d) { s.setPadAxis(PadAxis::LeftStickX, d ? -1 : 0); }};
// Less than a full push, so a direction must count before the stick reaches its end.
const Press stickRight{"LeftStickX +0.8", [](ScriptedInput& s, bool d) { s.setPadAxis(PadAxis::LeftStickX, d ? 0.8f : 0); }};
const Press stickUp{"LeftStickY +1", [](ScriptedInput& s, bool d) { s.setPadAxis(PadAxis::LeftStickY, d ? 1 : 0); }};
const Press returnKey{"Return", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::Return, d); }};
const Press spaceKey{"Space", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::Space, d); }};
const Press padA{"PadA", [](ScriptedInput& s, bool d) { s.setPadButton(PadButton::A, d); }};
const Press escapeKey{"Escape", [](ScriptedInput& s, bool d) { s.setKey(KeyCode::Escape, d); }};
const Press padB{"PadB", [](ScriptedInput& s, bool d) { s.setPadButton(PadButton::B, d); }};

class Navigation : public UiWorld {
protected:
    // Two rows and a wide button under them:
    //   A  B  C
    //   D  E
    //    F--F
    void SetUp() override {
        UiWorld::SetUp();
        root = canvas();
        for (auto [name, r] : std::initializer_list<std::pair<const char*, Rect>>{{"A", {100, 100, 200, 80}},
                                                                                  {"B", {400, 100, 200, 80}},
                                                                                  {"C", {700, 100, 200, 80}},
                                                                                  {"D", {100, 300, 200, 80}},
                                                                                  {"E", {400, 300, 200, 80}},
                                                                                  {"F", {100, 500, 400, 80}}}) {
            Button* b = button(name, root, r);
            // The listener keeps its own copy of the name, as it is called after the loop has
            // ended.
            b->addListener([this, n = std::string(name)] { clicked.push_back(n); });
            buttons[name] = b;
        }
        step();
    }
    // Both frames are needed: a click comes with the release, and without the frame let go a
    // second press of the same control would look like one long hold. Tests that look between the
    // two call set themselves.
    void press(const Press& p) {
        p.set(*scripted, true);
        step();
        p.set(*scripted, false);
        step();
    }
    std::string focus() const {
        GameObject* f = EventSystem::focused();
        return f ? f->name() : "";
    }
    GameObject* root = nullptr;
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicked;
};

TEST_F(Navigation, EachDirectionGoesToTheNearestControlThatWay) {
    struct Case {
        const char* from;
        const Press* way;
        const char* to;
    };
    // F is centred at x 300, so going up from it D at 200 is nearer than E at 500. Nothing lies
    // straight below C, and E in the next row is taken rather than F.
    const Case cases[] = {
        {"A", &keyRight, "B"}, {"B", &keyRight, "C"},   {"C", &keyRight, "C"}, // nothing further: stays
        {"C", &keyLeft, "B"},  {"E", &keyLeft, "D"},    {"A", &keyDown, "D"},  {"B", &padDown, "E"},
        {"C", &keyDown, "E"},  {"D", &keyDown, "F"},    {"E", &keyDown, "F"},  {"F", &keyUp, "D"},
        {"D", &padUp, "A"},    {"A", &keyUp, "A"},      {"A", &stickRight, "B"}, {"B", &stickLeft, "A"},
        {"E", &stickUp, "B"},
    };
    for (const Case& c : cases) {
        // A focus set by code already counts as shown, so the first press moves it; a focus that
        // is not shown would spend that press on showing itself.
        EventSystem::setFocus(buttons[c.from] ? &buttons[c.from]->gameObject() : nullptr);
        press(*c.way);
        EXPECT_EQ(focus(), c.to) << "from " << c.from << " by " << c.way->name;
    }
    EXPECT_TRUE(clicked.empty()) << "moving the focus presses nothing";
}

TEST_F(Navigation, TheFirstKeyShowsTheFocusOnTheMainControlWithoutMovingIt) {
    EXPECT_EQ(EventSystem::focused(), nullptr);
    // F measures 400 x 80 against 200 x 80 for the others, so it wins by size. This press is spent
    // on showing it and the next one moves.
    press(keyRight);
    EXPECT_EQ(focus(), "F") << "the largest control is where the focus starts";
    EXPECT_TRUE(EventSystem::focusVisible());
    EXPECT_EQ(buttons["F"]->state(), SelectionState::Highlighted);
    press(keyUp);
    EXPECT_EQ(focus(), "D");
}

TEST_F(Navigation, ConfirmPressesTheFocusedControlByKeyAndByPad) {
    for (const Press* confirm : {&returnKey, &spaceKey, &padA}) {
        clicked.clear();
        EventSystem::setFocus(&buttons["E"]->gameObject());
        // Driven by hand and not with press, to look at the button while the control is held.
        confirm->set(*scripted, true);
        step();
        EXPECT_EQ(buttons["E"]->state(), SelectionState::Pressed) << confirm->name;
        EXPECT_TRUE(clicked.empty()) << confirm->name << ": a click comes with the release";
        confirm->set(*scripted, false);
        step();
        EXPECT_EQ(clicked, std::vector<std::string>{"E"}) << confirm->name;
    }
}

TEST_F(Navigation, TheMouseHidesTheHighlightUntilAKeyIsUsedAgain) {
    EventSystem::setFocus(&buttons["A"]->gameObject());
    step();
    // This spot is on no button, so the highlight goes because the mouse moved and not because it
    // points at another control. The focus itself is kept, hidden, which is why Return below shows
    // A again.
    scripted->setMousePosition({900, 650});
    step();
    EXPECT_FALSE(EventSystem::focusVisible());
    EXPECT_EQ(buttons["A"]->state(), SelectionState::Normal);
    press(returnKey);
    EXPECT_TRUE(clicked.empty()) << "the key only shows the focus again";
    EXPECT_TRUE(EventSystem::focusVisible());
    EXPECT_EQ(focus(), "A");
    press(keyRight);
    EXPECT_EQ(focus(), "B");
}

TEST_F(Navigation, ADialogOnTopTakesTheFocusAndTheBackKeyPressesItsBackButton) {
    EventSystem::setFocus(&buttons["A"]->gameObject());
    GameObject* dialogCanvas = canvas("DialogCanvas", 5);
    GameObject* dialog = imageBox("Dialog", dialogCanvas, {0, 0, 1280, 720}); // covers the menu
    // Both buttons are 190 x 64, so size can't settle where the focus starts and the BackButton on
    // No does.
    Button* yes = button("Yes", dialog, {400, 400, 190, 64});
    Button* no = button("No", dialog, {700, 400, 190, 64});
    no->gameObject().addComponent<BackButton>();
    yes->addListener([this] { clicked.push_back("Yes"); });
    no->addListener([this] { clicked.push_back("No"); });
    step();
    EXPECT_EQ(focus(), "No") << "of two alike, the back button is the safe start";
    press(keyRight);
    EXPECT_EQ(focus(), "No") << "the menu under the dialog is out of reach";
    press(keyLeft);
    EXPECT_EQ(focus(), "Yes");

    // The focus is on Yes from here on, so a click on No shows that the back key finds the back
    // button by itself and does not press what is focused.
    for (const Press* back : {&escapeKey, &padB}) {
        clicked.clear();
        back->set(*scripted, true);
        step();
        EXPECT_TRUE(clicked.empty()) << back->name << ": heard on release, as the phone's back key";
        back->set(*scripted, false);
        step();
        EXPECT_EQ(clicked, std::vector<std::string>{"No"}) << back->name;
    }
    dialogCanvas->setActive(false);
    step();
    EXPECT_EQ(focus(), "A") << "with the dialog gone the focus comes back to where it was";
    // The list still holds the one No from the last round, so finding it unchanged means no new
    // click.
    press(escapeKey);
    EXPECT_EQ(clicked, std::vector<std::string>{"No"}) << "no back button in reach: the back key presses nothing";
}

TEST_F(Navigation, ABackKeyThatClosedACoverOnItsPressDoesNotAlsoPressTheBackButtonUnderIt) {
    GameObject* dialogCanvas = canvas("DialogCanvas", 5);
    GameObject* dialog = imageBox("Dialog", dialogCanvas, {0, 0, 1280, 720});
    Button* close = button("Close", dialog, {700, 400, 190, 64});
    close->gameObject().addComponent<BackButton>();
    close->addListener([this] { clicked.push_back("Close"); });
    // An advert over everything answers the back key's press itself and goes.
    GameObject* advert = imageBox("Advert", canvas("AdvertCanvas", 9), {0, 0, 1280, 720});
    step();
    for (const Press* back : {&escapeKey, &padB}) {
        // Turned on again each round, as the round before left it hidden. At order 9 it covers the
        // dialog at 5, so Close is out of reach when the key goes down.
        advert->setActive(true);
        step();
        back->set(*scripted, true);
        step();
        // The cover goes while the key is held, so Close is in reach at the release. The release
        // must still do nothing, as the press began under the advert.
        advert->setActive(false);
        step();
        back->set(*scripted, false);
        step();
        EXPECT_TRUE(clicked.empty()) << back->name << ": one press of the back key closes one thing";
    }
    // A whole press with nothing in front does click, which shows that the silence above came from
    // the advert and not from a button out of reach.
    press(escapeKey);
    EXPECT_EQ(clicked, std::vector<std::string>{"Close"});
}

TEST_F(Navigation, AListScrollsToBringTheFocusedControlIntoView) {
    // A map of ten levels in a row, three in view, over the right half of the menu.
    GameObject* mapCanvas = canvas("MapCanvas", 3);
    GameObject* view = imageBox("Map", mapCanvas, {0, 620, 900, 100});
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* content = box("Content", view, {0, 0, 3000, 100});
    scroll->content = content->getComponent<RectTransform>();
    std::vector<Button*> levels;
    // Levels stand 300 apart and start 50 in, so Level2 ends at 850, inside the 900 wide view,
    // while Level3 spans 950 to 1150 and the content has to move at least 250 to the left to show
    // it.
    for (int i = 0; i < 10; ++i) levels.push_back(button("Level" + std::to_string(i), content, {i * 300.0f + 50, 10, 200, 80}));
    levels[7]->addListener([this] { clicked.push_back("Level7"); });
    step();
    EventSystem::setFocus(&levels[0]->gameObject());
    for (int i = 1; i <= 7; ++i) {
        press(keyRight);
        ASSERT_EQ(focus(), "Level" + std::to_string(i)) << "levels out of view are in reach through the list";
        const Rect shown = levels[i]->getComponent<RectTransform>()->rect();
        const Rect window = view->getComponent<RectTransform>()->rect();
        EXPECT_GE(shown.x, window.x) << i;
        EXPECT_LE(shown.xMax(), window.xMax()) << i << ": the list moved to show it";
    }
    press(returnKey);
    EXPECT_EQ(clicked, std::vector<std::string>{"Level7"});
    press(keyUp);
    // Menu names have one letter and level names six, so a length of 1 means one of A to F without
    // fixing which.
    EXPECT_EQ(focus().size(), 1u) << "up off the list goes back to the menu above it, not " << focus();
}

TEST_F(Navigation, LeftAndRightChangeAFocusedSlider) {
    GameObject* o = imageBox("Volume", root, {700, 300, 300, 40});
    auto* slider = o->addComponent<Slider>();
    slider->setValue(0.5f);
    step();
    EventSystem::setFocus(o);
    // One press is a step of 0.1: 0.5 goes to 0.6, and two pushes of the stick, let go in between,
    // bring it to 0.4. The focus stays on the slider meanwhile.
    press(keyRight);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    press(stickLeft);
    press(stickLeft);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
    // A click at the slider's centre would set it to 0.5, so staying at 0.4 shows that confirm is
    // not passed on as one.
    press(returnKey);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f) << "confirm does not set the slider where its centre is";
    press(keyUp);
    EXPECT_EQ(focus(), "C") << "up and down still move the focus off it";
}

TEST_F(Navigation, SwitchedOffWhilePlayHasTheKeys) {
    EventSystem::setFocus(&buttons["A"]->gameObject());
    // Switching off hides the focus but keeps it on A. Switching on does not bring the highlight
    // back by itself: as after the mouse, one key press goes on showing it before the next one
    // moves it.
    EventSystem::setNavigationEnabled(false);
    press(keyRight);
    press(spaceKey);
    EXPECT_EQ(focus(), "A");
    EXPECT_FALSE(EventSystem::focusVisible());
    EXPECT_TRUE(clicked.empty());
    EventSystem::setNavigationEnabled(true);
    press(keyRight);
    EXPECT_EQ(focus(), "A") << "the first key after play shows the focus";
    press(keyRight);
    EXPECT_EQ(focus(), "B");
}

} // namespace
} // namespace sh::testing
