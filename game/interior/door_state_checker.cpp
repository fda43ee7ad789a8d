/*
 * Supplies the name table for DoorType and reflects a door record's kind, lock state and key.
 */
#include "game/interior/door_state_checker.h"

#include <array>

namespace sh {

// The pointer only selects the overload by type and is not read.
std::span<const EnumEntry> enumEntries(DoorType*) {
    // Static storage keeps the returned span valid after the call. A new door kind needs a row
    // here and a higher doorTypeCount.
    static constexpr std::array<EnumEntry, doorTypeCount> names{{
        {"MainDoor", int(DoorType::MainDoor)},
        {"BackDoor", int(DoorType::BackDoor)},
        {"Room1Door", int(DoorType::Room1Door)},
        {"Room2Door", int(DoorType::Room2Door)},
        {"Room3Door", int(DoorType::Room3Door)},
        {"BathroomDoor", int(DoorType::BathroomDoor)},
        {"GlassDoor1", int(DoorType::GlassDoor1)},
        {"GlassDoor2", int(DoorType::GlassDoor2)},
        {"GarageDoor", int(DoorType::GarageDoor)},
    }};
    return names;
}

void DoorStateChecker::reflect(Reflection<DoorStateChecker>& r) {
    r.field("doorType", &DoorStateChecker::doorType)
        .field("doorState", &DoorStateChecker::doorState)
        .field("doorKey", &DoorStateChecker::doorKey);
}
SH_REFLECT(DoorStateChecker);

} // namespace sh
