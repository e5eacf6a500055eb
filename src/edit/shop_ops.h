#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/area_model.h"

namespace tirnel {

// The item types a shop can trade, as the shop editor lists them: 26 named positions and
// "unknown" last. Position 0 ("none") stands for an empty slot.
struct ShopItemType {
    std::string_view Name;
    int Type;  // -1 for "unknown"
};

constexpr int ShopItemTypeCount = 27;
constexpr int ShopUnknownPosition = 26;
constexpr int ShopTradedSlots = 5;

const std::array<ShopItemType, ShopItemTypeCount>& ShopItemTypes();

// The position whose name shows the type number. Every number that no position has, the ones
// outside 0 to 35 included, shows "unknown".
int ShopTypePosition(std::int32_t type);
std::string_view ShopTypeName(std::int32_t type);

using TradedTypes = std::array<std::int32_t, ShopTradedSlots>;

// The traded type numbers of a shop; a text that is not a whole number reads as 0.
TradedTypes TradedOf(const TShopRec& shop);

// Writes the numbers back as decimal texts. A slot whose number is what its text already reads
// as keeps its text, so a shop shown and committed without a change stays as it was read.
void StoreTraded(TShopRec& shop, const TradedTypes& traded);

// Puts the type number of a listed position (1 to 25) into the first empty slot. False when all five
// slots are in use (nothing changes then). The area is marked modified either way.
bool AddTradedType(AreaModel& area, TradedTypes& traded, int position);

// Empties slot 1..5 and marks the area modified.
void RemoveTradedType(AreaModel& area, TradedTypes& traded, int slot);

// Appends a shop with the defaults, its keeper the vnum after the previous last keeper's ("0" in
// an empty table). The new shop's number, or 0 when the table is full (nothing is marked then).
int NewShop(AreaModel& area);

// Deletes shop n (1..count) and says which shop to show next: the one that now has number n, or
// the new last one, 0 when none is left. Out of range: nothing happens and the answer is 0.
int DeleteShop(AreaModel& area, int n);

}  // namespace tirnel
