// The shipped main menu with the keyboard alone and with a controller alone: the focus starts
// on the play button, the arrows and the D-pad walk the menu's column, confirm opens what a tap
// opens, and the back key (Escape, or the pad's B) closes the dialog or panel on top.
#include "platform/application.h"
#include "platform/ui.h"
#include "runtime/input/input_system.h"
#include "runtime/input/scripted_input.h"
#include "tests/menus/main_menu_world.h"

#include <functional>

namespace sh::testing {
namespace {

class MenuNavigation : public MainMenuWorld {
protected:
    void SetUp() override {
        MainMenuWorld::SetUp();
        openMain();
        keys = world->module<InputSystem>().scripted();
        ASSERT_NE(keys, nullptr);
    }
    void key(KeyCode k) {
        keys->setKey(k, true);
        step();
        keys->setKey(k, false);
        step();
    }
    void pad(PadButton b) {
        keys->setPadButton(b, true);
        step();
        keys->setPadButton(b, false);
        step();
    }
    static std::string focus() {
        GameObject* f = EventSystem::focused();
        return f ? objectPath(*f) : "";
    }
    // Waits out a panel's fade so its controls can be reached.
    void settle() { stepSeconds(0.5); }
    ScriptedInput* keys = nullptr;
};

constexpr const char* buttons = "Canvas/MainMenu/Buttons/";

TEST_F(MenuNavigation, TheArrowsWalkTheMenuFromThePlayButton) {
    key(KeyCode::DownArrow);
    EXPECT_EQ(focus(), std::string(buttons) + "PlayButton") << "the first key shows the focus on the main button";
    struct Case {
        KeyCode key;
        const char* to;
    };
    const Case walk[] = {
        {KeyCode::DownArrow, "StoreButton"},    {KeyCode::DownArrow, "FreeCashButton"},
        {KeyCode::DownArrow, "MoreGamesButton"}, {KeyCode::UpArrow, "FreeCashButton"},
        {KeyCode::UpArrow, "StoreButton"},      {KeyCode::UpArrow, "PlayButton"},
    };
    for (const Case& c : walk) {
        key(c.key);
        EXPECT_EQ(focus(), std::string(buttons) + c.to);
    }
}

TEST_F(MenuNavigation, TheKeyboardAloneOpensTheStoreAndEscapeClosesIt) {
    key(KeyCode::DownArrow); // the focus shows on play
    key(KeyCode::DownArrow);
    ASSERT_EQ(focus(), std::string(buttons) + "StoreButton");
    key(KeyCode::Return);
    EXPECT_TRUE(shown("DialogCanvas/Store"));
    settle();
    EXPECT_TRUE(focus().starts_with("DialogCanvas/Store/")) << "the dialog on top has the focus, not " << focus();
    key(KeyCode::Escape);
    settle();
    EXPECT_FALSE(shown("DialogCanvas/Store"));
    EXPECT_TRUE(canvasInteractable());
    EXPECT_EQ(focus(), std::string(buttons) + "StoreButton") << "back where the player left the menu";
}

TEST_F(MenuNavigation, AControllerAloneGoesToTheShopAndBackAndAsksToQuit) {
    pad(PadButton::A); // shows the focus
    pad(PadButton::A);
    EXPECT_TRUE(shown(shop)) << "A on play opens the gun selection";
    settle();
    pad(PadButton::B);
    settle();
    EXPECT_TRUE(shown("Canvas/MainMenu")) << "B is the way back";
    EXPECT_FALSE(shown(shop));

    // Down the column to the exit button, then no in the quit dialog with B.
    pad(PadButton::DpadDown); // shows the focus again after the panel change
    for (int i = 0; i < 8 && focus() != std::string(buttons) + "ExitButton"; ++i) pad(PadButton::DpadDown);
    ASSERT_EQ(focus(), std::string(buttons) + "ExitButton");
    pad(PadButton::A);
    settle();
    EXPECT_TRUE(shown("DialogCanvas/QuitDialog"));
    EXPECT_TRUE(focus().starts_with("DialogCanvas/QuitDialog/")) << "the dialog on top has the focus, not " << focus();
    pad(PadButton::B);
    settle();
    EXPECT_FALSE(shown("DialogCanvas/QuitDialog"));
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(MenuNavigation, TheMouseHidesTheFocusAndAKeyBringsItBack) {
    key(KeyCode::DownArrow);
    ASSERT_TRUE(EventSystem::focusVisible());
    keys->setMousePosition({900, 400});
    step();
    EXPECT_FALSE(EventSystem::focusVisible());
    key(KeyCode::DownArrow);
    EXPECT_TRUE(EventSystem::focusVisible());
    EXPECT_EQ(focus(), std::string(buttons) + "PlayButton");
}

} // namespace
} // namespace sh::testing
