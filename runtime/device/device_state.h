#pragma once
// The clipboard text and sleep timeout of a run without a window, one set per World so one
// test's values never leak into the next.
#include "platform/device.h"
#include "runtime/scene/world_module.h"

#include <optional>
#include <string>

namespace sh {

struct DeviceState final : WorldModule {
    explicit DeviceState(World&) {}
    std::string clipboard;
    int sleepTimeout = Screen::systemSetting;
    std::optional<bool> touchScreen; // declared by the run; unset: ask the system
};

// Makes TouchScreen::present() answer `present` for the current world, whatever the system
// reports (tests, and runs whose script plays with fingers).
void declareTouchScreen(bool present);

} // namespace sh
