#pragma once

#include <string_view>

namespace tirnel::server {

// The word tables a Rom 2.4 server looks names up in while it loads an area, and its lookups:
// case-insensitive, the written word a prefix of the table's name, the first match wins.

// Whether `word` is a prefix of `name`, without regard to case; an empty word is a prefix of all.
bool IsPrefix(std::string_view word, std::string_view name);

// The table index of the first entry that the word names (its first letter must match as well),
// or -1.
int AttackLookup(std::string_view word);    // -1 when unknown (the server reads 0)
int PositionLookup(std::string_view word);  // -1 when unknown
int SexLookup(std::string_view word);       // -1 when unknown
int SizeLookup(std::string_view word);      // -1 when unknown
int LiquidLookup(std::string_view word);    // -1 when unknown
int ClanLookup(std::string_view word);      // 0 when unknown
bool SpecKnown(std::string_view word, std::string_view& matched);

// The item type number of a type word, -1 when unknown.
int ItemLookup(std::string_view word);
// Whether a number is that of an item type.
bool IsItemType(int type);
// The weapon class of a word, -1 when the word names none (the server reads 0, exotic).
int WeaponLookup(std::string_view word);

bool RaceKnown(std::string_view word);

enum ItemType {
    ItemLight = 1,
    ItemScroll = 2,
    ItemWand = 3,
    ItemStaff = 4,
    ItemWeapon = 5,
    ItemPotion = 10,
    ItemContainer = 15,
    ItemDrink = 17,
    ItemFountain = 25,
    ItemPill = 26,
    ItemProtect = 27,
};

// The wear flag an equipment slot needs (0 for slots that need none); slots are 0..18.
long WearFlagOfSlot(int slot);
std::string_view SlotName(int slot);
constexpr int SlotCount = 19;

}  // namespace tirnel::server
