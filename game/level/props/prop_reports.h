#pragma once
// What every counted prop tells the level: it stands (the tally gains a row or a count) and
// it broke (the tally loses one; the wave has one target fewer and the controller checks it).
// A scene without a HUD or a level controller, such as the showroom, simply hears nothing.
#include "game/progress/item_id.h"

namespace sh {

void registerProp(ItemId kind);
void tallyPropBroken(ItemId kind);
void wavePropBroken();

} // namespace sh
