/*
 * Registers a behaviour that reflects no fields and overrides no callbacks.
 */
#include "game/effects/npc_move.h"

namespace sh {

void NpcMove::reflect(Reflection<NpcMove>&) {}
SH_REFLECT(NpcMove);

} // namespace sh
