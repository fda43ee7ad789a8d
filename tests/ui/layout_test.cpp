// RectTransform placement and canvas scaling: anchors, pivots and offsets against hand-worked
// rectangles, nesting, and the reference-resolution blend.
#include "tests/ui/ui_world.h"

namespace sh::testing {
namespace {

TEST(RectPlacement, AnchorsPivotAndOffsets) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        float scale;
        Rect expected;
    };
    const Rect parent{100, 50, 400, 200}; // screen, y down
    // With y down, the parent's centre is (300, 150) and its bottom is 250. An offset of (10, 20)
    // moves the pivot to (310, 130), and half of 100 x 40 back from there gives (260, 110). On a
    // stretched axis the size is added to the anchor span: 400 - 20 = 380, or 400 - 40 = 360 at
    // scale 2.
    const std::vector<Case> cases = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, 1, {250, 130, 100, 40}},
        {"offset is y up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 40}, 1, {260, 110, 100, 40}},
        {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 20}, 1, {105, 225, 50, 20}},
        {"top-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 20}, 1, {445, 55, 50, 20}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, 1, {110, 55, 380, 190}},
        {"stretch across, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, 1, {100, 50, 400, 30}},
        {"scale applies to offsets and sizes", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 20}, 2, {120, 190, 100, 40}},
        {"stretch margins scale too", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, 2, {120, 60, 360, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect r = RectTransform::place(parent, c.scale, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

TEST(CanvasScaling, ReferenceResolutionBlend) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    };
    Canvas c;
    // Match 0 takes the width ratio to 1280, 1 the height ratio to 720, and values between blend
    // them as powers: at 2560 x 720 and 0.5 that is the square root of 2 * 1, not the average 1.5.
    // Where both ratios are equal, as at 640 x 360, match changes nothing.
    const std::vector<Case> cases = {
        {{1280, 720}, 0, 1},      {{2560, 1440}, 0, 2}, {{2560, 1440}, 1, 2},
        {{2560, 720}, 0, 2},      {{2560, 720}, 1, 1},  {{2560, 720}, 0.5f, 1.41421356f},
        {{640, 360}, 0.3f, 0.5f},
    };
    for (const Case& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.scaleFor(k.screen), k.expected, 1e-5) << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
    // With scaling off the screen size is ignored; the same screen gives 2 above.
    c.scaleWithScreenSize = false;
    c.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(c.scaleFor({2560, 1440}), 1.5f);
}

class RectTree : public UiWorld {};

TEST_F(RectTree, ChildRectFollowsParentAndScreen) {
    GameObject* root = canvas();
    GameObject* panel = box("Panel", root, {100, 100, 400, 300});
    GameObject* child = GameObject::create("Child", panel);
    auto* rt = child->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {-20, 50};
    rt->anchoredPosition = {0, 10};
    // The panel's bottom is at 400 and the child's bottom sits 10 above it, at 390, so its top is
    // 340. Its width is 400 - 20, centred, which leaves 10 on each side.
    EXPECT_EQ(rt->rect(), (Rect{110, 340, 380, 50}));

    scripted->setScreenSize({2560, 1440}); // canvas scale 2
    step();
    EXPECT_EQ(root->getComponent<RectTransform>()->rect(), (Rect{0, 0, 2560, 1440}));
    EXPECT_EQ(rt->rect(), (Rect{220, 680, 760, 100}));
}

class VerticalLayoutTest : public UiWorld {};

TEST_F(VerticalLayoutTest, StacksActiveRowsFromTheTopAndFitsTheirHeight) {
    GameObject* root = canvas();
    GameObject* list = box("List", root, {100, 100, 300, 10});
    auto* layout = list->addComponent<VerticalLayout>();
    layout->spacing = 4;
    layout->paddingTop = 10;
    layout->paddingLeft = layout->paddingRight = 5;
    layout->fitHeight = true;
    std::vector<GameObject*> rows;
    // The layout overrules both the width of 50 and the shared position: a row gets 300 - 5 - 5 =
    // 290 and its own place in the stack.
    for (float h : {20.0f, 30.0f, 40.0f}) rows.push_back(box("Row", list, {0, 0, 50, h}));
    rows[1]->setActive(false);
    step();
    const Rect first = rows[0]->getComponent<RectTransform>()->rect();
    const Rect third = rows[2]->getComponent<RectTransform>()->rect();
    const Rect own = list->getComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(first.y, own.y + 10);
    EXPECT_FLOAT_EQ(first.x, 105);
    EXPECT_FLOAT_EQ(first.width, 290);
    EXPECT_FLOAT_EQ(third.y, first.y + 20 + 4); // the hidden row takes no room
    // The sum is 74 and replaces the height of 10 the list was made with; counting the hidden row
    // and its gap would give 108.
    EXPECT_FLOAT_EQ(own.height, 10 + 20 + 4 + 40);
}

} // namespace
} // namespace sh::testing
