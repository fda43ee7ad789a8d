// Two fingers on two controls at once: a held slider drag and a button tap never cross.
#include "tests/ui/ui_world.h"

namespace sh::testing {
namespace {

class TwoFingers : public UiWorld {};

// Counts drags it gets, per finger.
class DragPad : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<int> begins, ends;
    Vector2 moved{0, 0};
    void onBeginDrag(PointerEventData& e) override { begins.push_back(e.pointerId); }
    void onDrag(PointerEventData& e) override { moved += e.delta; }
    void onEndDrag(PointerEventData& e) override { ends.push_back(e.pointerId); }
};

TEST_F(TwoFingers, TwoControlsAtOnce) {
    GameObject* root = canvas();
    GameObject* stick = imageBox("Stick", root, {0, 400, 300, 300});
    auto* pad = stick->addComponent<DragPad>();
    Button* fire = button("Fire", root, {1000, 500, 200, 200});
    int shots = 0;
    fire->addListener([&] { ++shots; });
    step();

    scripted->touch(0, TouchPhase::Began, {150, 550});
    step();
    scripted->touch(0, TouchPhase::Moved, {180, 550});
    scripted->touch(1, TouchPhase::Began, {1100, 600});
    step();
    EXPECT_EQ(fire->state(), SelectionState::Pressed);
    scripted->touch(0, TouchPhase::Moved, {200, 540});
    scripted->touch(1, TouchPhase::Ended, {1100, 600});
    step();
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(pad->begins, (std::vector<int>{0}));
    EXPECT_TRUE(pad->ends.empty()); // the stick is still held

    // The second finger tapping again, then lifting the first.
    fingerTap(1, {1050, 650});
    EXPECT_EQ(shots, 2);
    scripted->touch(0, TouchPhase::Ended, {200, 540});
    step();
    EXPECT_EQ(pad->ends, (std::vector<int>{0}));
    EXPECT_EQ(pad->moved, (Vector2{50, -10}));
}

} // namespace
} // namespace sh::testing
