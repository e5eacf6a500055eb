#include <gtest/gtest.h>

#include "edit/flag_text.h"
#include "edit/new_vnum.h"
#include "edit/reset_area.h"
#include "model/area_model.h"
#include "model/table_files.h"

namespace tirnel {
namespace {

FlagTable Codes(std::initializer_list<const char*> codes)
{
    FlagTable table;
    for (const char* code : codes)
        table.Entries.push_back({code, "name", "help"});
    return table;
}

TEST(FlagText, WhichEntriesATextSets)
{
    const FlagTable table = Codes({"A", "B", "C", "D", "a"});
    const struct {
        const char* text;
        int count;
        std::vector<bool> set;
    } cases[] = {
        {"0", 5, {false, false, false, false, false}},
        {"", 5, {false, false, false, false, false}},
        {"DB", 5, {false, true, false, true, false}},  // any order
        {"a", 5, {false, false, false, false, true}},  // case matters
        {"ABD", 2, {true, true}},                      // only entries 1..count
        {"ABD", 9, {true, true, false, true, false}},  // never past the table
        {"AB", -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.count));
        EXPECT_EQ(FlagsSetIn(table, c.count, c.text), c.set);
    }
    // A code that is not one character stands for no flag that a text can set.
    EXPECT_EQ(FlagsSetIn(Codes({"", "AB", "B"}), 3, "AB"), (std::vector<bool>{false, false, true}));
}

TEST(FlagText, TheSetEntriesInTableOrderOrZero)
{
    const FlagTable table = Codes({"A", "B", "C", "D"});
    EXPECT_EQ(FlagTextOf(table, {false, true, false, true}), "BD");
    EXPECT_EQ(FlagTextOf(table, {false, false}), "0");
    EXPECT_EQ(FlagTextOf(table, {}), "0");
    EXPECT_EQ(FlagTextOf(table, {true, true, true, true, true, true}), "ABCD");
    // Read and built again: the codes come back in table order, unknown codes are gone.
    EXPECT_EQ(FlagTextOf(table, FlagsSetIn(table, 4, "DxA")), "AD");
}

TEST(FlagText, WhatAServerReadsFromAFlagText)
{
    const struct {
        const char* text;
        const char* letters;
    } cases[] = {
        {"0", ""},
        {"", ""},
        {"ABD", "ABD"},
        {"DA", "AD"},
        {"24", "DE"},                  // a number is the bits themselves
        {"AA", "B"},                   // a letter twice adds its bit twice
        {"A|B", "AB"},
        {"1|2", "AB"},
        {"ab", "ab"},                  // lower case: bits 26 and up
        {"f", "f"},                    // bit 31
        {"g", ""},                     // past the 32 bits
        {"  C ", "C"},                 // blanks before it, the field ends at the first other
        {"CD E", "CD"},
        {"A1", "ABD"},                 // letters then digits: 1 * 10 + 1
        {"-1", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerFlagLetters(c.text), c.letters) << c.text;
}

// A new record gets the first vnum of the header's range that no record of its table has; when
// there is none, the builder is told why and types one.
TEST(NewVnum, TheFirstFreeVnumOfTheHeadersRange)
{
    const std::string none = " has none: type its vnum into its vnum field.";
    const struct {
        const char* vnums;
        std::vector<std::string_view> taken;
        const char* vnum;
        std::string problem;
    } cases[] = {
        {"24000 24099", {}, "24000", ""},
        {"24000 24099", {"24000", "24001", "24003", "xx00"}, "24002", ""},
        {"24000 24099", {"24099", "3000"}, "24000", ""},
        {"  3000\t3099 ", {"3000"}, "3001", ""},
        {"32760 40000", {"32760", "32761", "32762", "32763", "32764", "32765", "32766"}, "32767", ""},
        {"32767 40000", {"32767"}, "", "Every vnum of the header's range 32767-32767 is taken by a mobile, so the new "
                                        "mobile" + none},
        {"1 3", {"1", "2", "03"}, "", "Every vnum of the header's range 1-3 is taken by a mobile, so the new mobile" + none},
        {"0 2", {"1"}, "2", ""},  // a vnum 0 would end its section
        {"", {}, "", "The header gives no vnums, so the new mobile" + none},
        {"3099 3000", {}, "", "The header's vnums \"3099 3000\" are no range of vnums, so the new mobile" + none},
        {"{ 1 50} Me", {}, "", "The header's vnums \"{ 1 50} Me\" are no range of vnums, so the new mobile" + none},
    };
    for (const auto& c : cases) {
        std::string problem = "before";
        EXPECT_EQ(FirstFreeVnum(c.vnums, c.taken, "mobile", problem), c.vnum) << c.vnums;
        EXPECT_EQ(problem, c.problem) << c.vnums;
    }
}

TEST(ResetArea, AnEmptyAreaWithTheDefaultHeaderThatKeepsPathAndOptions)
{
    AreaModel area;
    area.Mobs.AppendNew();
    area.Rooms.AppendNew()->Resets.push_back(std::make_unique<TResetNode>());
    area.Drag.DragKind = 0;
    area.Drag.DragReset = area.Rooms[1].Resets.front().get();
    area.TownText.set("a town");
    area.TownPresent = true;
    area.AreaPath = "/kept.are";
    area.SaveRom24 = true;
    area.AreaModified = true;

    ResetArea(area);
    EXPECT_EQ(area.Mobs.Count() + area.Rooms.Count(), 0);
    EXPECT_EQ(area.AreaHeader.FileName, "filename.are");
    EXPECT_EQ(area.AreaHeader.Name, "Area Name");
    EXPECT_EQ(area.AreaHeader.Command, "{1 50} Builder Sample Area");
    EXPECT_EQ(area.AreaHeader.Vnums, "XX00 XX99");
    EXPECT_FALSE(area.TownPresent);
    EXPECT_FALSE(area.AreaModified);
    // No drag may point into the rooms just released.
    EXPECT_EQ(area.Drag.DragReset, nullptr);
    EXPECT_EQ(area.Drag.DragKind, 3);
    EXPECT_EQ(area.AreaPath, "/kept.are");
    EXPECT_TRUE(area.SaveRom24);
}

}  // namespace
}  // namespace tirnel
