/*
 * Registers the probe's Damage method under its name for reflected calls.
 */
#include "tests/weaponkit/guns/gun_world.h"

namespace sh::testing {

void GunHitProbe::reflect(Reflection<GunHitProbe>& r) { r.method("Damage", &GunHitProbe::Damage); }
SH_REFLECT(GunHitProbe);

} // namespace sh::testing
