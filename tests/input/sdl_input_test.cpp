// SDL events, pushed into SDL's own queue without a window, arrive as input state; a virtual
// controller plugged in and out goes through the same hot-plug path a real one does.
#include "runtime/input/sdl_input.h"
#include "tests/input/input_world.h"

#include <SDL2/SDL.h> // the tests see no SDL include path of their own

#include <cstdlib>
#include <optional>
#include <string>

namespace sh::testing {
namespace {

// Pushes hand-built SDL events into the queue, lets step() run a frame in which the SdlInput
// backend turns them into state, and checks that state through Input. SetUp gives the backend to
// `input` and runs one frame to drain the queue, so each test starts from its own events.
// Controllers skip the hand-built events: they are attached to SDL as virtual devices, and need a
// step() after attaching before they can be driven, and another after each change before it can be
// read.
class SdlEvents : public InputWorld {
protected:
    void SetUp() override {
        InputWorld::SetUp();
        auto backend = std::make_unique<SdlInput>();
        sdl = backend.get();
        ASSERT_TRUE(sdl->ready()) << SDL_GetError();
        input->useBackend(std::move(backend));
        step(); // whatever SDL had queued at start-up
    }
    // SDL_PushEvent copies the event into the queue and returns 1 when it was added, 0 when a
    // filter dropped it and a negative value on error, so anything but 1 fails here.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Only the scancode is filled in, the physical key position, so these tests hold the backend
    // to reading that and not the layout-dependent key symbol.
    static void key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        push(e);
    }
    // Coordinates are fractions of the window from 0 to 1, as SDL reports touches. The touch
    // device id is the same in every event, so a finger's down, motion and up belong together.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // Not owned: the backend belongs to `input` once useBackend has taken it. The pointer is kept
    // for controllerCount(), which Input does not offer here.
    SdlInput* sdl = nullptr;
};

TEST_F(SdlEvents, KeyboardMouseAndFingers) {
    key(SDL_KEYDOWN, SDL_SCANCODE_W);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 300, e.motion.y = 400, e.motion.xrel = 5, e.motion.yrel = -3;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT, e.button.x = 300, e.button.y = 400;
    push(e);
    e = {};
    e.type = SDL_MOUSEWHEEL;
    // SDL carries the wheel as a whole number and as a float; both are set alike, so the result is
    // one notch whichever is read.
    e.wheel.y = 1, e.wheel.preciseY = 1;
    push(e);
    finger(SDL_FINGERDOWN, 123456789, 0.5f, 0.25f);
    step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::W));
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 400));
    // SDL numbers the right button 3, while Input counts left as 0 and right as 1.
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0) << "SDL's finger ids become small ones";
    // The default size is 1280 by 720: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    EXPECT_EQ(Input::getTouch(0).position, Vector2(640, 180)) << "normalised to pixels";

    finger(SDL_FINGERMOTION, 123456789, 0.5f, 0.5f);
    key(SDL_KEYUP, SDL_SCANCODE_W);
    step();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::W));
    // Scroll is an amount per frame: with no new wheel event it falls back to zero, unlike the
    // mouse position, which stays.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    // The finger went from 0.25 to 0.5 of the height, 180 to 360 pixels, so the delta is 180.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, Vector2(0, 180));
    finger(SDL_FINGERUP, 123456789, 0.5f, 0.5f);
    step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
}

// Both events are queued before one frame. If they were applied together the key would end up
// released and the press would be lost, so the release has to wait for the following frame.
TEST_F(SdlEvents, APressAndReleaseBetweenFramesStillCounts) {
    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    step();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Space));
}

TEST_F(SdlEvents, FastClicksInsideOneFrameEachCount) {
    const auto button = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT, e.button.x = 640, e.button.y = 360;
        push(e);
    };
    // Three clicks, then a fourth press still held, all before one frame: a tap-to-fill bar
    // at a low frame rate must get every one.
    for (int i = 0; i < 3; ++i) {
        button(SDL_MOUSEBUTTONDOWN);
        button(SDL_MOUSEBUTTONUP);
    }
    button(SDL_MOUSEBUTTONDOWN);
    int presses = 0, releases = 0;
    // Seven changes are queued: three press and release pairs and a last press. At one change a
    // frame they need seven frames, so twelve leave room to show that no extra click appears.
    for (int frame = 0; frame < 12; ++frame) {
        step();
        presses += Input::getMouseButtonDown(0);
        releases += Input::getMouseButtonUp(0);
    }
    EXPECT_EQ(presses, 4);
    EXPECT_EQ(releases, 3);
    EXPECT_TRUE(Input::getMouseButton(0)) << "the last press is still held";
    button(SDL_MOUSEBUTTONUP);
    step();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    // Further frames with an empty queue show that no held-back press comes round again after the
    // final release.
    step(3);
    EXPECT_FALSE(Input::getMouseButton(0));
}

// SDL reports the Android back button as AC_BACK. The quit flag is read before the close event as
// well, so that Escape alone cannot be what raised it.
TEST_F(SdlEvents, BackKeyIsEscapeAndClosingTheWindowAsksToQuit) {
    key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::quitRequested());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    push(e);
    step();
    EXPECT_TRUE(Input::quitRequested());
}

// Switching to another window is reported in the frame it happens, once; coming back and
// leaving again reports it again.
TEST_F(SdlEvents, LosingTheWindowsFocusIsSaidInItsFrame) {
    auto window = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        push(e);
    };
    // A frame without focus events sets the baseline: the flag must not be up merely because the
    // world has started.
    step();
    EXPECT_FALSE(Input::focusLost());
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    step();
    EXPECT_TRUE(Input::focusLost());
    step();
    EXPECT_FALSE(Input::focusLost()) << "only the frame it went";
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    step();
    EXPECT_FALSE(Input::focusLost());
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    step();
    EXPECT_TRUE(Input::focusLost());
}

// A window opened at a size other than the default, which SDL never reports as a change, still
// has its touches and clicks placed in its own size from the first frame it is there.
TEST_F(SdlEvents, AWindowsOpeningSizeIsTakenWithoutWaitingForAChange) {
    const char* was = SDL_getenv("SDL_VIDEODRIVER");
    // Copied into a string because the pointer from SDL_getenv may not survive the SDL_setenv
    // below. An empty optional marks a variable that was not set at all, which is put back by
    // unsetting it.
    const std::optional<std::string> driver = was ? std::optional<std::string>(was) : std::nullopt;
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The driver name matters only while the video subsystem starts, so the environment is put
    // back at once, ahead of the skips below, and later tests see it unchanged.
    if (driver)
        SDL_setenv("SDL_VIDEODRIVER", driver->c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    if (!video) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    // No GL context: the driver it would load keeps allocations past its unloading, which the
    // leak checker cannot tell from ours.
    SDL_Window* window = SDL_CreateWindow("size", 0, 0, 1000, 600, SDL_WINDOW_HIDDEN);
    // Video did start on this path, so it has to be shut down before skipping; the skip above
    // comes before there is anything to undo.
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // no size-change event to lean on
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    // Half of 1000 and a quarter of 600. With the default size still in use this would read 640,
    // 180.
    EXPECT_EQ(Input::getTouch(0).position, Vector2(500, 150));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlEvents, ControllerHotPlug) {
    LogCapture log;
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // SDL announces the new device through its event queue; this frame lets the backend open it.
    step();
    ASSERT_EQ(sdl->controllerCount(), 1);
    // SDL_JoystickFromInstanceID finds only joysticks that are already open, so this lookup has to
    // follow the step() above. The attach call returned a device index, which is first turned into
    // an instance id.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    step();
    EXPECT_NEAR(Input::getAxisRaw("Horizontal"), 1.0f, 1e-4);
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    EXPECT_TRUE(Input::getButton("Fire1"));

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    step();
    EXPECT_EQ(sdl->controllerCount(), 0);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f) << "an unplugged controller lets go";
    EXPECT_FALSE(Input::getButton("Jump"));
    // The capture began before the device was attached, so exactly two lines prove one connect and
    // one disconnect message. Only the start is compared, since the device's name follows.
    auto lines = log.texts(LogLevel::Info);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("input: controller connected: "));
    EXPECT_TRUE(lines[1].starts_with("input: controller disconnected: "));
}

TEST_F(SdlEvents, TwoControllersActAsOneAndUnpluggingOneLeavesTheOther) {
    auto attach = [] {
        return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
    };
    // Looks the joystick up afresh from its current device index on each call; the result is null
    // until the backend has opened the device.
    auto stickOf = [](int device) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device)); };
    const int first = attach();
    ASSERT_GE(first, 0) << SDL_GetError();
    step();
    SDL_JoystickSetVirtualButton(stickOf(first), SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    step();
    const int second = attach();
    ASSERT_GE(second, 0) << SDL_GetError();
    step();
    ASSERT_EQ(sdl->controllerCount(), 2) << "plugged in while the game runs, it is opened";
    // An instance id stays with a device while it is attached, unlike its index, so it is taken
    // now to find this controller after the first one is gone.
    const SDL_JoystickID secondId = SDL_JoystickGetDeviceInstanceID(second);
    SDL_JoystickSetVirtualAxis(stickOf(second), SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    step();
    EXPECT_TRUE(Input::getButton("Jump")) << "the first one's A";
    EXPECT_NEAR(Input::getAxisRaw("Look"), 1.0f, 1e-4) << "the second one's stick";

    ASSERT_EQ(SDL_JoystickDetachVirtual(first), 0) << SDL_GetError();
    step();
    EXPECT_EQ(sdl->controllerCount(), 1);
    EXPECT_FALSE(Input::getButton("Jump")) << "the unplugged one lets go";
    EXPECT_NEAR(Input::getAxisRaw("Look"), 1.0f, 1e-4) << "the other plays on";
    // Device numbers move down as devices go: find the second one's again.
    int index = -1;
    // If the id is not found, index stays -1 and the detach below fails the test instead of
    // removing some other device.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == secondId) index = i;
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    step();
    EXPECT_EQ(sdl->controllerCount(), 0);
}

} // namespace
} // namespace sh::testing
