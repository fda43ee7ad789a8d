#pragma once
// The clipboard text and sleep timeout of a run without a window, one set per World so one
// test's values never leak into the next.
#include "platform/device.h"
#include "runtime/scene/world_module.h"

#include <string>

namespace sh {

struct DeviceState final : WorldModule {
    explicit DeviceState(World&) {}
    std::string clipboard;
    int sleepTimeout = Screen::systemSetting;
};

} // namespace sh
