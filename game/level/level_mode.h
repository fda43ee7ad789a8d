#pragma once
#include "platform/engine.h"

#include <span>

namespace sh {

// TimeTrial counts down from the level's limit and fails at 0; FreeTime counts up, never fails.
enum class LevelMode : int { TimeTrial = 0, FreeTime = 1 };
std::span<const EnumEntry> enumEntries(LevelMode*);

} // namespace sh
