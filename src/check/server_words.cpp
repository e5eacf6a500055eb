/*
 * Turns words of an area file into numbers by walking constant tables from the front until a name
 * begins with the word. Lookup gives the index of the hit, so in its tables the order of entries
 * sets both the value and which name wins. ItemLookup and WeaponLookup use tables that carry the
 * number beside the name, where order settles only ties. Equipment slots go the other way, from a
 * number to a wear flag or a name.
 */
#include "check/server_words.h"

#include <algorithm>
#include <array>

namespace tirnel::server {

namespace {

// Folds only A to Z, whatever the locale; other bytes come back as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <std::size_t N>
int Lookup(std::string_view word, const std::array<std::string_view, N>& names)
{
    // IsPrefix takes an empty word as a prefix of every name, and word[0] below needs a character.
    if (word.empty())
        return -1;
    // In Attacks "sla" gives 3 (slash), and only the whole "slap" reaches 16. Blank names are
    // passed over before their first character is read.
    for (std::size_t i = 0; i < N; ++i)
        if (!names[i].empty() && Lower(word[0]) == Lower(names[i][0]) && IsPrefix(word, names[i]))
            return static_cast<int>(i);
    return -1;
}

constexpr std::array<std::string_view, 30> Races = {
    "unique", "human",  "elf",    "dwarf",     "giant",  "bat",    "bear",    "cat",
    "centipede", "dog", "doll",   "dragon",    "fido",   "fox",    "goblin",  "hobgoblin",
    "kobold", "lizard", "modron", "orc",       "pig",    "rabbit", "school monster",
    "snake",  "song bird", "troll", "water fowl", "wolf", "wyvern", "unique"};

constexpr std::array<std::string_view, 40> Attacks = {
    "none",   "slice",  "stab",   "slash",  "whip",   "claw",   "blast",  "pound",  "crush",  "grep",
    "bite",   "pierce", "suction", "beating", "digestion", "charge", "slap", "punch", "wrath", "magic",
    "divine", "cleave", "scratch", "peck",  "peckb",  "chop",   "sting",  "smash",  "shbite", "flbite",
    "frbite", "acbite", "chomp",  "drain",  "thrust", "slime",  "shock",  "thwack", "flame",  "chill"};

// The long names: the lookup takes a prefix of these, so the short words of the files match.
constexpr std::array<std::string_view, 9> Positions = {
    "dead", "mortally wounded", "incapacitated", "stunned", "sleeping", "resting", "sitting", "fighting", "standing"};

constexpr std::array<std::string_view, 4> Sexes = {"none", "male", "female", "either"};
constexpr std::array<std::string_view, 6> Sizes = {"tiny", "small", "medium", "large", "huge", "giant"};

constexpr std::array<std::string_view, 36> Liquids = {
    "water",      "beer",        "red wine",   "ale",         "dark ale",   "whisky",
    "lemonade",   "firebreather", "local specialty", "slime mold juice", "milk", "tea",
    "coffee",     "blood",       "salt water", "coke",        "root beer",  "elvish wine",
    "white wine", "champagne",   "mead",       "rose wine",   "benedictine wine", "vodka",
    "cranberry juice", "orange juice", "absinthe", "brandy",  "aquavit",    "schnapps",
    "icewine",    "amontillado", "sherry",     "framboise",   "rum",        "cordial"};

// The blank entry takes index 0, so that loner is 1 and rom is 2; Lookup never matches it.
constexpr std::array<std::string_view, 3> Clans = {"", "loner", "rom"};

constexpr std::array<std::string_view, 22> Specs = {
    "spec_breath_any",   "spec_breath_acid",  "spec_breath_fire",  "spec_breath_frost", "spec_breath_gas",
    "spec_breath_lightning", "spec_cast_adept", "spec_cast_cleric", "spec_cast_judge", "spec_cast_mage",
    "spec_cast_undead",  "spec_executioner",  "spec_fido",         "spec_guard",        "spec_janitor",
    "spec_mayor",        "spec_poison",       "spec_thief",        "spec_nasty",        "spec_troll_member",
    "spec_ogre_member",  "spec_patrolman"};

struct Item {
    std::string_view name;
    int type;
};
// The numbers have gaps (no 6, 7, 14, 16 or 21), so the type is stored, not taken from the index.
// Names must be lower case and not empty: ItemLookup folds only the word's first letter and reads
// name[0] unchecked.
constexpr std::array<Item, 29> Items = {{
    {"light", 1},     {"scroll", 2},     {"wand", 3},        {"staff", 4},      {"weapon", 5},
    {"treasure", 8},  {"armor", 9},      {"potion", 10},     {"clothing", 11},  {"furniture", 12},
    {"trash", 13},    {"container", 15}, {"drink", 17},      {"key", 18},       {"food", 19},
    {"money", 20},    {"boat", 22},      {"npc_corpse", 23}, {"pc_corpse", 24}, {"fountain", 25},
    {"pill", 26},     {"protect", 27},   {"map", 28},        {"portal", 29},    {"warp_stone", 30},
    {"room_key", 31}, {"gem", 32},       {"jewelry", 33},    {"jukebox", 34},
}};

struct Weapon {
    std::string_view name;
    int type;
};
// The lookup's own order; "staff" gives the spear class.
constexpr std::array<Weapon, 8> Weapons = {{
    {"sword", 1}, {"mace", 4}, {"dagger", 2}, {"axe", 5}, {"staff", 3}, {"flail", 6}, {"whip", 7}, {"polearm", 8},
}};

// Indexed by slot, in step with SlotNames. Paired places share a bit: slots 14 and 15, the wrists,
// both need 1 << 12. Bit 15 is passed over, so slot 18 (float) needs bit 16.
constexpr std::array<long, SlotCount> SlotFlags = {
    0,        1L << 1,  1L << 1,  1L << 2,  1L << 2,  1L << 3,  1L << 4,  1L << 5,  1L << 6, 1L << 7,
    1L << 8,  1L << 9,  1L << 10, 1L << 11, 1L << 12, 1L << 12, 1L << 13, 1L << 14, 1L << 16};

constexpr std::array<std::string_view, SlotCount> SlotNames = {
    "light", "left finger", "right finger", "neck", "neck", "body",  "head",  "legs",  "feet", "hands",
    "arms",  "shield",      "about the body", "waist", "left wrist", "right wrist", "wield", "hold", "float"};

}  // namespace

bool IsPrefix(std::string_view word, std::string_view name)
{
    // Keeps name[i] in range below; "swords" is too long to match "sword".
    if (word.size() > name.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(word[i]) != Lower(name[i]))
            return false;
    return true;
}

bool RaceKnown(std::string_view word) { return Lookup(word, Races) >= 0; }
int AttackLookup(std::string_view word) { return Lookup(word, Attacks); }
int PositionLookup(std::string_view word) { return Lookup(word, Positions); }
int SexLookup(std::string_view word) { return Lookup(word, Sexes); }
int SizeLookup(std::string_view word) { return Lookup(word, Sizes); }
int LiquidLookup(std::string_view word) { return Lookup(word, Liquids); }
// A miss (-1) becomes 0, so a caller cannot tell an unknown clan from none.
int ClanLookup(std::string_view word) { return std::max(Lookup(word, Clans), 0); }

bool SpecKnown(std::string_view word, std::string_view& matched)
{
    const int i = Lookup(word, Specs);
    if (i < 0)
        return false;
    // The full name, so "spec_cast_m" gives "spec_cast_mage"; the view points at a literal and
    // stays valid. On a miss `matched` is left untouched.
    matched = Specs[static_cast<std::size_t>(i)];
    return true;
}

int ItemLookup(std::string_view word)
{
    if (word.empty())
        return -1;
    for (const Item& item : Items)
        if (Lower(word[0]) == item.name[0] && IsPrefix(word, item.name))
            return item.type;
    return -1;
}

bool IsItemType(int type)
{
    return std::any_of(Items.begin(), Items.end(), [type](const Item& item) { return item.type == type; });
}

int WeaponLookup(std::string_view word)
{
    if (word.empty())
        return -1;
    // "s" stops at sword and gives 1, while "st" passes it and gives staff's 3.
    for (const Weapon& w : Weapons)
        if (Lower(word[0]) == w.name[0] && IsPrefix(word, w.name))
            return w.type;
    return -1;
}

// The light slot and a slot out of range both give 0; a caller that must tell them apart checks
// the range first.
long WearFlagOfSlot(int slot) { return slot >= 0 && slot < SlotCount ? SlotFlags[static_cast<std::size_t>(slot)] : 0; }
std::string_view SlotName(int slot)
{
    return slot >= 0 && slot < SlotCount ? SlotNames[static_cast<std::size_t>(slot)] : std::string_view();
}

}  // namespace tirnel::server
