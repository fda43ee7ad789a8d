#pragma once
// The first-person kit as the level, the HUD and the touch controls see it: the input block
// they write, the weapon holder and player they read, and the level-side listener the kit
// reports deaths and head hits to. The kit itself lives in kit/.
#include "platform/fpkit/aim.h"
#include "platform/fpkit/input_block.h"
#include "platform/fpkit/level_reports.h"
#include "platform/fpkit/look.h"
#include "platform/fpkit/player.h"
#include "platform/fpkit/weapon_holder.h"
