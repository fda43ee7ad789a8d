// Sliders: the value's range and rounding, dragging along the track, and who hears changes.
#include "tests/ui/ui_world.h"

namespace sh::testing {
namespace {

// The builder gives each test an image with a Slider on it, leaving the range at its defaults for
// the test to change before the first step.
class Sliders : public UiWorld {
protected:
    Slider* slider(GameObject* parent, Rect r) {
        GameObject* o = imageBox("Volume", parent, r);
        return o->addComponent<Slider>();
    }
};

TEST_F(Sliders, ValueIsClampedAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Between 0.5 and 2.5 the whole numbers in range are 1 and 2, so setting 2.5 must give 2,
    // since 3 would pass the maximum.
    const std::vector<Case> cases = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},        {0, 1, false, 7, 1},
        {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4},      {0, 10, true, 11, 10},
        {0.5f, 2.5f, true, 0.6f, 1}, {0.5f, 2.5f, true, 2.5f, 2}, // rounding stays inside fractional bounds
        {5, 1, false, 9, 5},                                      // a reversed range still bounds
    };
    GameObject* root = canvas();
    Slider* s = slider(root, {0, 0, 100, 20});
    for (const Case& c : cases) {
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        // One slider serves all the cases, so each starts from its own minimum and cannot pass on
        // a value left by the case before.
        s->setValueWithoutNotify(c.min);
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(Sliders, DragSetsTheValueAndNotifiesOnChange) {
    GameObject* root = canvas();
    Slider* s = slider(root, {100, 100, 400, 40});
    s->maxValue = 100;
    s->wholeNumbers = true;
    GameObject* fill = box("Fill", &s->gameObject(), {0, 0, 0, 40});
    s->fillRect = fill->getComponent<RectTransform>();
    std::vector<float> heard;
    s->addListener([&](float v) { heard.push_back(v); });
    step();

    scripted->touch(0, TouchPhase::Began, {200, 120}); // a quarter along
    step();
    EXPECT_FLOAT_EQ(s->value(), 25);
    // The touch is 401 - 100 = 301 pixels along a 400 pixel track, which is 75.25 of 100 and
    // rounds to 75.
    scripted->touch(0, TouchPhase::Moved, {401, 120});
    step();
    EXPECT_FLOAT_EQ(s->value(), 75);
    scripted->touch(0, TouchPhase::Moved, {900, 300}); // past the end, off the slider
    step();
    EXPECT_FLOAT_EQ(s->value(), 100);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 1);
    // Holding still and letting go at the same point leave the value at 100, so the listener must
    // not hear a fourth change.
    scripted->touch(0, TouchPhase::Stationary, {900, 300});
    step();
    scripted->touch(0, TouchPhase::Ended, {900, 300});
    step();
    EXPECT_EQ(heard, (std::vector<float>{25, 75, 100}));
}

} // namespace
} // namespace sh::testing
