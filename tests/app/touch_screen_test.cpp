// The on-screen touch layout covers a good part of the view, so it shows by default only on a
// device with a touch screen; the saved setting "TouchControls" overrides that either way.
// Headless runs have no touch screen unless they declare one.
#include "platform/device.h"
#include "platform/settings.h"
#include "runtime/device/device_state.h"
#include "tests/support/progress_world.h"

namespace sh::testing {
namespace {

class TouchScreenLayout : public ProgressWorld {};

TEST_F(TouchScreenLayout, ShowsOnATouchScreenUnlessTheSettingSaysOtherwise) {
    EXPECT_FALSE(TouchScreen::present()) << "a headless run has none of its own";
    const struct {
        bool touchScreen;
        int setting; // -1: not stored
        bool shown;
    } table[] = {
        {false, -1, false}, {true, -1, true}, {false, 1, true}, {true, 0, false}, {true, 1, true}, {false, 0, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(::testing::Message() << "touch screen " << row.touchScreen << ", setting " << row.setting);
        declareTouchScreen(row.touchScreen);
        EXPECT_EQ(TouchScreen::present(), row.touchScreen);
        Settings::deleteAll();
        if (row.setting >= 0) Settings::setInt("TouchControls", row.setting);
        ASSERT_TRUE(SceneManager::loadScene("Gameplay"));
        GameObject* layout = GameObject::findWithTag("TouchControls");
        const bool shown = layout && layout->activeSelf();
        EXPECT_EQ(shown, row.shown);
    }
}

} // namespace
} // namespace sh::testing
