#pragma once
// The furnished house a level is played in: its holder component carries the sounds loose
// objects make when they land and the record of every door with its lock and key.
#include "game/interior/door_state_checker.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/media/audio.h"

#include <vector>

namespace sh {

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
