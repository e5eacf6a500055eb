/*
 * Supplies the mobile editor with its choice lists, makes and deletes mobiles, and converts
 * between home town letters and list entries. A new mobile gets its vnum from NewVnum first, then
 * a record with SetNewMobileDefaults applied, then that vnum in place of the placeholder. Table
 * edits run under a Change, opened once the guards have passed. FitToLevel stands apart: it looks
 * up texts in a constant table and changes no area.
 */
#include "edit/mob_ops.h"

#include "document/document.h"
#include "edit/new_vnum.h"
#include "model/area_model.h"
#include "model/text_ops.h"

namespace tirnel {

// The size is written here and in the header's declaration, and both must agree with the list:
// with too few names the last entries would be empty texts.
const std::array<std::string_view, 38> MobDamageTypes = {
    "bite",   "pierce", "sting", "chomp",  "scratch", "thrust", "peck",   "stab",      "beating", "crush",
    "smash",  "blast",  "peckb", "suction", "pound",  "punch",  "thwack", "charge",    "slap",    "claw",
    "grep",   "slice",  "cleave", "slash", "whip",    "acbite", "digestion", "slime",  "chill",   "frbite",
    "magic",  "wrath",  "flame", "flbite", "divine",  "shock",  "shbite", "drain",
};

const std::array<std::string_view, 37> MobRaces = {
    "ariel",  "bat",    "bear",      "buffalo", "cat",   "centipede", "d-elf",          "dog",   "doll",
    "dragon", "dwarf",  "elf",       "fido",    "fox",   "giant",     "gnome",          "goblin", "h-elf",
    "hobgoblin", "horse", "human",   "kobold",  "lizard", "modron",   "orc",            "phagor", "pig",
    "rabbit", "school monster", "snake", "song bird", "troll", "water fowl", "wolf",    "wyvern", "skaven",
    "unique",
};

const std::array<std::string_view, 6> MobSizes = {"tiny", "small", "medium", "large", "huge", "giant"};

// The position is the code: entry k is stored as the letter with code 64 + k. A name inserted in
// the middle would change what the letters already in area files select, so new ones belong at the
// end.
const std::array<std::string_view, 17> MobHometowns = {
    "none",     "Ashkitosh",  "Chaostown", "Drow City", "Gnome Village", "High Tower",
    "Mahn Tor", "Midgaard",   "Moria",     "New Thalos", "Ofcol",        "Shire",
    "Sleath",   "Solace",     "Tristan",   "Udgaard",   "Pannoval",
};

void SetNewMobileDefaults(TMobRec& m)
{
    m.Vnum = "xx00";
    m.Keywords = "nobody";
    m.ShortDesc = "an undescribt mobile";
    m.LongDesc.set("you see a nobody standing there");
    m.Description.set("a nobody looks like nothing");
    m.Race = "human";
    m.ActFlags = "0";
    m.AffectFlags = "0";
    m.Alignment = "0";
    m.Group = "0";
    m.ActMoreFlags = "0";
    m.AggImmFlags = "0";
    m.Level = "0";
    m.HitRoll = "0";
    m.HitDice = "0d0+0";
    m.ManaDice = "0d0+0";
    // Dice as the other two: a server reads the sides after one character, and a bare "0" would
    // make it read the damage word there and stop at boot.
    m.DamageDice = "0d0+0";
    m.DamageType = "punch";
    m.AcPierce = "0";
    m.AcBash = "0";
    m.AcSlash = "0";
    m.AcExotic = "0";
    m.OffFlags = "0";
    m.ImmFlags = "0";
    m.ResFlags = "0";
    m.VulnFlags = "0";
    m.StartPos = "stand";
    m.DefaultPos = "stand";
    m.Sex = "male";
    m.Wealth = "0";
    m.FormFlags = "0";
    m.PartFlags = "0";
    m.Size = "medium";
    m.Material = "0";
    m.Hometown = "";
    m.Ethos = "";
}

int NewMobile(AreaModel& area, std::string* problem)
{
    auto& mobs = area.Mobs;
    if (mobs.Full())
        return 0;
    std::string why;
    // Chosen before AppendNew, so that the new record is not yet among those whose vnums count as
    // taken.
    const std::string vnum = NewVnum(area, mobs, "mobile", why);
    // An empty text tells the caller that a vnum was found. A full table has returned earlier and
    // leaves the caller's text as it was.
    if (problem)
        *problem = why;
    Change edit(area, "new mobile " + vnum);
    edit.TouchTable(mobs);
    TMobRec& m = *mobs.AppendNew();
    SetNewMobileDefaults(m);
    // Replaces the "xx00" of the defaults, with an empty text when no vnum was free.
    m.Vnum = vnum;
    return mobs.Count();
}

void DeleteMobile(AreaModel& area, int n)
{
    if (n < 1 || n > area.Mobs.Count())
        return;
    // The edit's name reads the vnum, so it is built while record n is still in the table.
    Change edit(area, "delete mobile " + area.Mobs[n].Vnum.str());
    edit.Remove(area.Mobs, n);
}

int HometownEntry(std::string_view hometown)
{
    if (hometown.empty())
        return 0;
    // Only the first character counts. "B" is 66 - 64 = 2, Chaostown; "a" is 97 - 64 = 33, past
    // the list, so -1. The cast keeps bytes above 127 positive where char is signed, and the lower
    // bound turns away "@", which would give 0.
    const int entry = static_cast<unsigned char>(hometown.front()) - 64;
    return entry >= 1 && entry < static_cast<int>(MobHometowns.size()) ? entry : -1;
}

std::string HometownLetter(int entry)
{
    // Entry 0 and the -1 of HometownEntry both give an empty text, so a letter outside the list
    // does not survive the way there and back.
    if (entry < 1 || entry >= static_cast<int>(MobHometowns.size()))
        return {};
    return std::string(1, static_cast<char>(64 + entry));
}

namespace {

// Plain literals let the table be constexpr; FitToLevel copies them into the strings of a
// LevelFit.
struct LevelRow {
    const char* HitDice;
    const char* Armour;
    const char* Damage;
};

// Levels 1 to 60.
constexpr LevelRow LevelTable[60] = {
    {"2d6+10", "9", "1d4+0"},          {"2d7+21", "8", "1d5+0"},          {"2d6+35", "7", "1d6+0"},
    {"2d7+46", "6", "1d5+1"},          {"2d6+60", "5", "1d6+1"},          {"2d7+71", "4", "1d7+1"},
    {"2d6+85", "4", "1d8+1"},          {"2d7+96", "3", "1d7+2"},          {"2d6+110", "2", "1d8+2"},
    {"2d7+121", "1", "2d4+2"},         {"2d8+134", "1", "1d10+2"},        {"2d10+150", "0", "1d10+3"},
    {"2d10+170", "-1", "2d5+3"},       {"2d10+190", "-1", "1d12+3"},      {"3d9+208", "-2", "2d6+3"},
    {"3d9+233", "-2", "2d6+4"},        {"3d9+258", "-3", "3d4+4"},        {"3d9+283", "-3", "2d7+4"},
    {"3d9+308", "-4", "2d7+5"},        {"3d9+333", "-4", "2d8+5"},        {"4d10+360", "-5", "4d4+5"},
    {"5d10+400", "-5", "4d4+6"},       {"5d10+450", "-6", "3d6+6"},       {"5d10+500", "-6", "2d10+6"},
    {"5d10+550", "-7", "2d10+7"},      {"5d10+600", "-7", "3d7+7"},       {"5d10+650", "-8", "5d4+7"},
    {"6d12+703", "-8", "2d12+8"},      {"6d12+778", "-9", "2d12+8"},      {"6d12+853", "-9", "4d6+8"},
    {"6d12+928", "-10", "4d6+9"},      {"10d10+1000", "-10", "6d4+9"},    {"10d10+1100", "-11", "6d4+10"},
    {"10d10+1200", "-11", "4d7+10"},   {"10d10+1300", "-11", "4d7+11"},   {"10d10+1400", "-12", "3d10+11"},
    {"10d10+1500", "-12", "3d10+12"},  {"10d10+1600", "-13", "5d6+12"},   {"15d10+1700", "-13", "5d6+13"},
    {"15d10+1850", "-13", "4d8+13"},   {"25d10+2000", "-14", "4d8+14"},   {"25d10+2250", "-14", "3d12+14"},
    {"25d10+2500", "-15", "3d12+15"},  {"25d10+2750", "-15", "8d4+15"},   {"25d10+3000", "-15", "8d4+16"},
    {"25d10+3250", "-16", "6d6+16"},   {"25d10+3500", "-17", "6d6+17"},   {"25d10+3750", "-18", "6d6+18"},
    {"50d10+4000", "-19", "4d10+18"},  {"50d10+4500", "-20", "5d8+19"},   {"50d10+5000", "-21", "5d8+20"},
    {"50d10+5500", "-22", "6d7+20"},   {"50d10+6000", "-23", "6d7+21"},   {"50d10+6500", "-24", "7d6+22"},
    {"50d10+7000", "-25", "10d4+23"},  {"50d10+7500", "-26", "10d4+24"},  {"50d10+8000", "-27", "6d8+24"},
    {"50d10+8500", "-28", "5d10+25"},  {"50d10+9000", "-29", "8d6+26"},   {"50d10+9500", "-30", "8d6+28"},
};

}  // namespace

std::optional<LevelFit> FitToLevel(std::string_view level)
{
    if (!IsNumber(level))
        return std::nullopt;
    const int n = ParseNumber(level);
    // A number out of range still returns a value: "61" gives three empty texts, while "abc" gave
    // no value at all above.
    if (n < 1 || n > 60)
        return LevelFit{};
    // Row 0 is level 1, so level 10 reads row 9: "2d7+121", "1" and "2d4+2".
    const LevelRow& row = LevelTable[n - 1];
    return LevelFit{row.HitDice, row.Armour, row.Damage};
}

}  // namespace tirnel
