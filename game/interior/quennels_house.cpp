#include "game/interior/quennels_house.h"

#include "platform/engine/log.h"

#include <algorithm>
#include <string>

namespace sh {

void QuennelsHouse::awake() {
    // A scene names only the doors it locks or keys; the rest are open doors without a key.
    // A kind authored twice keeps its first record, so a lookup never depends on list order.
    std::vector<DoorStateChecker> built;
    built.reserve(doorTypeCount);
    for (int kind = 0; kind < doorTypeCount; ++kind) {
        const auto type = static_cast<DoorType>(kind);
        auto authored =
            std::find_if(doors.begin(), doors.end(), [type](const DoorStateChecker& d) { return d.doorType == type; });
        built.push_back(authored != doors.end() ? *authored : DoorStateChecker(type, false, nullptr));
    }
    doors = std::move(built);

    // Landing objects choose among all but the last two clips: with fewer than three the
    // house is silent, which is worth a line to whoever authored it.
    if (dropSounds.size() < 3)
        Log::error(gameObject().name() + ": QuennelsHouse has " + std::to_string(dropSounds.size()) +
                   " drop sounds; landing objects need at least 3 and stay silent");
}

const DoorStateChecker* QuennelsHouse::door(DoorType type) const {
    auto it =
        std::find_if(doors.begin(), doors.end(), [type](const DoorStateChecker& d) { return d.doorType == type; });
    return it == doors.end() ? nullptr : &*it;
}

void QuennelsHouse::reflect(Reflection<QuennelsHouse>& r) {
    r.field("dropSounds", &QuennelsHouse::dropSounds).field("doors", &QuennelsHouse::doors);
}
SH_REFLECT(QuennelsHouse);

} // namespace sh
