/*
 * Registers DamageProbe's reflection, which lists its Damage method by name.
 */
#include "tests/kit/characters/characters_world.h"

namespace sh::testing {

SH_REFLECT(DamageProbe);

} // namespace sh::testing
