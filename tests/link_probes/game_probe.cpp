// The game's rules over the runtime alone: no game file may need the kit's code, the
// generated content's or the app's.
#include "game/weaponkit/weapon_selector.h"
#include "platform/engine/reflection.h"

int main() {
    std::string (sh::WeaponSelector::*readout)() const = &sh::WeaponSelector::readout;
    return readout && sh::TypeRegistry::find("WeaponSelector") ? 0 : 1;
}
