#pragma once
// One door of the interior as the house records it: which door it is, whether it is locked,
// and the key that opens it.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"

#include <span>

namespace sh {

// The doors an interior may have.
enum class DoorType {
    MainDoor,
    BackDoor,
    Room1Door,
    Room2Door,
    Room3Door,
    BathroomDoor,
    GlassDoor1,
    GlassDoor2,
    GarageDoor,
};
inline constexpr int doorTypeCount = 9;
std::span<const EnumEntry> enumEntries(DoorType*);

struct DoorStateChecker {
    DoorType doorType = DoorType::MainDoor;
    bool doorState = false; // locked
    Ref<GameObject> doorKey;

    DoorStateChecker() = default;
    DoorStateChecker(DoorType newDoor, bool newState, Ref<GameObject> newKey)
        : doorType(newDoor), doorState(newState), doorKey(std::move(newKey)) {}

    static void reflect(Reflection<DoorStateChecker>& r);
};

} // namespace sh
