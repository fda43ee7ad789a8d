// Clicks: press and release on the same control, canvas groups that lock their controls, and
// scene-authored bindings called through reflection with their arguments.
#include "platform/engine/reflection.h"
#include "tests/ui/ui_world.h"

#include <functional>
#include <utility>

namespace sh::testing {

// A game component the bindings call.
class UiProbe : public Behaviour {
public:
    // Each call is kept as text with its argument, so one comparison checks which methods ran, in
    // what order and with what values.
    std::vector<std::string> calls;
    void ping() { calls.push_back("ping"); }
    void level(int n) { calls.push_back("level " + std::to_string(n)); }
    void say(std::string s) { calls.push_back("say " + s); }
    // std::to_string writes a float with six decimals, so 2 is recorded as "volume 2.000000".
    void volume(float v) { calls.push_back("volume " + std::to_string(v)); }
    // A null object is recorded as a word and not dereferenced, so a binding that lost its
    // argument shows up in the list and does not crash the test.
    void hide(GameObject* o) { calls.push_back("hide " + (o ? o->name() : std::string("null"))); }
    void button(Button* b) { calls.push_back("button " + (b ? b->name() : std::string("null"))); }
    // Bindings find a method by the string given here, not by its C++ name: "Ping" reaches ping(),
    // and a name missing from this list, such as "Strat", is reported as an error.
    static void reflect(Reflection<UiProbe>& r) {
        r.method("Ping", &UiProbe::ping)
            .method("Level", &UiProbe::level)
            .method("Say", &UiProbe::say)
            .method("Volume", &UiProbe::volume)
            .method("Hide", &UiProbe::hide)
            .method("Button", &UiProbe::button);
    }
};
SH_REFLECT(UiProbe);

namespace {

// Builds a binding as data. The type held by the argument picks its kind: 3 gives an Int with
// intValue 3, a std::string gives a String, a GameObject* gives an Object. An empty argument
// leaves the kind at its default, for methods that take nothing.
UiCall call(GameObject* target, std::string component, std::string method, Value argument = {}) {
    UiCall c;
    c.target = target;
    c.component = std::move(component);
    c.method = std::move(method);
    // The comma keeps both assignments under the one if, so the kind and its value are set
    // together or not at all.
    if (auto* i = std::get_if<int>(&argument)) c.argument = UiArgument::Int, c.intValue = *i;
    if (auto* s = std::get_if<std::string>(&argument)) c.argument = UiArgument::String, c.stringValue = *s;
    if (auto* o = std::get_if<GameObject*>(&argument)) c.argument = UiArgument::Object, c.objectValue = *o;
    return c;
}

class Buttons : public UiWorld {
protected:
    // The base class goes first because the objects need its world. In pointer coordinates play
    // covers 100 to 300 across and 100 to 180 down, and other covers 400 to 600 across on the same
    // rows; the tests' click points are chosen from these boxes. The closing step gives the
    // controls a frame before any input arrives.
    void SetUp() override {
        UiWorld::SetUp();
        root = canvas();
        menu = GameObject::create("Menu", root);
        play = button("PlayButton", menu, {100, 100, 200, 80});
        other = button("Other", menu, {400, 100, 200, 80});
        // The listener belongs to this button, so a test that rebuilds the world gets a new one
        // through SetUp(), while the counter lives on in the fixture.
        play->addListener([this] { ++clicks; });
        step();
    }
    GameObject* root = nullptr;
    GameObject* menu = nullptr;
    Button* play = nullptr;
    Button* other = nullptr;
    int clicks = 0;
};

TEST_F(Buttons, ClickNeedsDownAndUpOnTheSameButton) {
    mouseClick({150, 140});
    EXPECT_EQ(clicks, 1);
    // A finger counts as a click just as the mouse does, and leaves the mouse where it was, which
    // is why the button is still highlighted afterwards.
    fingerTap(0, {160, 130});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(play->state(), SelectionState::Highlighted); // the mouse still rests on it
    step();
    EXPECT_EQ(play->getComponent<Image>()->tint(), play->colors.highlightedColor);
    // This point lies outside both buttons, so the highlight has to go.
    scripted->setMousePosition({1000, 700});
    step();
    EXPECT_EQ(play->state(), SelectionState::Normal);

    // Down on one, up on the other: neither clicks.
    scripted->touch(0, TouchPhase::Began, {150, 140});
    step();
    EXPECT_EQ(play->state(), SelectionState::Pressed);
    // The finger slides from play onto other while still down. Lifting there must not click play,
    // where it no longer is, nor other, where it never went down.
    scripted->touch(0, TouchPhase::Moved, {450, 140});
    step();
    scripted->touch(0, TouchPhase::Ended, {450, 140});
    step();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(play->state(), SelectionState::Normal);

    // A text label on the button takes the hit and passes it up.
    box("Label", &play->gameObject(), {0, 0, 200, 80})->addComponent<Text>()->text = "开始";
    // The label covers the whole button, so the press lands on the label and the click has to come
    // from its parent.
    mouseClick({150, 140});
    EXPECT_EQ(clicks, 3);
}

TEST_F(Buttons, NonInteractableGroupBlocksItsButtons) {
    auto* group = menu->addComponent<CanvasGroup>();
    group->interactable = false;
    // Both kinds of pointer are tried, since a lock that stopped just one of them would still let
    // clicks through.
    mouseClick({150, 140});
    fingerTap(0, {150, 140});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::isPointerOverGameObject()); // it still covers what is behind
    step();
    EXPECT_EQ(play->state(), SelectionState::Disabled);
    EXPECT_EQ(play->getComponent<Image>()->tint(), play->colors.disabledColor);

    // Now the other way round: the group allows input but the button itself does not. Either one
    // is enough to block the click, and both must allow it before the count moves.
    group->interactable = true;
    play->interactable = false;
    mouseClick({150, 140});
    EXPECT_EQ(clicks, 0);
    play->interactable = true;
    mouseClick({150, 140});
    EXPECT_EQ(clicks, 1);
}

// Runs a change once from its update: before the controls' lateUpdate of the same frame.
class ChangeInUpdate : public Behaviour {
public:
    std::function<void()> change;
    void update() override {
        // The stored function is emptied before it is called, so it runs once although update()
        // runs every frame. With nothing stored the frame passes without effect.
        if (auto c = std::exchange(change, nullptr)) c();
    }
};

TEST_F(Buttons, GroupChangesCountInTheFrameTheyHappen) {
    // Each row sets a scene up, lets it settle, then changes it in the middle of a frame, so that
    // stale state kept by the button from earlier frames would show.
    struct Case {
        const char* what;
        std::function<void()> prepare; // before the button has settled
        std::function<void()> change; // in an update, once it has
        bool interactableAfter;
    };
    // The functions capture the fixture, not the objects, and read menu, root and play when they
    // run. They therefore reach the objects of the world rebuilt for their own row, not those that
    // existed when this table was made.
    const Case cases[] = {
        {"its parent's group switched off", [this] { menu->addComponent<CanvasGroup>(); },
         [this] { menu->getComponent<CanvasGroup>()->interactable = false; }, false},
        {"the canvas's group switched off", [this] { root->addComponent<CanvasGroup>(); },
         [this] { root->getComponent<CanvasGroup>()->interactable = false; }, false},
        {"a locked group added to its parent", nullptr,
         [this] { menu->addComponent<CanvasGroup>()->interactable = false; }, false},
        {"moved under a locked panel",
         [this] { GameObject::create("Locked", root)->addComponent<CanvasGroup>()->interactable = false; },
         [this] { play->transform().setParent(&GameObject::find("Locked")->transform(), false); }, false},
        {"moved out from under a locked panel",
         [this] {
             // Here the button starts locked and is set free, the reverse of the row above: an
             // answer kept from the old parent would leave it disabled.
             GameObject* locked = GameObject::create("Locked", root);
             locked->addComponent<CanvasGroup>()->interactable = false;
             play->transform().setParent(&locked->transform(), false);
         },
         [this] { play->transform().setParent(&menu->transform(), false); }, true},
        {"its parent's group switched back on",
         [this] { menu->addComponent<CanvasGroup>()->interactable = false; },
         [this] { menu->getComponent<CanvasGroup>()->interactable = true; }, true},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp() once, so the loop tears down first. The world
        // left by the last row is taken down by the framework's own TearDown().
        TearDown(); // a fresh world and button each time
        SetUp();
        // SetUp() does not touch the counter, so it must be cleared here or clicks from earlier
        // rows would add up.
        clicks = 0;
        // A row may have nothing to prepare, and calling an empty std::function throws.
        if (c.prepare) c.prepare();
        step(3);
        auto* changer = GameObject::create("Changer")->addComponent<ChangeInUpdate>();
        // Gives the new component a frame of its own before it is handed the change, so that
        // starting up and making the change do not fall together.
        step();
        changer->change = c.change;
        // Exactly one frame: the change happens in its update and the tint is read right after it.
        // Another step here would hide a control that reacts a frame late.
        step();
        const Color expected = c.interactableAfter ? play->colors.normalColor : play->colors.disabledColor;
        EXPECT_EQ(play->isInteractable(), c.interactableAfter) << c.what;
        EXPECT_EQ(play->getComponent<Image>()->tint(), expected) << c.what << ": the tint of that very frame";
        // The click confirms that input follows the same answer as the tint.
        mouseClick({150, 140});
        EXPECT_EQ(clicks, c.interactableAfter ? 1 : 0) << c.what;
    }
}

TEST_F(Buttons, RemovedLockingGroupFreesItsButtons) {
    menu->addComponent<CanvasGroup>()->interactable = false;
    step(3);
    ASSERT_FALSE(play->isInteractable());
    // Destroying the component is followed by a frame before the check, so the removal has taken
    // effect by the time the button is asked again.
    Object::destroy(menu->getComponent<CanvasGroup>());
    step();
    EXPECT_TRUE(play->isInteractable());
    mouseClick({150, 140});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, BindingsCallTheirMethodsWithArguments) {
    GameObject* controller = GameObject::create("MenuController");
    auto* probe = controller->addComponent<UiProbe>();
    GameObject* holder = GameObject::create("Bound", root);
    auto* rt = holder->addComponent<RectTransform>();
    // Anchoring and pivoting at the top left makes the position an offset from that corner, with y
    // pointing up: (700, -100) puts the corner at 700 across and 100 down. The click at (750, 150)
    // is 50 inside each way, so the rect's default size must be larger than that.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->anchoredPosition = {700, -100};
    holder->setActive(false); // bindings are written before the button wakes, as a loader does
    holder->addComponent<Image>();
    auto* b = holder->addComponent<Button>();
    // The bindings run in list order, which is the order the recorded calls are compared in.
    b->onClick = {
        call(controller, "UiProbe", "Ping"),
        call(controller, "UiProbe", "Level", 3),
        call(controller, "UiProbe", "Say", std::string("瓶子")),
        call(controller, "UiProbe", "Volume", 2), // int into a float parameter
        call(controller, "UiProbe", "Hide", holder),
        call(controller, "UiProbe", "Button", holder),
    };
    // call() can only say Object for a GameObject pointer. Changing the kind and naming a type
    // makes the same holder stand for its Button component, which is what the method's parameter
    // needs.
    b->onClick.back().argument = UiArgument::Component;
    b->onClick.back().componentType = "Button";
    // Capturing starts before the button wakes, because that is when its bindings are checked and
    // errors are written.
    LogCapture log;
    holder->setActive(true);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
    mouseClick({750, 150});
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ping", "level 3", "say 瓶子", "volume 2.000000",
                                                      "hide " + holder->name(), "button " + holder->name()}));
}

TEST_F(Buttons, BrokenBindingsAreErrorLinesAtWakeAndAtClick) {
    GameObject* controller = GameObject::create("MenuController");
    auto* probe = controller->addComponent<UiProbe>();
    GameObject* holder = box("Broken", root, {700, 100, 100, 100});
    holder->setActive(false);
    holder->addComponent<Image>();
    auto* b = holder->addComponent<Button>();
    // Each of the first five breaks at a different point: the method name, the component type, the
    // target, the component on that target, and the argument's type. The good one comes last, so
    // it runs only if the failures before it do not end the list.
    b->onClick = {
        call(controller, "UiProbe", "Strat"),
        call(controller, "UiProbee", "Ping"),
        call(nullptr, "UiProbe", "Ping"),
        call(controller, "Slider", "SetValue"),
        call(controller, "UiProbe", "Level", std::string("x")),
        call(controller, "UiProbe", "Ping"), // the good one still runs
    };
    // The number in brackets is the binding's place in the list. The same lines are expected
    // twice, once when the button wakes and once when it is clicked.
    const std::vector<std::string> expected = {
        "Canvas/Broken: onClick[0]: UiProbe has no method \"Strat\"",
        "Canvas/Broken: onClick[1]: unknown component type \"UiProbee\"",
        "Canvas/Broken: onClick[2]: no target object",
        "Canvas/Broken: onClick[3]: \"MenuController\" has no Slider",
        "Canvas/Broken: onClick[4]: UiProbe.Level takes an int, not string",
    };
    LogCapture log;
    holder->setActive(true);
    EXPECT_EQ(log.texts(LogLevel::Error), expected);
    // Without this the second comparison would see the lines from waking as well as those from the
    // click.
    log.clear();
    mouseClick({750, 150});
    EXPECT_EQ(log.texts(LogLevel::Error), expected);
    // A single ping shows that the check at wake calls nothing: the method ran for the click
    // alone.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ping"}));
}

} // namespace
} // namespace sh::testing

#include "runtime/scene/scene_build.h"

namespace sh::testing {
namespace {

// The binding's target "@ctl" names the object whose id is "ctl", so it is resolved across the
// file and not by position in the tree. Shop is anchored at the top left with a size of 120 by 60,
// so it covers 900 to 1020 across and 500 to 560 down, and the click at (950, 520) falls inside.
TEST_F(Buttons, SceneFileAuthorsAButtonAndItsBinding) {
    const std::string scene = R"({"objects": [
      {"id": "ctl", "name": "Controller", "components": [{"type": "UiProbe"}]},
      {"name": "Hud", "components": [
         {"type": "RectTransform"},
         {"type": "Canvas", "fields": {"sortingOrder": 3, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}],
       "children": [
         {"name": "Shop", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                 "anchoredPosition": [900, -500], "sizeDelta": [120, 60]}},
            {"type": "Image", "fields": {"color": "#ff8800", "type": "Sliced", "raycastTarget": true}},
            {"type": "Button", "fields": {"interactable": true,
               "colors": {"pressedColor": [0.5, 0.5, 0.5, 1]},
               "onClick": [{"target": "@ctl", "component": "UiProbe", "method": "Level",
                            "argument": "int", "intValue": 4}]}},
            {"type": "CanvasGroup", "fields": {"alpha": 0.8, "interactable": true, "blocksRaycasts": true}}],
          "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"text": "商店", "fontSize": 28, "alignment": "MiddleCenter", "wrap": false,
                                        "lineSpacing": 1.2, "color": [1, 1, 1]}}]}]}]}]})";
    auto build = SceneBuild::fromText("ui.json", scene);
    // The roots are taken only after the build has finished without error; the message from the
    // build explains a failure.
    ASSERT_TRUE(build->finish()) << build->error();
    world->swapInScene(0, "ui.json", build->takeRoots());
    // Gives the loaded controls a frame before the click, as SetUp() does for those made in code.
    step();
    mouseClick({950, 520});
    auto* probe = GameObject::find("Controller")->getComponent<UiProbe>();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"level 4"}));
    // The label's anchors stretch over the whole of Shop with no size of its own, and with
    // wrapping off its two characters stay on one line.
    EXPECT_EQ(GameObject::find("Hud/Shop/Label")->getComponent<Text>()->lineCount(), 1);
}

TEST_F(Buttons, TriggersCallOnPressAndOnReleasePerFinger) {
    GameObject* controller = GameObject::create("Controls");
    auto* probe = controller->addComponent<UiProbe>();
    GameObject* fire = box("Fire", root, {700, 300, 100, 100});
    // Switched off while it is put together, so its bindings are complete by the time it wakes.
    fire->setActive(false);
    fire->addComponent<Image>();
    auto* trigger = fire->addComponent<PointerTrigger>();
    // Different arguments for press and release, 1 and 0, let the recorded calls show which of the
    // two happened and in what order.
    trigger->onDown = {call(controller, "UiProbe", "Level", 1)};
    trigger->onUp = {call(controller, "UiProbe", "Level", 0)};
    fire->setActive(true);
    // The press lands inside the box, which covers 700 to 800 across and 300 to 400 down. From
    // here the trigger has to follow finger 2, wherever it goes.
    scripted->touch(2, TouchPhase::Began, {750, 350});
    step();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"level 1"}));
    fingerTap(3, {150, 140});                          // another finger elsewhere changes nothing here
    scripted->touch(2, TouchPhase::Ended, {900, 600}); // lifted off the control: still a release
    step();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"level 1", "level 0"}));
}

} // namespace
} // namespace sh::testing
