#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/table.h"
#include "model/text.h"

namespace tirnel {

struct TFlagEntry {
    BoundedText<2> Code;
    BoundedText<80> Name;
    BoundedText<255> Help;
};

// A flag set: its entries in file order, numbered from 1.
struct FlagTable {
    std::vector<TFlagEntry> Entries;
    int Capacity = 31;

    std::int16_t Count() const { return static_cast<std::int16_t>(Entries.size()); }
    const TFlagEntry& operator[](int i) const { return Entries[static_cast<std::size_t>(i - 1)]; }
};

// An entry of the value-slot help, the release signals and the effect types.
struct NamedText {
    BoundedText<20> Name;
    LongText Text = LongText::Empty();
};

struct NamedTexts {
    std::vector<NamedText> Entries;
    int Capacity = 70;

    std::int16_t Count() const { return static_cast<std::int16_t>(Entries.size()); }
    const NamedText& operator[](int i) const { return Entries[static_cast<std::size_t>(i - 1)]; }
    // The text of the entry with that name, or null.
    const LongText* Find(std::string_view name) const;
};

struct NameList {
    std::vector<BoundedText<255>> Entries;
    int Capacity = 64;

    std::int32_t Count() const { return static_cast<std::int32_t>(Entries.size()); }
    const BoundedText<255>& operator[](int i) const { return Entries[static_cast<std::size_t>(i - 1)]; }
};

struct ScreenHelpTable {
    std::vector<LongText> Entries;
    int Capacity = 128;

    std::int16_t Count() const { return static_cast<std::int16_t>(Entries.size()); }
    // Text n, or an empty text when there is none.
    std::string_view Text(int n) const;
};

// The loaded table files: names, letters and help texts of every flag set, the help texts of the
// editors' fields, item types and materials, trigger signals and effect types.
struct TableFiles {
    FlagTable ActFlags;        // actflg.dat: mobile ActFlags
    FlagTable ActMoreFlags;    // actmflg.dat: mobile ActMoreFlags
    FlagTable AggImmFlags;     // aggimm.dat: mobile AggImmFlags
    FlagTable AffectFlags;     // affktflg.dat: mobile AffectFlags, object affects
    FlagTable OffFlags;        // Offnsflg.dat: mobile OffFlags
    FlagTable ResistFlags;     // Resiflg.dat: mobile ImmFlags, ResFlags, VulnFlags
    FlagTable FormFlags;       // formflg.dat
    FlagTable PartFlags;       // partflg.dat
    FlagTable ExtraFlags;      // extraflg.dat: object ExtraFlags
    FlagTable WearFlags;       // wearflg.dat: object WearFlags
    FlagTable RoomFlags;       // roomflg.dat
    FlagTable SensorFlags{{}, 7};  // tsflags.dat: trigger SensorFlags
    FlagTable ImmFlags1;       // trelimm1.dat: trigger ReleaseImm1, EffectImm1
    FlagTable ImmFlags2;       // trelimm2.dat: trigger ReleaseImm2, EffectImm2

    ScreenHelpTable ScreenHelp;                  // scrnhelp.dat
    NamedTexts ValueSlotHelp{{}, 64};            // vslot.dat
    NamedTexts ReleaseSignals;                   // trigrlse.dat
    NamedTexts EffectTypes;                      // etype.dat
    NameList ObjectTypes;                        // objtype.dat
    NameList Materials{{}, 128};                 // objmat.dat
};

// A table file's contents that did not fit, or could not be read.
struct LoadProblem {
    std::string Text;
};

// The loaders, over the text of one file. Each keeps at most its table's capacity and says so
// (a message naming the file) when the file held more.
void LoadFlagTable(std::string_view text, std::string_view file, FlagTable& table, std::vector<LoadProblem>& problems);
void LoadScreenHelp(std::string_view text, std::string_view file, ScreenHelpTable& table, std::vector<LoadProblem>& problems);
void LoadValueSlotHelp(std::string_view text, std::string_view file, NamedTexts& table, std::vector<LoadProblem>& problems);
void LoadNamedTexts(std::string_view text, std::string_view file, NamedTexts& table, std::vector<LoadProblem>& problems);
void LoadNameList(std::string_view text, std::string_view file, NameList& list, std::vector<LoadProblem>& problems);

// The twenty file names, in loading order.
const std::array<std::string_view, 20>& TableFileNames();

struct TableFilesResult {
    bool Ok = true;
    std::string Error;                   // a missing or unreadable file, with the folders searched
    std::vector<LoadProblem> Warnings;   // files larger than their tables
};

// Loads the twenty files, each from the first of `folders` that has it.
TableFilesResult LoadTableFiles(TableFiles& tables, const std::vector<std::string>& folders);

}  // namespace tirnel
