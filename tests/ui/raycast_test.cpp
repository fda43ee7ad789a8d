// What a pointer hits: front to back by canvas order, then hierarchy (later siblings and
// children on top), passing through what does not take raycasts.
#include "tests/ui/ui_world.h"

namespace sh::testing {
namespace {

class Raycast : public UiWorld {};

TEST_F(Raycast, FrontToBackAcrossSiblingsChildrenAndCanvases) {
    GameObject* back = canvas("Back", 0);
    GameObject* panel = imageBox("Panel", back, {0, 0, 400, 400});
    imageBox("Icon", panel, {50, 50, 100, 100});   // a child over its parent
    imageBox("Later", back, {300, 300, 200, 200}); // a later sibling over the panel
    GameObject* front = canvas("Front", 5);        // a higher sorting order over everything
    imageBox("Popup", front, {350, 350, 50, 50});
    GameObject* hidden = imageBox("Hidden", front, {0, 0, 50, 50});
    hidden->setActive(false);
    GameObject* label = box("Label", panel, {200, 50, 100, 100});
    label->addComponent<Text>()->raycastTarget = false;
    step();

    struct Case {
        Vector2 at;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{10, 200}, "Panel"}, {{60, 60}, "Icon"},    {{320, 320}, "Later"}, {{360, 360}, "Popup"},
        {{20, 20}, "Panel"},  {{250, 100}, "Panel"}, {{900, 600}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hitName(c.at), c.expected) << c.at.x << ", " << c.at.y;

    // Sorting order, not creation order, decides between canvases.
    back->getComponent<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(hitName({360, 360}), "Later");
}

TEST_F(Raycast, GroupsThatDoNotBlockLetPointersThrough) {
    GameObject* root = canvas();
    imageBox("Floor", root, {0, 0, 600, 600});
    GameObject* overlay = imageBox("Overlay", root, {0, 0, 300, 300});
    imageBox("Inside", overlay, {10, 10, 50, 50});
    step();
    EXPECT_EQ(hitName({20, 20}), "Inside");
    auto* group = overlay->addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(hitName({20, 20}), "Floor");
    group->blocksRaycasts = true;
    group->alpha = 0; // invisible still blocks, as faded panels do
    EXPECT_EQ(hitName({20, 20}), "Inside");
}

TEST_F(Raycast, PointerOverUiPerPointer) {
    GameObject* root = canvas();
    imageBox("Joystick", root, {0, 400, 300, 320});
    scripted->setMousePosition({100, 500});
    scripted->touch(0, TouchPhase::Began, {900, 300}); // on the 3D view
    scripted->touch(1, TouchPhase::Began, {100, 500}); // on the joystick
    step();
    EXPECT_TRUE(EventSystem::isPointerOverGameObject());
    EXPECT_FALSE(EventSystem::isPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::isPointerOverGameObject(1));
    EXPECT_FALSE(EventSystem::isPointerOverGameObject(7));
    scripted->touch(1, TouchPhase::Ended, {100, 500});
    step();
    step();
    EXPECT_FALSE(EventSystem::isPointerOverGameObject(1));
}

} // namespace
} // namespace sh::testing
