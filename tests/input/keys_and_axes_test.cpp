// Keys and buttons change for exactly one frame's Down/Up; virtual axes glide on keys and follow
// sticks past the dead zone; an axis and a button may share a name; unknown names speak once.
#include "tests/input/input_world.h"

namespace sh::testing {
namespace {

// Reads the same calls in fixedUpdate and update: the state is fixed for the whole frame.
class KeyProbe : public Behaviour {
public:
    std::vector<std::string> seen;
    // The test expects the fixed note before the update note of the same frame, so this probe also
    // pins the order of the two hooks.
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    static void reflect(Reflection<KeyProbe>&) {}

private:
    // Adds nothing on a frame without a change of Space, so the length of the list counts the
    // edges seen by both hooks.
    void note(const char* hook) {
        if (Input::getKeyDown(KeyCode::Space)) seen.push_back(std::string(hook) + " down");
        if (Input::getKeyUp(KeyCode::Space)) seen.push_back(std::string(hook) + " up");
    }
};
SH_REFLECT(KeyProbe);

using KeysAndAxes = InputWorld;

TEST_F(KeysAndAxes, DownAndUpOnlyOnTheFrameOfTheChange) {
    auto* probe = GameObject::create("Probe")->addComponent<KeyProbe>();
    struct Frame {
        // The key state scripted before the step; the three flags below are what the step must
        // then report.
        bool press;
        bool held, down, up;
    };
    // Press, hold, release, rest and press again. The last row shows that a release makes the next
    // press count as a new Down.
    const std::vector<Frame> frames = {
        {true, true, true, false},    {true, true, false, false}, {false, false, false, true},
        {false, false, false, false}, {true, true, true, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // Set ahead of the step, because the frame run by the step is the one that must see the
        // change.
        scripted->setKey(KeyCode::Space, frames[i].press);
        step();
        EXPECT_EQ(Input::getKey(KeyCode::Space), frames[i].held);
        EXPECT_EQ(Input::getKeyDown(KeyCode::Space), frames[i].down);
        EXPECT_EQ(Input::getKeyUp(KeyCode::Space), frames[i].up);
        EXPECT_EQ(Input::getButtonDown("Jump"), frames[i].down);
        EXPECT_EQ(Input::getButtonUp("Jump"), frames[i].up);
    }
    // Frames 0, 2 and 4 have an edge and two hooks note each, which makes six entries; frames 1
    // and 3 add none. This needs one fixedUpdate per frame: a second one would repeat the "fixed"
    // notes.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"fixed down", "update down", "fixed up", "update up", "fixed down",
                                                     "update down"}));
}

TEST_F(KeysAndAxes, KeysGlideRawSnaps) {
    // sensitivity 5 and 0.02 s frames: 0.1 a frame toward the key; gravity 2: 0.04 back.
    scripted->setKey(KeyCode::D, true);
    step();
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.1f, 1e-5);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
    // Twelve more frames of 0.1 would reach 1.3, so the exact 1.0 below shows the clamp at work.
    step(12);
    EXPECT_EQ(Input::getAxis("Horizontal"), 1.0f) << "never past the target";
    scripted->setKey(KeyCode::D, false);
    step();
    // One frame of gravity takes 2 * 0.02 = 0.04 off the full 1.0. The raw value has no glide and
    // drops to 0 at once.
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.96f, 1e-5);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
    // Snap: reversing starts from 0, not from 0.96.
    scripted->setKey(KeyCode::A, true);
    step();
    // From 0 the first frame toward A gives -0.1; without snap it would be 0.96 - 0.1 = 0.86.
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.1f, 1e-5);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), -1.0f);
}

TEST_F(KeysAndAxes, SticksPastTheDeadZoneAndTheLargerSourceWins) {
    struct Case {
        float stick;
        bool keyA;
        float axis, raw;
    };
    // The rows share one world, so their order matters. A stays up until the last row, which keeps
    // the smoothed key value at 0 and makes its first step there exactly -0.1.
    const std::vector<Case> cases = {
        {0.15f, false, 0, 0},      // resting noise inside the dead zone
        {0.6f, false, 0.6f, 0.6f}, // a stick is not smoothed
        {-1.0f, false, -1.0f, -1.0f},
        {0.6f, true, 0.6f, -1.0f}, // key just pressed: smoothed -0.1 loses to the stick, raw -1 wins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stick " + std::to_string(c.stick));
        // Both inputs are set in every row, since a scripted value would otherwise carry over from
        // the row before.
        scripted->setPadAxis(PadAxis::LeftStickX, c.stick);
        scripted->setKey(KeyCode::A, c.keyA);
        step();
        EXPECT_NEAR(Input::getAxis("Horizontal"), c.axis, 1e-5);
        EXPECT_NEAR(Input::getAxisRaw("Horizontal"), c.raw, 1e-5);
    }
}

TEST_F(KeysAndAxes, MouseMotionIsScaledAndNeverDeadZoned) {
    // Scaled by 0.5 this gives 0.15, which is below the axis's dead zone of 0.2 and must still
    // come through.
    scripted->moveMouse({0.3f, 0});
    step();
    EXPECT_NEAR(Input::getAxis("Look"), 0.15f, 1e-6);
    step();
    EXPECT_EQ(Input::getAxis("Look"), 0.0f) << "motion lasts one frame";
    // The same axis does apply its dead zone to a stick: 0.1 is under 0.2 and reads as 0.
    scripted->setPadAxis(PadAxis::RightStickX, 0.1f);
    step();
    EXPECT_EQ(Input::getAxis("Look"), 0.0f);
}

TEST_F(KeysAndAxes, AxisAndButtonShareAName) {
    scripted->setKey(KeyCode::Space, true);
    step();
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    EXPECT_NEAR(Input::getAxis("Jump"), 0.2f, 1e-5);
    // The key goes up and the pad button goes down before the same step, so no frame has both
    // released. A step between the two would end the hold and make the pad press a new Down.
    scripted->setKey(KeyCode::Space, false);
    scripted->setPadButton(PadButton::A, true); // bound to the button only
    step();
    EXPECT_TRUE(Input::getButton("Jump"));
    EXPECT_FALSE(Input::getButtonDown("Jump")) << "still held, through another control";
    EXPECT_EQ(Input::getAxisRaw("Jump"), 0.0f);
}

TEST_F(KeysAndAxes, TriggerIsAButtonPastHalfWay) {
    scripted->setPadAxis(PadAxis::RightTrigger, 0.4f);
    // This step leaves the button up at 0.4, so the move to 0.7 below crosses the threshold and
    // counts as a press.
    step();
    EXPECT_FALSE(Input::getButton("Fire1"));
    scripted->setPadAxis(PadAxis::RightTrigger, 0.7f);
    step();
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
}

TEST_F(KeysAndAxes, UnknownNamesAreReportedOncePerName) {
    LogCapture log;
    // Nine lookups over three frames must leave three messages. An unknown name reads as 0 or
    // false and does not stop the caller.
    for (int i = 0; i < 3; ++i) {
        step();
        EXPECT_EQ(Input::getAxis("Horizonal"), 0.0f);
        EXPECT_FALSE(Input::getButton("Horizonal"));
        EXPECT_FALSE(Input::getButtonDown("Fire9"));
    }
    // "Horizonal" appears twice because axes and buttons are remembered separately. The lines
    // follow the order of the first lookups.
    EXPECT_EQ(log.texts(LogLevel::Error), (std::vector<std::string>{
                                              "input: no axis named \"Horizonal\" in the bindings",
                                              "input: no button named \"Horizonal\" in the bindings",
                                              "input: no button named \"Fire9\" in the bindings",
                                          }));
}

TEST_F(KeysAndAxes, SoftwareValuesJoinTheDevicesFromTheNextFrame) {
    Input::setVirtualAxis("Horizontal", -0.5f);
    Input::setVirtualButton("Jump", true);
    // No step has run since the value was set, so the current frame still reads as before.
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
    step();
    // The full -0.5 arrives in one frame, so a software value skips the glide that would move a
    // key by 0.1.
    EXPECT_EQ(Input::getAxis("Horizontal"), -0.5f);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), -0.5f);
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    // A stick pushed further wins; the button stays held until released in software.
    scripted->setPadAxis(PadAxis::LeftStickX, 0.9f);
    step();
    // The sources are compared by size and not added: 0.9 beats -0.5, where a sum would give 0.4.
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.9f);
    EXPECT_TRUE(Input::getButton("Jump"));
    EXPECT_FALSE(Input::getButtonDown("Jump"));
    Input::setVirtualButton("Jump", false);
    step();
    EXPECT_TRUE(Input::getButtonUp("Jump"));

    // Capturing starts here and no step follows, so the error must come from the setter itself and
    // not from a later read.
    LogCapture log;
    Input::setVirtualAxis("Horizonal", 1);
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"input: no axis named \"Horizonal\" in the bindings"}));
}

} // namespace
} // namespace sh::testing
