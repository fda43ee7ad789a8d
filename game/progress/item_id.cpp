/*
 * Gives each item number its display name from one constant table, which also serves as the entry
 * list for ItemId.
 */
#include "game/progress/item_id.h"

#include <array>
#include <string>

namespace sh {

namespace {
// Row n must carry number n, because itemIdName picks a row by position and ignores the stored
// number.
constexpr std::array<EnumEntry, itemIdCount> itemIdEntries{{
    {"bottle", 0}, {"ceilingBulb", 1}, {"cup", 2},        {"Desk", 3},         {"Laptop", 4},
    {"Melon", 5},  {"Watermelon", 6},  {"Pallet", 7},     {"MetalBarrell", 8}, {"woodenBarrel", 9},
    {"plate", 10}, {"Plant", 11},      {"Rabbit", 12},    {"girl", 13},        {"TV", 14},
    {"LCD", 15},   {"Vase", 16},       {"WoodenBox", 17}, {"smallVase", 18},
}};
} // namespace

std::span<const EnumEntry> enumEntries(ItemId*) { return itemIdEntries; }

std::string itemIdName(int itemId) {
    if (itemId >= 0 && itemId < itemIdCount) return std::string(itemIdEntries[itemId].name);
    return std::to_string(itemId);
}

} // namespace sh
