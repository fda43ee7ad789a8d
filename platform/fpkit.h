#pragma once
// The first-person player as the level and the HUD see it: the weapon holder and the player
// they read, and the level-side listener deaths and head hits are reported to. The game's
// weapon family implements the holder and the player; the level implements the listener.
#include "platform/fpkit/level_reports.h"
#include "platform/fpkit/player.h"
#include "platform/fpkit/weapon_holder.h"
