#pragma once
// The device around the game: the system clipboard, the screen's sleep timer, whether it has a
// touch screen and the apps installed beside the game. With a window they are the desktop's
// own; without one (tests, headless runs) the values are kept in memory, so what was set can be
// read back.
#include <string>
#include <vector>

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

// The phone's package manager, as far as the game asks it: the package names of the apps
// installed on the device, in the manager's order. A desktop has no such apps; it answers
// with the list in its settings (device.installedPackages, comma-separated, empty by default).
struct InstalledPackages {
    static std::vector<std::string> packageNames();
};

} // namespace sh
