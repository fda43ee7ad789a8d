#pragma once
// The interior kit: the furnished house a level is played in. Its holder component carries
// the sounds loose objects make when they land and the record of every door with its lock
// and key. Game code reads both; the kit fills them.
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/media/audio.h"

#include <span>
#include <vector>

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

// One door of the interior: which it is, whether it is locked, and the key that opens it.
struct DoorStateChecker {
    DoorType doorType = DoorType::MainDoor;
    bool doorState = false; // locked
    Ref<GameObject> doorKey;

    DoorStateChecker() = default;
    DoorStateChecker(DoorType newDoor, bool newState, Ref<GameObject> newKey)
        : doorType(newDoor), doorState(newState), doorKey(std::move(newKey)) {}

    static void reflect(Reflection<DoorStateChecker>& r);
};

// One per interior scene. Drop sounds: a landing object picks among all but the last two.
// Doors: the scene authors the ones that matter; on waking
// the house adds an unlocked, keyless record for every other kind, so `doors` then holds one
// record per door kind, in kind order.
class QuennelsHouse final : public Behaviour {
public:
    std::vector<Asset<AudioClip>> dropSounds;
    std::vector<DoorStateChecker> doors;

    void awake() override;
    // The record of `type`; null before the house has woken.
    const DoorStateChecker* door(DoorType type) const;

    static void reflect(Reflection<QuennelsHouse>& r);
};

} // namespace sh
