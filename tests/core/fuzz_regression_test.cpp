// Inputs that the fuzz targets found, reduced to the few lines that matter (tests/data/fuzz/):
// each is read, saved and read back, and must lose nothing on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "area_json.h"
#include "areafile/reader.h"
#include "areafile/writer.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

std::string Fixture(const char* name) { return ReadFile(SourceDir() / "tests" / "data" / "fuzz" / name); }

// A text of the full 255 characters, with its "~", is longer than the line the reader keeps: the
// "~" was cut off and the text ran on over the next lines, taking the fields after it along.
TEST(FuzzRegression, FullWidthTextLinesKeepTheirTildeOnASave)
{
    const auto r = SaveAndRead(Fixture("long_text_lines.are"));
    const AreaModel& a = *r->first;
    const AreaModel& b = *r->second;
    ASSERT_EQ(r->firstLog.messages, std::vector<std::string>{});
    ASSERT_EQ(b.Mobs.Count(), 1);
    ASSERT_EQ(b.Objs.Count(), 1);
    ASSERT_EQ(b.Rooms.Count(), 1);
    ASSERT_EQ(b.Helps.Count(), 1);
    ASSERT_EQ(a.Mobs[1].Keywords.size(), 255u);  // two lines run together, cut to the width

    // Each long text is cut so that its line and "~" fit in 255 characters; the rest is intact.
    EXPECT_EQ(b.Mobs[1].Keywords, a.Mobs[1].Keywords.view().substr(0, 254));
    EXPECT_EQ(b.Mobs[1].ShortDesc, "the mobile");
    EXPECT_EQ(b.Mobs[1].LongDesc.str(), "Long.\r\n");
    EXPECT_EQ(b.Mobs[1].Race, "human");
    EXPECT_EQ(b.Mobs[1].Material, "0");

    EXPECT_EQ(b.Helps[1].Keywords, a.Helps[1].Keywords.view().substr(0, 252));  // "1 " before it
    EXPECT_EQ(b.Helps[1].Text.str(), "Help text.\r\n");

    EXPECT_EQ(b.Objs[1].ShortDesc, a.Objs[1].ShortDesc.view().substr(0, 254));
    EXPECT_EQ(b.Objs[1].LongDesc, "A ball lies here.");
    EXPECT_EQ(b.Objs[1].Material, "rubber");
    EXPECT_EQ(b.Objs[1].ItemType, "trash");

    const TRoomRec& room = b.Rooms[1];
    EXPECT_EQ(room.Name, a.Rooms[1].Name.view().substr(0, 254));
    EXPECT_EQ(room.Description.str(), "Room text.\r\n");
    ASSERT_EQ(room.ExitCount(), 1);
    EXPECT_EQ(room.Exit(1).Keywords, a.Rooms[1].Exit(1).Keywords.view().substr(0, 254));
    EXPECT_EQ(room.Exit(1).ToVnum, "300");
    EXPECT_EQ(room.Owner, a.Rooms[1].Owner.view().substr(0, 252));  // "O " before it
    EXPECT_TRUE(room.HasCoords);
}

// "0", a tab and "$" ended nothing: it was a help of level 0 whose keywords begin with "$", which
// the writer saves as "0 $", the end of the helps, losing it and the helps after it.
TEST(FuzzRegression, ATabAfterTheZeroEndsTheHelps)
{
    const auto r = SaveAndRead(Fixture("help_tab_terminator.are"));
    EXPECT_EQ(r->first->Helps.Count(), 1);
    EXPECT_EQ(r->second->Helps.Count(), 1);
    EXPECT_EQ(r->second->Helps[1].Keywords, "FIRST");
    EXPECT_EQ(r->firstLog.messages, std::vector<std::string>{});
}

// A text whose last line was read from "end**" ends in its end mark itself: saved with the mark on
// a line of its own, that line was taken as the end of the text and the mark's line after it as
// the next field. The town keeps its "*"; of "end~~" the first "~" is read as a "-" (a server
// ends the text there), and the texts after it are read as they stand.
TEST(FuzzRegression, ATextEndingInItsEndMarkKeepsIt)
{
    const auto r = SaveAndRead(Fixture("tilde_last_line.are"));
    const AreaModel& a = *r->first;
    const AreaModel& b = *r->second;
    ASSERT_EQ(r->firstLog.messages,
              std::vector<std::string>{"warning:6 texts with a ~ inside them (the helps, mobile #100, room #300) were "
                                       "read with a - in place of each: a server would end a text at its first ~, and "
                                       "a save writes the -."});
    EXPECT_EQ(a.Mobs[1].LongDesc.str(), "Long-\r\n");
    EXPECT_EQ(b.TownText.str(), "Town*\r\n");
    ASSERT_EQ(b.Helps.Count(), 1);
    EXPECT_EQ(b.Helps[1].Text.str(), "Help line-\r\n");
    ASSERT_EQ(b.Mobs.Count(), 1);
    EXPECT_EQ(b.Mobs[1].LongDesc.str(), "Long-\r\n");
    EXPECT_EQ(b.Mobs[1].Description.str(), "Look-\r\n");
    EXPECT_EQ(b.Mobs[1].Race, "human");
    ASSERT_EQ(b.Rooms.Count(), 1);
    const TRoomRec& room = b.Rooms[1];
    EXPECT_EQ(room.Description.str(), "Room text.\r\nends-\r\n");
    EXPECT_EQ(room.AreaNumber, "0");
    ASSERT_EQ(room.ExitCount(), 1);
    EXPECT_EQ(room.Exit(1).Description.str(), "Door-\r\n");
    EXPECT_EQ(room.Exit(1).Keywords, "door");
    ASSERT_EQ(room.Extras.Count(), 1);
    EXPECT_EQ(room.Extras[1].Text.str(), "Sign-\r\n");
    EXPECT_EQ(r->secondLog.messages, std::vector<std::string>{});
}

// A second "#RESETS" section replaced the lines of the first but left what they had placed: the
// first's mobile in the room's tree (saved again), its door state and its reset limit.
TEST(FuzzRegression, ASecondResetsSectionReplacesTheFirstWholly)
{
    const auto r = SaveAndRead(Fixture("resets_twice.are"));
    for (const AreaModel* area : {r->first.get(), r->second.get()}) {
        SCOPED_TRACE(area == r->first.get() ? "first read" : "read back");
        ASSERT_EQ(area->Rooms.Count(), 1);
        const TRoomRec& room = area->Rooms[1];
        ASSERT_EQ(room.Resets.size(), 1u);
        EXPECT_EQ(room.Resets[0]->Comment, "   second");
        EXPECT_EQ(room.Exit(1).DoorState, "0");
        EXPECT_EQ(area->Mobs[1].ResetLimit, 2);
    }
}

// Rooms read again after the resets took the placed resets with them: the lines stayed marked
// as placed, so a save wrote neither them nor the door states.
TEST(FuzzRegression, RoomsReadAfterTheResetsKeepTheResetsForASave)
{
    const auto r = SaveAndRead(Fixture("rooms_after_resets.are"));
    const AreaModel& a = *r->first;
    ASSERT_EQ(a.Resets.Count(), 2);
    for (const auto& line : a.Resets)
        EXPECT_TRUE(line->Unplaced) << line->Command.str();
    EXPECT_EQ(a.Resets[2].Command, "D");
    EXPECT_EQ(a.Resets[2].Comment, "   gate");

    const AreaModel& b = *r->second;
    ASSERT_EQ(b.Rooms.Count(), 1);
    ASSERT_EQ(b.Rooms[1].Resets.size(), 1u);
    EXPECT_EQ(b.Rooms[1].Resets[0]->Comment, "   guard");
    EXPECT_EQ(b.Rooms[1].Exit(1).DoorState, "1");
    EXPECT_EQ(b.Rooms[1].Exit(1).DoorComment, "   gate");
    EXPECT_EQ(b.Mobs[1].ResetLimit, 3);
}

// An "A" line followed by an empty line is an apply without values; saved as "A" and two blanks,
// it took its values from the line after it, the next apply or the next object's "#" line.
TEST(FuzzRegression, AnApplyOrAffectWithoutValuesStaysOne)
{
    const auto r = SaveAndRead(Fixture("empty_applies.are"));
    for (const AreaModel* area : {r->first.get(), r->second.get()}) {
        SCOPED_TRACE(area == r->first.get() ? "first read" : "read back");
        ASSERT_EQ(area->Objs.Count(), 2);
        const TObjRec& ring = area->Objs[1];
        ASSERT_EQ(ring.Applies.Count(), 2);
        EXPECT_EQ(ring.Applies[1].Location, "");
        EXPECT_EQ(ring.Applies[2].Location, "18");
        ASSERT_EQ(ring.Affects.Count(), 1);
        EXPECT_EQ(ring.Affects[1].Where, "");
        ASSERT_EQ(ring.Extras.Count(), 1);
        EXPECT_EQ(area->Objs[2].Applies.Count(), 1);
        EXPECT_EQ(area->Objs[2].Vnum, "201");
    }
}

// A full table of resets refused door resets too, although they take no place in it: a save puts
// the door resets of the second room after the 1,248 resets of the first, and they were lost.
TEST(FuzzRegression, DoorResetsGoOntoTheirExitsWhenTheTableIsFull)
{
    std::string text = "#AREA\nfull.are~\nA full table~\nnone~\n1 2\n\n#ROOMS\n";
    for (const char* vnum : {"3001", "3002"})
        text += "#" + std::string(vnum) + "\nRoom~\n~\n0 0 0\nD0\n~\ndoor~\n1 -1 " + vnum + "\nS\n";
    text += "#0\n#RESETS\nD 0 3001 0 1   first door\nD 0 3002 0 2   second door\n";
    for (int i = 0; i < ResetCapacity; ++i)
        text += "O 0 100 0 3001\n";
    const auto r = SaveAndRead(text + "S\n#$\n\n");
    for (const AreaModel* area : {r->first.get(), r->second.get()}) {
        SCOPED_TRACE(area == r->first.get() ? "first read" : "read back");
        ASSERT_EQ(area->Rooms.Count(), 2);
        EXPECT_EQ(area->Resets.Count(), ResetCapacity);
        EXPECT_EQ(area->Rooms[1].Exit(1).DoorState, "1");
        EXPECT_EQ(area->Rooms[2].Exit(1).DoorState, "2");
        EXPECT_EQ(area->Rooms[2].Exit(1).DoorComment, "   second door");
    }
    EXPECT_EQ(r->secondLog.messages, std::vector<std::string>{});
}

// A long text cut at its capacity right after a "~" in the middle of a line ended in "~": saved
// with the "~" line after it, the text ended one line early and the "~" line became the next help.
// (That "~" is now read as a "-".)
TEST(FuzzRegression, ATextCutRightAfterATildeKeepsWhatFollows)
{
    std::string text = "#AREA\ncut.are~\nCut texts~\nnone~\n1 2\n\n#HELPS\n1 CUT~\n";
    for (int i = 0; i < 129; ++i)
        text += std::string(250, 'a') + "\n";  // 32,508 characters with their CR LF
    text += std::string(250, 'b') + "~cccc\nmore\n~\n1 NEXT~\nNext.\n~\n0 $~\n\n#$\n\n";
    const auto r = SaveAndRead(text);
    for (const AreaModel* area : {r->first.get(), r->second.get()}) {
        SCOPED_TRACE(area == r->first.get() ? "first read" : "read back");
        ASSERT_EQ(area->Helps.Count(), 2);
        EXPECT_EQ(area->Helps[1].Text.view().size(), LongText::Capacity);
        EXPECT_EQ(area->Helps[1].Text.view().substr(LongText::Capacity - 2), "b-");
        EXPECT_EQ(area->Helps[2].Keywords, "NEXT");
        EXPECT_EQ(area->Helps[2].Text.str(), "Next.\r\n");
    }
}

// A help with an empty level and empty keywords, left by a file that ends in its helps, was saved
// as " ~": read back, "~" became the level and the keywords ran on over the rest of the file. The
// blank line is now passed over as a server passes it before a help's level, so no such help is
// read; the save reads back all the same.
TEST(FuzzRegression, AHelpWithAnEmptyLevelAndKeywordsReadsBack)
{
    const auto r = SaveAndRead(Fixture("help_empty_level_and_keywords.are"));
    EXPECT_EQ(r->first->Helps.Count(), 0);
    EXPECT_EQ(r->second->Helps.Count(), 0);
    EXPECT_EQ(r->secondLog.messages, std::vector<std::string>{});
}

// The lines of long texts are kept whole: a town cut at its capacity in the middle of a long line
// was saved with its "*" after that line, which the reader then cut off, and the town ran on over
// the rooms after it. A 300-character line of a description, with its "~" or without, the same.
TEST(FuzzRegression, LongLinesOfLongTextsReadBackWhole)
{
    std::string text = "#AREA\ntown.are~\nTown~\nnone~\n1 2\n\n#TOWN\n";
    for (int i = 0; i < 131; ++i)
        text += std::string(250, 't') + "\n";  // past the 32,759 characters of a text
    text += "*\n#ROOMS\n#3001\nSquare~\n" + std::string(300, 'd') + "\n" + std::string(300, 'e') +
            "~\n0 0 0\nE\nsign~\n" + std::string(300, 's') + "~~\nS\n#0\n#$\n\n";
    const auto r = SaveAndRead(text);
    for (const AreaModel* area : {r->first.get(), r->second.get()}) {
        SCOPED_TRACE(area == r->first.get() ? "first read" : "read back");
        EXPECT_EQ(area->TownText.view().size(), 129 * 252 + 250u);  // full up to a line end
        ASSERT_EQ(area->Rooms.Count(), 1);
        EXPECT_EQ(area->Rooms[1].Description.str(), std::string(300, 'd') + "\r\n" + std::string(300, 'e') + "\r\n");
        ASSERT_EQ(area->Rooms[1].Extras.Count(), 1);
        EXPECT_EQ(area->Rooms[1].Extras[1].Text.str(), std::string(300, 's') + "-\r\n");
    }
    EXPECT_EQ(r->firstLog.messages.size(), 2u);  // the town was cut, a "~" became "-"
    EXPECT_EQ(r->secondLog.messages, std::vector<std::string>{});
}

// The town's end line stayed the current line, and one that begins like a section line was read
// as that section: the town's "#SPECIALS*" took the helps and the rest of a saved file as specials.
TEST(FuzzRegression, TheTownsLastLineIsNoSection)
{
    const auto r = SaveAndRead("#AREA\nt.are~\nT~\nnone~\n1 2\n\n#TOWN\nMill\n#SPECIALS of the square*\n"
                               "#HELPS\n1 MILL~\nThe mill.\n~\n0 $~\n#$\n\n");
    for (const AreaModel* area : {r->first.get(), r->second.get()}) {
        SCOPED_TRACE(area == r->first.get() ? "first read" : "read back");
        EXPECT_EQ(area->TownText.str(), "Mill\r\n#SPECIALS of the square\r\n");
        ASSERT_EQ(area->Helps.Count(), 1);
        EXPECT_EQ(area->Helps[1].Keywords, "MILL");
        EXPECT_EQ(area->Specials.Count(), 0);
    }
    EXPECT_EQ(r->firstLog.messages, std::vector<std::string>{});
}

// The end lines of the helps and shops with blanks or a tab before them: taken for a help of level
// 0 and a shop of keeper 0, they were saved at the start of their lines and then ended the section.
TEST(FuzzRegression, EndLinesWithBlanksBeforeThemEndHelpsAndShops)
{
    const auto r = SaveAndRead(Fixture("end_lines_with_blanks.are"));
    for (const AreaModel* area : {r->first.get(), r->second.get()}) {
        SCOPED_TRACE(area == r->first.get() ? "first read" : "read back");
        ASSERT_EQ(area->Helps.Count(), 1);
        EXPECT_EQ(area->Helps[1].Keywords, "FIRST");
        ASSERT_EQ(area->Shops.Count(), 1);
        EXPECT_EQ(area->Shops[1].Keeper, "9001");
        EXPECT_EQ(area->Specials.Count(), 1);
    }
    EXPECT_EQ(r->firstLog.messages, std::vector<std::string>{});
}

}  // namespace
// Files of helps only, whose save leaves out the empty sections: an empty "#ROOMS" gave other
// bounds than none at all, and kept lines that followed sections left out were written next to the
// lines kept before them and read back joined to them, or in another order; after mobile programs
// a stray record line took the rooms after it into the programs.
TEST(FuzzRegression, FilesOfHelpsOnlyReadBackAsTheyWereRead)
{
    for (const char* name : {"helps_only_empty_rooms.are", "helps_only_kept_joined.are", "helps_only_kept_order.are",
                             "helps_only_programs_then_rooms.are"}) {
        SCOPED_TRACE(name);
        const auto r = SaveAndRead(Fixture(name));
        for (AreaModel* area : {r->first.get(), r->second.get()})
            area->AreaPath = "";
        // Each kept part comes back after its own section, in the order of the sections a save writes.
        auto& kept = r->first->KeptSections;
        std::stable_sort(kept.begin(), kept.end(), [](const TKeptSection& a, const TKeptSection& b) { return a.After < b.After; });
        EXPECT_EQ(AreaJson(*r->first, {}), AreaJson(*r->second, {})) << r->saved;
    }
    EXPECT_EQ(SaveAndRead(Fixture("helps_only_programs_then_rooms.are"))->second->Rooms.Count(), 1);
    EXPECT_EQ(SaveAndRead(Fixture("helps_only_empty_rooms.are"))->second->Bounds.MapMinX, -9)
        << "the bounds of an empty map";
}

// Lines garbled or cut short that the first read took one way and a save wrote so that the next
// read took them another: each must read back as it was first read.
TEST(FuzzRegression, GarbledLinesReadBackAsTheyWereFirstRead)
{
    const std::string head = "#AREA\ngarbled.are~\nGarbled~\nnone~\n";
    const std::string room = "#ROOMS\n#1211\nRoom~\n~\n0 0 0\nD2\n~\n~\n1 -1 1211\nS\n#0\n";
    struct Case {
        const char* what;
        std::string text;
        std::function<void(const AreaModel&)> check;
    };
    const Case cases[] = {
        {"a door reset without its state went onto the exit with an empty state, saved as 0, and "
         "came back as a line of its own",
         head + "1 2\n\n" + room + "#RESETS\nD 0 1211 2 $\nS\n#$\n",
         [](const AreaModel& a) {
             EXPECT_EQ(a.Rooms[1].Exit(1).DoorState, "0");
             ASSERT_EQ(a.Resets.Count(), 1);
             EXPECT_EQ(a.Resets[1].Command, "D");
             EXPECT_EQ(a.Resets[1].Comment, "$");
         }},
        {"a reset command in quotes, cut to its width, lost its closing quote and took its arguments "
         "into the quote",
         head + "1 2\n\n#RESETS\n'abc' 1 2\nS\n#$\n",
         [](const AreaModel& a) {
             ASSERT_EQ(a.Resets.Count(), 1);
             EXPECT_EQ(a.Resets[1].Command, "'abc");
             EXPECT_EQ(a.Resets[1].Args[0], "1");
             EXPECT_EQ(a.Resets[1].Args[1], "2");
         }},
        {"a vnums line cut to its width right after a ~ was read back as a text line before the vnums",
         head + "1 2 " + std::string(27, 'x') + "~tail\n\n#$\n",
         [](const AreaModel& a) {
             EXPECT_EQ(a.AreaHeader.Vnums, "1 2 " + std::string(27, 'x'));
             EXPECT_TRUE(a.AreaHeader.KeptLines.empty());
         }},
        {"a carriage return alone at the end of a line's last word stayed in the word, and the save's "
         "line end took it (\\r\\r\\n)",
         head + "1 2\n\n#ROOMS\n#1211\r \nRoom~\n~\n0 0 0\nS\n#0\n#$\n",
         [](const AreaModel& a) {
             ASSERT_EQ(a.Rooms.Count(), 1);
             EXPECT_EQ(a.Rooms[1].Vnum, "1211");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = SaveAndRead(c.text);
        for (const AreaModel* area : {r->first.get(), r->second.get()}) {
            SCOPED_TRACE(area == r->first.get() ? "first read" : "read back");
            c.check(*area);
        }
    }
}

}  // namespace tirnel::test
