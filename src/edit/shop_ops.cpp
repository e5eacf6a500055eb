/*
 * Translates item type numbers to positions in a fixed list and back, edits a shop's traded slots,
 * and adds or deletes shops. The slots are edited on a copy: TradedOf reads them into an array,
 * AddTradedType and RemoveTradedType work on that array alone, and the shop gets the result only
 * when StoreTraded writes it back. NewShop and DeleteShop change the table itself, through a
 * Change.
 */
#include "edit/shop_ops.h"

#include <string>

#include "document/document.h"
#include "model/text_ops.h"

namespace tirnel {

const std::array<ShopItemType, ShopItemTypeCount>& ShopItemTypes()
{
    // Types before "unknown" must lie in 0 to 35, because ShopTypePosition uses them as indexes,
    // and "unknown" must stay last, at ShopUnknownPosition.
    static const std::array<ShopItemType, ShopItemTypeCount> types{{
        {"none", 0},       {"Light", 1},      {"Scroll", 2},     {"Wand", 3},
        {"Staff", 4},      {"Weapon", 5},     {"Treasure", 8},   {"Armor", 9},
        {"Potion", 10},    {"Clothing", 11},  {"Furniture", 12}, {"Trash", 13},
        {"Container", 15}, {"Drink container", 17}, {"Key", 18}, {"Food", 19},
        {"Money", 20},     {"Boat", 22},      {"Fountain", 25},  {"Pill", 26},
        {"Map", 28},       {"Portal", 29},    {"Warpstone", 30}, {"Gem", 32},
        {"Jewelry", 33},   {"Sledge", 35},    {"unknown", -1},
    }};
    return types;
}

int ShopTypePosition(std::int32_t type)
{
    // The reverse table over 0..35, built once from the forward one.
    static const std::array<int, 36> reverse = [] {
        std::array<int, 36> r{};
        // Numbers without a position keep this value: type 9 gives position 7 (Armor), type 6
        // gives 26. The loop stops short of "unknown", whose -1 is no valid index.
        r.fill(ShopUnknownPosition);
        for (int p = 0; p < ShopUnknownPosition; ++p)
            r[static_cast<std::size_t>(ShopItemTypes()[static_cast<std::size_t>(p)].Type)] = p;
        return r;
    }();
    if (type < 0 || type > 35)
        return ShopUnknownPosition;
    return reverse[static_cast<std::size_t>(type)];
}

std::string_view ShopTypeName(std::int32_t type)
{
    return ShopItemTypes()[static_cast<std::size_t>(ShopTypePosition(type))].Name;
}

TradedTypes TradedOf(const TShopRec& shop)
{
    TradedTypes traded{};
    for (int i = 0; i < ShopTradedSlots; ++i)
        traded[static_cast<std::size_t>(i)] = ParseNumber(shop.BuyTypes[static_cast<std::size_t>(i)]);
    return traded;
}

void StoreTraded(TShopRec& shop, const TradedTypes& traded)
{
    for (int i = 0; i < ShopTradedSlots; ++i) {
        auto& text = shop.BuyTypes[static_cast<std::size_t>(i)];
        const std::int32_t number = traded[static_cast<std::size_t>(i)];
        // A text that is no number reads as 0, so it survives as long as its slot stays empty.
        if (ParseNumber(text) != number)
            text = std::to_string(number);
    }
}

bool AddTradedType(AreaModel&, TradedTypes& traded, int position)
{
    // Zero marks a free slot. Types already present are not looked for, so the same one can fill
    // two slots.
    for (auto& slot : traded) {
        if (slot == 0) {
            slot = ShopItemTypes()[static_cast<std::size_t>(position)].Type;
            return true;
        }
    }
    return false;
}

void RemoveTradedType(AreaModel&, TradedTypes& traded, int slot)
{
    // Slots count from 1, the array from 0. Later slots do not move up, so AddTradedType fills the
    // gap first.
    traded[static_cast<std::size_t>(slot - 1)] = 0;
}

int NewShop(AreaModel& area)
{
    auto& shops = area.Shops;
    if (shops.Full())
        return 0;
    // The last keeper is at index Count(), as shops count from 1. NextVnum steps the copy in
    // place; the "0" of an empty table is not stepped.
    std::string keeper = shops.Empty() ? std::string("0") : shops[shops.Count()].Keeper.str();
    if (!shops.Empty())
        NextVnum(keeper);
    Change edit(area, "new shop " + keeper);
    edit.TouchTable(shops);
    shops.AppendNew()->Keeper = keeper;
    return shops.Count();
}

int DeleteShop(AreaModel& area, int n)
{
    auto& shops = area.Shops;
    if (n < 1 || n > shops.Count())
        return 0;
    {
        Change edit(area, "delete shop " + shops[n].Keeper.str());
        edit.Remove(shops, n);
    }
    // Count() is already the new one: deleting 2 of 3 gives 2, deleting 3 of 3 gives 2, and
    // deleting the only shop gives 0.
    return n <= shops.Count() ? n : shops.Count();
}

}  // namespace tirnel
