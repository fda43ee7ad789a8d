#pragma once
// The device around the game: the system clipboard, the screen's sleep timer and whether it
// has a touch screen. With a window they are the desktop's own; without one (tests, headless
// runs) the values are kept in memory, so what was set can be read back.
#include <string>

namespace sh {

struct Clipboard {
    static void setText(const std::string& text);
    // The clipboard's text; empty when it holds none or cannot be read.
    static std::string getText();
};

struct TouchScreen {
    // Whether the player has a touch screen to play on: what the system reports with a window
    // open; none without one, unless the run says it has one (tests, finger scripts).
    static bool present();
};

struct Screen {
    static constexpr int neverSleep = -1;    // the screen stays on while the game runs
    static constexpr int systemSetting = -2; // the device's own timeout (the default)

    // Seconds of no input before the screen dims, or one of the two values above. A desktop
    // cannot take a number of seconds from a program: anything but neverSleep leaves the
    // timeout to the system there.
    static void setSleepTimeout(int seconds);
    static int sleepTimeout();
};

} // namespace sh
