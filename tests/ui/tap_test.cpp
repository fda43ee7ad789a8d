// A script's tap reaches a control by its object path through the event system.
#include "tests/ui/ui_world.h"

namespace sh::testing {
namespace {

class Taps : public UiWorld {};

TEST_F(Taps, TapClicksTheButtonAtAPath) {
    GameObject* root = canvas();
    GameObject* menu = GameObject::create("Menu", root);
    Button* play = button("PlayButton", menu, {100, 100, 200, 80});
    int clicks = 0;
    play->addListener([&] { ++clicks; });
    // Cover is a later sibling of Menu, so it lies in front. Hidden spans x 700 to 800 and y 100
    // to 200, wholly inside Cover, so no point of it can be hit.
    GameObject* cover = imageBox("Cover", root, {600, 0, 400, 400});
    button("Hidden", menu, {700, 100, 100, 100}); // under Cover
    imageBox("Decor", menu, {0, 600, 10, 10})->getComponent<Image>()->raycastTarget = false;
    step();

    InputScript script;
    std::string why;
    ASSERT_TRUE(InputScript::parse(R"({"frame": 1, "tap": "Canvas/Menu/PlayButton"}
{"frame": 2, "tap": "Canvas/Menu/Missing"}
{"frame": 3, "tap": "Canvas/Menu/Hidden"}
{"frame": 4, "tap": "Canvas/Menu/Decor"})",
                                   "taps.jsonl", script, why))
        << why;
    LogCapture log;
    scripted->play(script);
    // The script uses frames 1 to 4, one tap each, and the fifth step leaves one to spare.
    step(5);
    EXPECT_EQ(clicks, 1);
    // A missing object, a covered button and an image that is no raycast target all give the same
    // message, in script order.
    EXPECT_EQ(log.texts(LogLevel::Error),
              (std::vector<std::string>{"nothing to tap at Canvas/Menu/Missing", "nothing to tap at Canvas/Menu/Hidden",
                                        "nothing to tap at Canvas/Menu/Decor"}));
    (void)cover;
}

} // namespace
} // namespace sh::testing
