#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tirnel {

struct AreaModel;
struct TMobRec;

// The lists the mobile editor offers. Whatever a builder types into the editable ones is kept.
extern const std::array<std::string_view, 38> MobDamageTypes;
extern const std::array<std::string_view, 37> MobRaces;
extern const std::array<std::string_view, 6> MobSizes;
// Entry 0 is "none" (no home town); entry k stands for the letter with code 64 + k.
extern const std::array<std::string_view, 17> MobHometowns;

// The values a mobile made with New starts with; the vnum is the caller's.
void SetNewMobileDefaults(TMobRec& mob);

// Appends a mobile with the new-mobile values and the first free vnum of the header's range (see
// NewVnum; without one, `problem` says why and the vnum is left for the builder to type). Its
// number, or 0 (and nothing changed) when the table is full.
int NewMobile(AreaModel& area, std::string* problem = nullptr);

// Deletes mobile n; resets, shops and specials that name it stay. Out of range nothing is deleted.
// The area is marked modified either way.
void DeleteMobile(AreaModel& area, int n);

// The hometown entry a home town letter selects: 0 for none, 1..16 for "A".."P", -1 when the
// text stands for no entry of the list (another letter, a lower-case one).
int HometownEntry(std::string_view hometown);
// The letter of hometown entry k: empty for "none" or no entry.
std::string HometownLetter(int entry);

// Typical hit dice, armour and damage dice for a mobile of one level.
struct LevelFit {
    std::string HitDice;
    std::string Armour;
    std::string Damage;
};

// The values "Fit to level" puts into the editor for a level text: none when the text is not a
// whole number; empty texts for a level outside 1..60.
std::optional<LevelFit> FitToLevel(std::string_view level);

}  // namespace tirnel
