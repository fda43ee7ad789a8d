// The UI keeps each canvas's element list between frames and changes it when the tree changes:
// every kind of change is seen by the next frame's hit test and draw order, a frame with no
// change rebuilds nothing, and what moves without changing the tree (a rectangle, a group's
// alpha) still shows at once.
#include "runtime/ui/ui_system.h"
#include "tests/ui/ui_world.h"

#include <functional>

namespace sh::testing {
namespace {

// Under (50, 50): Back, then Front drawn over it; a hidden Dialog covers both when shown.
class ElementLists : public UiWorld {
protected:
    // The dialog is made last, so it would draw on top, and is hidden before the first frame. The
    // step builds the lists, so tests start from kept lists holding Back and Front.
    void SetUp() override {
        UiWorld::SetUp();
        root = canvas();
        back = imageBox("Back", root, {0, 0, 400, 400});
        front = imageBox("Front", root, {0, 0, 200, 200});
        dialog = imageBox("Dialog", root, {0, 0, 300, 300});
        dialog->setActive(false);
        step();
    }
    // Names run from back to front across all canvases. Callers step after a tree change before
    // they read it.
    std::vector<std::string> drawOrder() {
        std::vector<std::string> names;
        for (const UiElement& e : uiSystem()->elements()) names.push_back(e.graphic->gameObject().name());
        return names;
    }
    using Names = std::vector<std::string>;
    GameObject* root = nullptr;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    GameObject* dialog = nullptr;
};

TEST_F(ElementLists, EachTreeChangeShowsInTheNextFrame) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::string hit;
        std::vector<std::string> order;
    };
    // The expected orders follow from parents drawing before their children and siblings in index
    // order. Back put under Front covers it, Front at index 0 is covered by Back, and an image on
    // the root draws first, so Front is still hit.
    const std::vector<Case> cases{
        {"showing the dialog", [this] { dialog->setActive(true); }, "Dialog",
         {"Back", "Front", "Dialog"}},
        {"switching the front image off",
         [this] { front->getComponent<Image>()->setEnabled(false); }, "Back", {"Back"}},
        {"putting the back image in front of the front one",
         [this] { back->transform().setParent(&front->transform(), false); }, "Back",
         {"Front", "Back"}},
        {"destroying the front image", [this] { Object::destroy(front); }, "Back", {"Back"}},
        {"moving the front image first among its siblings",
         [this] { front->transform().setSiblingIndex(0); }, "Back", {"Front", "Back"}},
        {"adding an image to the canvas root", [this] { root->addComponent<Image>(); }, "Front",
         {"Canvas", "Back", "Front"}},
        {"switching the whole canvas off", [this] { root->setActive(false); }, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // SetUp has already run once for this test, so the old world goes before a new one is
        // made. The changes destroy and reparent objects, so cases can't share a world. The
        // lambdas capture this, not the pointers, and so reach the new objects.
        TearDown();
        SetUp();
        ASSERT_EQ(hitName({50, 50}), "Front");
        ASSERT_EQ(drawOrder(), (Names{"Back", "Front"}));
        c.apply();
        step();
        EXPECT_EQ(hitName({50, 50}), c.hit);
        EXPECT_EQ(drawOrder(), c.order);
    }
}

TEST_F(ElementLists, HidingADialogLetsTapsThroughAgain) {
    dialog->setActive(true);
    // This frame puts the dialog into the list, so the later one has to take it out.
    step();
    ASSERT_EQ(hitName({50, 50}), "Dialog");
    dialog->setActive(false);
    step();
    EXPECT_EQ(hitName({50, 50}), "Front");
    EXPECT_EQ(drawOrder(), (Names{"Back", "Front"}));
}

TEST_F(ElementLists, AnUnchangedFrameRebuildsNothing) {
    const int before = uiSystem()->rebuildCount();
    step(5);
    EXPECT_EQ(uiSystem()->rebuildCount(), before);
    EXPECT_EQ(hitName({50, 50}), "Front");

    dialog->setActive(true);
    step();
    const int afterChange = uiSystem()->rebuildCount();
    // How many rebuilds the change costs is left open; the count just has to settle afterwards.
    EXPECT_GT(afterChange, before);
    step(5);
    EXPECT_EQ(uiSystem()->rebuildCount(), afterChange);
}

TEST_F(ElementLists, AChangeElsewhereLeavesOtherCanvasesAlone) {
    GameObject* other = canvas("Other", 1);
    imageBox("Corner", other, {1000, 600, 100, 100});
    // The new canvas's own first build must be over before the count, or the debris would be
    // blamed for it.
    step();
    const int before = uiSystem()->rebuildCount();
    GameObject::create("Debris"); // the 3D world changing, far from any canvas
    step();
    EXPECT_EQ(uiSystem()->rebuildCount(), before);
    imageBox("Badge", other, {1000, 0, 50, 50});
    step();
    EXPECT_EQ(uiSystem()->rebuildCount(), before + 1) << "only the canvas that changed is walked again";
    EXPECT_EQ(hitName({1020, 20}), "Badge");
}

TEST_F(ElementLists, WhatMovesWithoutATreeChangeShowsAtOnce) {
    step();
    const int before = uiSystem()->rebuildCount();
    auto* rt = front->getComponent<RectTransform>();
    // Offsets count y upwards, so -300 moves the image down the screen, off (50, 50).
    rt->anchoredPosition = {600, -300};
    root->addComponent<CanvasGroup>();
    step();
    // Adding the group may itself cost a rebuild, so the count is taken again. The alpha and
    // sorting order below get no step before the checks, so their present values must come through
    // the kept lists.
    const int afterGroup = uiSystem()->rebuildCount();
    root->getComponent<CanvasGroup>()->alpha = 0.25f;
    root->getComponent<Canvas>()->sortingOrder = 3;
    EXPECT_EQ(hitName({650, 350}), "Front");
    EXPECT_EQ(hitName({50, 50}), "Back");
    for (const UiElement& e : uiSystem()->elements()) EXPECT_FLOAT_EQ(e.alpha, 0.25f);
    EXPECT_EQ(uiSystem()->rebuildCount(), afterGroup);
    EXPECT_GE(afterGroup, before);
}

TEST_F(ElementLists, ACanvasMovedIntoAnotherDrawsAsPartOfItAndBackOnItsOwn) {
    GameObject* under = canvas("Under", -1);
    auto* full = under->getComponent<RectTransform>(); // nested, it covers its parent
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    full->sizeDelta = {0, 0};
    imageBox("Sheet", under, {0, 0, 100, 100});
    step();
    ASSERT_EQ(hitName({50, 50}), "Front") << "a lower sorting order draws below";
    // Once nested, its sorting order of -1 no longer sinks it: the sheet draws where Under stands
    // in the tree. Anchors 0 to 1 with no size delta make Under fill the root.
    under->transform().setParent(&root->transform(), false);
    step();
    EXPECT_EQ(hitName({50, 50}), "Sheet") << "nested, it is the root's last child";
    EXPECT_EQ(drawOrder(), (Names{"Back", "Front", "Sheet"}));
    // On its own again, the -1 counts and puts Sheet first, behind the rest.
    under->transform().setParent(nullptr, false);
    step();
    EXPECT_EQ(hitName({50, 50}), "Front");
    EXPECT_EQ(drawOrder(), (Names{"Sheet", "Back", "Front"}));
}

TEST_F(ElementLists, CanvasesKeepTheirSortingOrderWhenItChangesLive) {
    GameObject* top = canvas("Top", 1);
    imageBox("Cover", top, {0, 0, 100, 100});
    step();
    ASSERT_EQ(hitName({50, 50}), "Cover");
    // No step follows, so the hit test has to use the order as it is now.
    top->getComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(hitName({50, 50}), "Front");
}

} // namespace
} // namespace sh::testing
