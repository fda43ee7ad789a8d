#pragma once
// The household item kinds a breakable prop belongs to. The value indexes the display names.
#include "platform/engine.h"

#include <span>

namespace sh {

enum class ItemId : int {
    bottle = 0,
    ceilingBulb = 1,
    cup = 2,
    Desk = 3,
    Laptop = 4,
    Melon = 5,
    Watermelon = 6,
    Pallet = 7,
    MetalBarrell = 8,
    woodenBarrel = 9,
    plate = 10,
    Plant = 11,
    Rabbit = 12,
    girl = 13,
    TV = 14,
    LCD = 15,
    Vase = 16,
    WoodenBox = 17,
    smallVase = 18,
};
inline constexpr int itemIdCount = 19;

std::span<const EnumEntry> enumEntries(ItemId*);
// The enumeration name ("bottle", "Desk"), or the number for a value outside the list.
std::string itemIdName(int itemId);

// One row of the in-level item tally.
struct itemInfo {
    std::string itemName;
    ItemId itemId = ItemId::bottle;
    Ref<GameObject> item;
    int itemCount = 0;
};

} // namespace sh
