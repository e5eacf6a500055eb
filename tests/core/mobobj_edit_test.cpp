/*
 * Tests the editing operations on mobiles and objects against an area held in memory, without any
 * dialog. Most tests build a record, call one operation and check both the record and
 * AreaModified, which has to change only when the data did. MarkSaved clears that flag between
 * steps, so each later check speaks for the latest calls alone. Tables count their entries from 1,
 * and an operation that adds one returns its number, or 0 when the table is full. The applies
 * tests go through ShowApplies, change the field texts and hand both to StoreApplies, as a dialog
 * would.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "document/document.h"
#include "areafile/writer.h"
#include "check/check.h"
#include "edit/affects.h"
#include "edit/applies.h"
#include "edit/mob_ops.h"
#include "edit/obj_ops.h"
#include "edit/room_ops.h"
#include "mapcore/map_state.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "model/text_ops.h"
#include "test_support.h"

namespace tirnel {
namespace {

// Two kinds of failure are kept apart: a number outside 1 to 60 gives a result with empty texts,
// while a text that is no number gives no result at all. A leading blank and plus are accepted ("
// +31"), a trailing blank is not ("12 ").
TEST(FitToLevel, GivesTheRowOfTheLevelEmptiesOutsideAndIgnoresANonNumber)
{
    struct Case {
        const char* level;
        const char* hit;
        const char* armour;
        const char* damage;
    } cases[] = {
        {"1", "2d6+10", "9", "1d4+0"},
        {"12", "2d10+150", "0", "1d10+3"},
        {" +31", "6d12+928", "-10", "4d6+9"},
        {"60", "50d10+9500", "-30", "8d6+28"},
        {"0", "", "", ""},
        {"61", "", "", ""},
        {"-5", "", "", ""},
    };
    for (const Case& c : cases) {
        const auto fit = FitToLevel(c.level);
        ASSERT_TRUE(fit) << c.level;
        EXPECT_EQ(fit->HitDice, c.hit) << c.level;
        EXPECT_EQ(fit->Armour, c.armour) << c.level;
        EXPECT_EQ(fit->Damage, c.damage) << c.level;
    }
    for (const char* notANumber : {"", "ten", "12 ", "1d8"})
        EXPECT_FALSE(FitToLevel(notANumber)) << notANumber;
}

// Goes through the whole table for its form only. The plus is required even when nothing is added,
// as in 1d4+0 at level 1.
TEST(FitToLevel, EveryLevelHasDiceOfTheFormNdSPlusB)
{
    for (int level = 1; level <= 60; ++level) {
        const auto fit = FitToLevel(std::to_string(level));
        ASSERT_TRUE(fit);
        for (const std::string& dice : {fit->HitDice, fit->Damage}) {
            const auto d = dice.find('d');
            const auto plus = dice.find('+');
            EXPECT_TRUE(d != std::string::npos && plus != std::string::npos && d < plus) << level << " " << dice;
        }
        EXPECT_TRUE(IsNumber(fit->Armour)) << level;
    }
}

// Entry 0 stands for no town, so a letter's entry is its place in the alphabet: M is 13, Solace. Q
// and @ are the neighbours just outside A to P and give -1, as does a lower-case letter. Of a
// longer text the first letter counts, so MX is 13 too. The way back turns every entry outside 1
// to 16 into an empty text.
TEST(Hometown, LettersAThroughPAreTheSixteenTownsAndNoneIsEmpty)
{
    ASSERT_EQ(MobHometowns[13], "Solace");
    const std::pair<const char*, int> entries[] = {{"", 0}, {"A", 1}, {"M", 13}, {"P", 16}, {"Q", -1},
                                                   {"a", -1}, {"@", -1}, {"MX", 13}};
    for (const auto& [letter, entry] : entries)
        EXPECT_EQ(HometownEntry(letter), entry) << letter;
    const std::pair<int, const char*> letters[] = {{0, ""}, {-1, ""}, {1, "A"}, {13, "M"}, {16, "P"}, {17, ""}};
    for (const auto& [entry, letter] : letters)
        EXPECT_EQ(HometownLetter(entry), letter) << entry;
}

TEST(NewMobile, StartsWithTheEditorsDefaults)
{
    TMobRec m;
    // Filled beforehand to show that the defaults also clear what the record held, not just fill
    // what is empty.
    m.Hometown = "C";
    SetNewMobileDefaults(m);
    EXPECT_EQ(m.Vnum, "xx00");
    EXPECT_EQ(m.Keywords, "nobody");
    EXPECT_EQ(m.ShortDesc, "an undescribt mobile");
    EXPECT_EQ(m.LongDesc.str(), "you see a nobody standing there");
    EXPECT_EQ(m.Description.str(), "a nobody looks like nothing");
    EXPECT_EQ(m.Race, "human");
    EXPECT_EQ(m.HitDice, "0d0+0");
    EXPECT_EQ(m.ManaDice, "0d0+0");
    EXPECT_EQ(m.DamageDice, "0d0+0");
    EXPECT_EQ(m.DamageType, "punch");
    EXPECT_EQ(m.StartPos, "stand");
    EXPECT_EQ(m.DefaultPos, "stand");
    EXPECT_EQ(m.Sex, "male");
    EXPECT_EQ(m.Size, "medium");
    EXPECT_EQ(m.Material, "0");
    EXPECT_EQ(m.Level, "0");
    EXPECT_EQ(m.Wealth, "0");
    EXPECT_TRUE(m.Hometown.empty());
    EXPECT_TRUE(m.Ethos.empty());
}

// What New gives a builder who saves it untouched must boot a stock server: the Rom 2.4 form of
// a new mobile, object and room, checked as the server reads it.
TEST(NewAndDelete, NewRecordsSavedToRom24BootAServer)
{
    AreaModel area;
    area.AreaHeader.Vnums = "3000 3099";
    ASSERT_EQ(NewMobile(area), 1);
    ASSERT_EQ(NewObject(area), 1);
    ASSERT_EQ(NewRoom(area, MapState{}), 1);
    // The three records can share one vnum, since mobiles, objects and rooms are numbered
    // separately.
    area.Mobs[1].Vnum = "3000";
    area.Objs[1].Vnum = "3000";
    area.Rooms[1].Vnum = "3000";
    NoStatus status;
    const std::string text = AreaText(area, FileForm::Rom24, status);
    std::vector<std::string> stops;
    // Only findings of error severity count as stopping the server; lesser ones may remain. The
    // texts are collected so that a failure prints all of them together with the file.
    for (const Finding& f : CheckArea(area, text, "new.are"))
        if (IsError(f.severity))
            stops.push_back(FormatFinding(f));
    EXPECT_TRUE(stops.empty()) << ::testing::PrintToString(stops) << "\n" << text;
}

// The record already in the table decides the next vnum. After 3000 comes 3001; with 3099, the end
// of the range, taken, 3000 is still free and is given; xx09 is no number and takes nothing from
// the range.
TEST(NewAndDelete, VnumsAreTheFirstFreeOfTheRangeAndAFullTableRefuses)
{
    struct Case {
        const char* last;  // null: an empty table
        const char* next;
    } cases[] = {{nullptr, "3000"}, {"3000", "3001"}, {"3099", "3000"}, {"xx09", "3000"}};
    for (const Case& c : cases) {
        AreaModel area;
        area.AreaHeader.Vnums = "3000 3099";
        if (c.last) {
            area.Mobs.AppendNew()->Vnum = c.last;
            area.Objs.AppendNew()->Vnum = c.last;
        }
        // A record put in beforehand holds entry 1, so the new one becomes entry 2.
        const int n = c.last ? 2 : 1;
        ASSERT_EQ(NewMobile(area), n);
        ASSERT_EQ(NewObject(area), n);
        EXPECT_EQ(area.Mobs[n].Vnum, c.next);
        EXPECT_EQ(area.Mobs[n].ShortDesc, "an undescribt mobile");
        EXPECT_EQ(area.Objs[n].Vnum, c.next);
        EXPECT_EQ(area.Objs[n].Condition, "P");
        EXPECT_EQ(area.Objs[n].Values[6], "0");
        EXPECT_TRUE(area.AreaModified);
    }

    // Filled through the tables themselves, which leaves AreaModified alone. The flag can
    // therefore show that a refused New changes nothing.
    AreaModel full;
    while (!full.Mobs.Full())
        full.Mobs.AppendNew();
    while (!full.Objs.Full())
        full.Objs.AppendNew();
    EXPECT_EQ(NewMobile(full), 0);
    EXPECT_EQ(NewObject(full), 0);
    EXPECT_EQ(full.Mobs.Count(), 512);
    EXPECT_FALSE(full.AreaModified);

    // First and last valid entry of the full tables. After MarkSaved, 0 and 600 lie outside the
    // 511 left, and deleting them must neither remove a record nor mark the area.
    DeleteMobile(full, 1);
    DeleteObject(full, 512);
    EXPECT_EQ(full.Mobs.Count(), 511);
    EXPECT_EQ(full.Objs.Count(), 511);
    MarkSaved(full);
    DeleteMobile(full, 0);
    DeleteObject(full, 600);
    EXPECT_EQ(full.Mobs.Count(), 511);
    EXPECT_FALSE(full.AreaModified);
}

// The average is that of v1 dice with v2 sides, v1 * (v2 + 1) / 2: for 2 and 5 that is 2 * 6 / 2 =
// 6.0, padded to four characters, hence the two blanks in the label. A value that is no number
// counts as 0. The largest case would overflow 32-bit arithmetic, so the product has to be formed
// in a wider type. The item type is compared with case.
TEST(WeaponAverage, OneDecimalAtLeastFourWideOnlyForWeapon)
{
    struct Case {
        const char* type;
        const char* v1;
        const char* v2;
        const char* label;  // null: no average shown
    } cases[] = {
        {"weapon", "2", "5", "Average:  6.0"},
        {"weapon", "3", "8", "Average: 13.5"},
        {"weapon", "x", "8", "Average:  0.0"},
        {"weapon", "-3", "3", "Average: -6.0"},
        {"weapon", "100", "99", "Average: 5000.0"},
        {"weapon", "2147483647", "2147483647", "Average: 2305843008139952128.0"},
        {"Weapon", "2", "5", nullptr},
        {"armor", "2", "5", nullptr},
    };
    for (const Case& c : cases) {
        TObjRec o;
        o.ItemType = c.type;
        o.Values[1] = c.v1;
        o.Values[2] = c.v2;
        const auto label = WeaponAverageText(o);
        if (c.label)
            EXPECT_EQ(label.value_or("none"), c.label) << c.type << " " << c.v1 << " " << c.v2;
        else
            EXPECT_FALSE(label) << c.type;
    }
}

TEST(LongRangeLine, CheckingAddsItUncheckingTakesItAway)
{
    AreaModel area;
    TObjRec o;
    // Unchecking what was never checked is no change.
    SetLongRangeLine(area, o, false);
    EXPECT_FALSE(area.AreaModified);

    SetLongRangeLine(area, o, true);
    EXPECT_TRUE(o.HasLine);
    EXPECT_TRUE(area.AreaModified);
    o.Line.Type = "longbow";
    o.Line.Range = "3";

    MarkSaved(area);
    // Checking again must not reset the line: the type typed in stays and the area counts as
    // unchanged.
    SetLongRangeLine(area, o, true);
    EXPECT_FALSE(area.AreaModified);
    EXPECT_EQ(o.Line.Type, "longbow");

    // Taking the line away also empties its fields, so old values do not come back when it is
    // checked again.
    SetLongRangeLine(area, o, false);
    EXPECT_FALSE(o.HasLine);
    EXPECT_TRUE(o.Line.Type.empty());
    EXPECT_TRUE(o.Line.Range.empty());
    EXPECT_TRUE(area.AreaModified);
}

TEST(ObjectExtras, AddUpToThirtyTwoAndDeleteOne)
{
    AreaModel area;
    TObjRec o;
    for (int k = 1; k <= 32; ++k) {
        ASSERT_EQ(AddObjectExtra(area, o), k);
        // Each extra carries its own number as keyword, so after the delete it shows which ones
        // moved up.
        o.Extras[k].Keywords = std::to_string(k);
    }
    EXPECT_TRUE(area.AreaModified);
    EXPECT_EQ(AddObjectExtra(area, o), 0);
    EXPECT_EQ(o.Extras.Count(), 32);

    MarkSaved(area);
    DeleteObjectExtra(area, o, 2);
    EXPECT_TRUE(area.AreaModified);
    ASSERT_EQ(o.Extras.Count(), 31);
    EXPECT_EQ(o.Extras[1].Keywords, "1");
    EXPECT_EQ(o.Extras[2].Keywords, "3");

    MarkSaved(area);
    DeleteObjectExtra(area, o, 0);
    // 32 was valid until the delete above; with 31 left it is one past the end.
    DeleteObjectExtra(area, o, 32);
    EXPECT_EQ(o.Extras.Count(), 31);
    EXPECT_FALSE(area.AreaModified);
}

// Maps the numbers of the dialog's fields to apply locations and back. The two are not exact
// inverses: fields 14 and 20 both store location 20, and the way back gives 20. Elsewhere the
// numbers cross, as field 7 is location 26 and location 7 is field 19.
TEST(ApplyTables, FieldsAndLocationsBothWays)
{
    const int locations[ApplyFieldCount] = {1, 2, 3, 4, 5, 6, 26, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 7, 20, 27, 28};
    for (int n = 1; n <= ApplyFieldCount; ++n)
        EXPECT_EQ(ApplyFieldLocation(n), locations[n - 1]) << n;
    EXPECT_EQ(ApplyFieldLocation(0), 0);
    EXPECT_EQ(ApplyFieldLocation(23), 0);

    const std::pair<int, int> shownIn[] = {{1, 1},   {6, 6},   {7, 19},  {12, 8},  {13, 9},  {14, 10},
                                           {17, 11}, {18, 12}, {19, 13}, {20, 20}, {21, 15}, {22, 16},
                                           {23, 17}, {24, 18}, {26, 7},  {27, 21}, {28, 22}};
    for (const auto& [location, field] : shownIn)
        EXPECT_EQ(ApplyLocationField(location), field) << location;
    // Locations without a field give 0, which is no field number. Applies at these locations
    // cannot be shown in the dialog.
    for (int location : {0, 8, 9, 10, 11, 15, 16, 25, 29, 30, 31, 32, 33, -1})
        EXPECT_EQ(ApplyLocationField(location), 0) << location;
}

// Keeps the order given, so the place in the braces, counted from 1, is the entry number the tests
// expect in Entry and Invalid.
TObjRec WithApplies(std::initializer_list<std::pair<const char*, const char*>> applies)
{
    TObjRec o;
    for (const auto& [location, modifier] : applies)
        *o.Applies.Add() = TApplyRec{location, modifier};
    return o;
}

using test::AppliesOf;
using test::Pairs;

TEST(Applies, ShowsEachLocationInItsFieldAndListsWhatNoFieldCanShow)
{
    // Entries 3, 4 and 5 end up in Invalid: location 8 has no field, x is no number and 33 has no
    // field either. Strength stands in entries 1 and 6. Fields and Entry count from 0, so field 20
    // is Fields[19].
    const TObjRec o = WithApplies({{"1", "2"}, {"20", "-1"}, {"8", "3"}, {"x", "1"}, {"33", "1"}, {"1", "5"}});
    const AppliesView view = ShowApplies(o);
    EXPECT_EQ(view.Fields[0], "5");  // the later of the two strength applies
    EXPECT_EQ(view.Entry[0], 6);
    EXPECT_EQ(view.Fields[19], "-1");
    EXPECT_EQ(view.Fields[13], "");  // "paralysis:" stores location 20 but never shows it
    EXPECT_EQ(view.Invalid, (std::vector<int>{3, 4, 5}));
}

TEST(Applies, ClosingWithoutAChangeKeepsTheListExactly)
{
    AreaModel area;
    // A list with everything the fields cannot express: repeated locations, one without a field,
    // the spelling 01, a modifier that is no number and an empty one. Rebuilding the list from the
    // fields would lose some of it, so storing has to compare each text with the one shown and
    // leave equal ones alone.
    TObjRec o = WithApplies({{"20", "-1"}, {"8", "3"}, {"1", "2"}, {"01", "4"}, {"1", "5"}, {"25", "x"}, {"17", ""}});
    const Pairs before = AppliesOf(o);
    const AppliesView view = ShowApplies(o);
    EXPECT_EQ(StoreApplies(area, o, view, view.Fields), 0);
    EXPECT_EQ(AppliesOf(o), before);
    EXPECT_FALSE(area.AreaModified);
}

TEST(Applies, OnlyTheChangedFieldsChangeTheirApplies)
{
    // Each case edits one field of the same four applies. Emptying field 1 removes the shown
    // strength apply (5) and leaves the hidden earlier one (2). Field 14 was shown empty, so its
    // text adds a second apply at location 20 instead of changing the -1 there. New applies go to
    // the end, changed ones keep their place.
    struct Case {
        const char* what;
        int field;
        const char* text;
        Pairs after;
    } cases[] = {
        {"a new modifier in its place", 20, "-2", {{"8", "3"}, {"1", "2"}, {"20", "-2"}, {"1", "5"}}},
        {"the first word, cut to 8", 20, " +123456789 extra", {{"8", "3"}, {"1", "2"}, {"20", "+1234567"}, {"1", "5"}}},
        {"emptied: the shown apply goes", 1, "", {{"8", "3"}, {"1", "2"}, {"20", "-1"}}},
        {"blanks only: the same", 1, "   ", {{"8", "3"}, {"1", "2"}, {"20", "-1"}}},
        {"a field that showed none adds one", 2, "+3 extra", {{"8", "3"}, {"1", "2"}, {"20", "-1"}, {"1", "5"}, {"2", "+3"}}},
        {"paralysis: stores location 20", 14, "4", {{"8", "3"}, {"1", "2"}, {"20", "-1"}, {"1", "5"}, {"20", "4"}}},
        {"charisma: location 26", 7, "1", {{"8", "3"}, {"1", "2"}, {"20", "-1"}, {"1", "5"}, {"26", "1"}}},
        {"blanks into an empty field add none", 3, "  ", {{"8", "3"}, {"1", "2"}, {"20", "-1"}, {"1", "5"}}},
    };
    for (const Case& c : cases) {
        AreaModel area;
        TObjRec o = WithApplies({{"8", "3"}, {"1", "2"}, {"20", "-1"}, {"1", "5"}});
        const AppliesView view = ShowApplies(o);
        ApplyFieldTexts fields = view.Fields;
        fields[static_cast<std::size_t>(c.field - 1)] = c.text;
        StoreApplies(area, o, view, fields);
        EXPECT_EQ(AppliesOf(o), c.after) << c.what;
        // The flag must be set exactly when the list differs from the one at the start. In the
        // last case, blanks in an empty field, it stays clear.
        EXPECT_EQ(area.AreaModified, AppliesOf(o) != AppliesOf(WithApplies({{"8", "3"}, {"1", "2"}, {"20", "-1"}, {"1", "5"}})))
            << c.what;
    }
}

TEST(Applies, ParalysisReopensUnderAllSaves)
{
    AreaModel area;
    TObjRec o;
    AppliesView view = ShowApplies(o);
    ApplyFieldTexts fields = view.Fields;
    fields[13] = "-3";
    fields[0] = "2";
    StoreApplies(area, o, view, fields);
    // New applies are added in field order, not in the order the texts were set above.
    EXPECT_EQ(AppliesOf(o), (Pairs{{"1", "2"}, {"20", "-3"}}));
    // Shown afresh because a view describes the list as it was when taken. Location 20 now appears
    // in field 20 alone.
    view = ShowApplies(o);
    EXPECT_EQ(view.Fields[19], "-3");
    EXPECT_EQ(view.Fields[13], "");
}

TEST(Applies, NewOnesBeyondThirtyTwoAreCounted)
{
    AreaModel area;
    TObjRec o;
    // Location 8 has no field, so these 31 take up room without filling any field the test sets.
    for (int i = 0; i < 31; ++i)
        *o.Applies.Add() = TApplyRec{"8", "1"};
    const AppliesView view = ShowApplies(o);
    ApplyFieldTexts fields = view.Fields;
    fields[0] = "1";
    fields[1] = "2";
    fields[2] = "3";
    // One place is left: field 1 gets it as entry 32, and the return value counts fields 2 and 3,
    // which found none.
    EXPECT_EQ(StoreApplies(area, o, view, fields), 2);
    EXPECT_EQ(o.Applies.Count(), 32);
    EXPECT_EQ(o.Applies[32], (TApplyRec{"1", "1"}));
}

TEST(Applies, EveryStockObjectThroughTheDialogUnchangedLeavesTheFileAsItWas)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    // With an error code, a directory that does not exist gives an empty loop instead of an
    // exception, and the test is skipped below.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(test::CorpusDir(), ec))
        if (entry.path().extension() == ".are")
            files.push_back(entry.path());
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << test::CorpusDir();
    int objects = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        test::Recorder rec;
        NoStatus quiet;
        AreaModel area;
        ReadArea(area, file.string(), rec, rec);
        // The text is taken from the area as read, not from the file's bytes, so a difference
        // later comes from storing the applies and not from reading or writing.
        const std::string before = AreaText(area, FileForm::WithCoords, quiet);
        for (auto& o : area.Objs) {
            const AppliesView view = ShowApplies(*o);
            StoreApplies(area, *o, view, view.Fields);
            ++objects;
        }
        EXPECT_FALSE(area.AreaModified);
        EXPECT_EQ(AreaText(area, FileForm::WithCoords, quiet), before);
    }
    // Guards against passing because hardly any object was read.
    EXPECT_GT(objects, 1000);
}

// The first letter decides, whatever its case, so res means R. I, R and V share one table and
// differ in the caption alone; an unknown or empty text gives letter 0 and falls back to the
// affect flags.
TEST(AffectLines, WhereLetterBitsTableAndCaption)
{
    TableFiles tables;
    tables.AffectFlags.Entries.push_back({"A", "blind", ""});
    tables.ResistFlags.Entries.push_back({"A", "summon", ""});
    struct Case {
        const char* where;
        char letter;
        const FlagTable* table;
        const char* caption;
    } cases[] = {
        {"A", 'A', &tables.AffectFlags, "Affect Flags"},
        {"a", 'A', &tables.AffectFlags, "Affect Flags"},
        {"I", 'I', &tables.ResistFlags, "Immunity Flags"},
        {"res", 'R', &tables.ResistFlags, "Resistance Flags"},
        {"V", 'V', &tables.ResistFlags, "Vulnerability Flags"},
        {"X", 0, &tables.AffectFlags, "Affect Flags"},
        {"", 0, &tables.AffectFlags, "Affect Flags"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AffectWhereLetter(c.where), c.letter) << c.where;
        // Compared by address: the function must return the table inside tables, not a copy.
        EXPECT_EQ(&AffectBitsTable(tables, c.where), c.table) << c.where;
        EXPECT_STREQ(AffectBitsCaption(c.where), c.caption) << c.where;
    }
}

TEST(AffectLines, AddUpToThirtyTwoAndDeleteOne)
{
    AreaModel area;
    TObjRec o;
    *o.Affects.Add() = TAffectRec{"R", "0", "0", "H"};
    ASSERT_EQ(AddAffectLine(area, o), 2);
    EXPECT_EQ(o.Affects[2], (TAffectRec{"A", "0", "0", "0"}));
    EXPECT_TRUE(area.AreaModified);
    while (o.Affects.Count() < 32)
        AddAffectLine(area, o);
    EXPECT_EQ(AddAffectLine(area, o), 0);

    MarkSaved(area);
    DeleteAffectLine(area, o, 1);
    EXPECT_TRUE(area.AreaModified);
    EXPECT_EQ(o.Affects.Count(), 31);
    EXPECT_EQ(o.Affects[1].Where, "A");
    MarkSaved(area);
    // 40 is past the 31 lines left: nothing is deleted and the area stays unmarked.
    DeleteAffectLine(area, o, 40);
    EXPECT_FALSE(area.AreaModified);
}

}  // namespace
}  // namespace tirnel
