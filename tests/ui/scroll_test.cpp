// Scroll views: dragging moves the content, kept covering the viewport; a drag that starts on
// a button in the list scrolls instead of clicking; the viewport clips what is hit.
#include "tests/ui/ui_world.h"

namespace sh::testing {
namespace {

class Scrolling : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        GameObject* root = canvas();
        GameObject* view = imageBox("LevelList", root, {100, 100, 300, 400});
        scroll = view->addComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* content = box("Content", view, {0, 0, 300, 1000});
        scroll->content = content->getComponent<RectTransform>();
        level1 = button("Level1", content, {0, 0, 300, 100});
        level1->addListener([this] { ++clicks; });
        button("Level5", content, {0, 450, 300, 100});
        button("Level9", content, {0, 800, 300, 100});
        step();
    }
    void drag(Vector2 from, std::vector<Vector2> through) {
        scripted->touch(0, TouchPhase::Began, from);
        step();
        for (Vector2 p : through) {
            scripted->touch(0, TouchPhase::Moved, p);
            step();
        }
        scripted->touch(0, TouchPhase::Ended, through.back());
        step();
    }
    float contentTop() { return scroll->content->rect().y; }

    ScrollRect* scroll = nullptr;
    Button* level1 = nullptr;
    int clicks = 0;
};

TEST_F(Scrolling, DragScrollsAndClamps) {
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-5); // at the top
    drag({200, 150}, {{200, 100}, {205, 0}});             // up 150, sideways ignored
    EXPECT_FLOAT_EQ(contentTop(), -50);
    EXPECT_FLOAT_EQ(scroll->content->rect().x, 100);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 150.0f / 600.0f, 1e-5);
    EXPECT_EQ(clicks, 0); // it began on Level1 but became a scroll

    drag({200, 450}, {{200, 100}, {200, -400}}); // far past the end
    EXPECT_FLOAT_EQ(contentTop(), 100 - 600);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-5);
    drag({200, 200}, {{200, 900}, {200, 1200}});
    EXPECT_FLOAT_EQ(contentTop(), 100);

    scroll->setNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(contentTop(), 100 - 300);
}

TEST_F(Scrolling, ViewportClipsHits) {
    // Level5 lies below the viewport: the point shows what is behind the list, not the button.
    EXPECT_EQ(hitName({200, 600}), "");
    scroll->setNormalizedPosition({0, 0});
    EXPECT_EQ(hitName({200, 350}), "Level9");
    EXPECT_EQ(hitName({200, 20}), ""); // Level5 now lies above it
}

} // namespace
} // namespace sh::testing
