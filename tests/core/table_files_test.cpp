/*
 * Checks how the text of the data files becomes the tables of the program. Most tests hand a
 * loader a short text, a file name for its messages and a list that collects problems, then read
 * the entries back; entries count from 1. Loaded texts end their lines with CR LF whatever the
 * source had. The last two tests load the whole set from folders, once from the real data and once
 * where nothing can be found.
 */
#include <gtest/gtest.h>

#include "model/table_files.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

TEST(FlagTables, Lines)
{
    FlagTable t;
    std::vector<LoadProblem> problems;
    // The first character is the code, then comes the name up to the bar, without its trailing
    // blanks, then the help with its leading blanks kept. Without a bar the rest is help and the
    // name stays empty. An empty line still takes a place, here 3, so later entries keep their
    // numbers.
    LoadFlagTable("APeaceful  \t|Never attacks.\nBno bar here\n\nC|  help\n", "x.dat", t, problems);
    ASSERT_EQ(t.Count(), 4);
    EXPECT_EQ(t[1].Code.str(), "A");
    EXPECT_EQ(t[1].Name.str(), "Peaceful");
    EXPECT_EQ(t[1].Help.str(), "Never attacks.");
    EXPECT_EQ(t[2].Name.str(), "");
    EXPECT_EQ(t[2].Help.str(), "no bar here");
    EXPECT_EQ(t[3].Code.str(), "");
    EXPECT_EQ(t[4].Help.str(), "  help");
    EXPECT_TRUE(problems.empty());

    LoadFlagTable("", "x.dat", t, problems);
    EXPECT_EQ(t.Count(), 0);
}

TEST(FlagTables, MoreLinesThanTheTableHoldsAreDroppedWithAWarning)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += std::string(1, static_cast<char>('A' + i)) + "flag|help\n";
    FlagTable t;
    std::vector<LoadProblem> problems;
    LoadFlagTable(text, "actflg.dat", t, problems);
    // Of the 40 lines the last nine are dropped, with one warning for all of them.
    EXPECT_EQ(t.Count(), 31);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Text, "actflg.dat holds more than 31 entries; only the first 31 were loaded.");
}

TEST(ScreenHelp, BlocksCommentsAndStrayLines)
{
    ScreenHelpTable t;
    std::vector<LoadProblem> problems;
    // A line starting with @ opens a block, and text before the first one is dropped. A # line
    // also closes the open block, so "not in a block" does not join block 2. An empty line inside
    // a block is kept. Numbers without a block, 0 and 4 here, give an empty text.
    LoadScreenHelp("stray\n# a comment\n@1 vnum\nThe vnum.\n\n@2\nLevel.\n# between\nnot in a block\n@3\nlast", "s.dat",
                   t, problems);
    ASSERT_EQ(t.Count(), 3);
    EXPECT_EQ(t.Text(1), "The vnum.\r\n\r\n");
    EXPECT_EQ(t.Text(2), "Level.\r\n");
    EXPECT_EQ(t.Text(3), "last\r\n");
    EXPECT_EQ(t.Text(4), "");
    EXPECT_EQ(t.Text(0), "");
}

TEST(ValueSlotHelp, NamesAreCut)
{
    NamedTexts t{{}, 64};
    std::vector<LoadProblem> problems;
    LoadValueSlotHelp("@weapon\nV0 class\n@an_item_type_name_too_long\nx\n", "v.dat", t, problems);
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t[1].Name.str(), "weapon");
    EXPECT_EQ(t[1].Text.str(), "V0 class\r\n");
    // Names keep their first 20 characters.
    EXPECT_EQ(t[2].Name.str(), "an_item_type_name_to");
    ASSERT_NE(t.Find("weapon"), nullptr);
    EXPECT_EQ(t.Find("armor"), nullptr);
}

TEST(NamedTexts, BlocksBetweenSeparators)
{
    NamedTexts t;
    std::vector<LoadProblem> problems;
    // The first word of a block is its name, but the text keeps that word too. A line with only
    // "-" parts the blocks.
    LoadNamedTexts("enter A player enters.\nmore\n-\nleave Someone leaves.\n-\n", "t.dat", t, problems);
    ASSERT_EQ(t.Count(), 3) << "a final separator leaves an empty last entry";
    EXPECT_EQ(t[1].Name.str(), "enter");
    EXPECT_EQ(t[1].Text.str(), "enter A player enters.\r\nmore\r\n");
    EXPECT_EQ(t[2].Name.str(), "leave");
    EXPECT_EQ(t[2].Text.str(), "leave Someone leaves.\r\n");
    EXPECT_EQ(t[3].Name.str(), "");

    LoadNamedTexts("a first\n-\nb second\nthird line\n", "t.dat", t, problems);
    ASSERT_GE(t.Count(), 2);
    EXPECT_EQ(t[2].Text.str(), "b second\r\nthird line\r\n") << "the last line of the file is kept";

    // The last entry of the trigger tables is one line, with or without its line end.
    for (const char* last : {"none  no effect.\n", "none  no effect."}) {
        LoadNamedTexts(std::string("a first\n-\n") + last, "t.dat", t, problems);
        ASSERT_EQ(t.Count(), 2);
        EXPECT_EQ(t[2].Name.str(), "none");
        EXPECT_EQ(t[2].Text.str(), "none  no effect.\r\n");
    }
}

TEST(NameLists, OneEntryALine)
{
    NameList l;
    std::vector<LoadProblem> problems;
    LoadNameList("light\nscroll\nwand\n", "o.dat", l, problems);
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l[3].str(), "wand");
}

TEST(TableFiles, TheFilesOfTheProgramLoadWithoutAWarning)
{
    TableFiles t;
    const TableFilesResult r = LoadTableFiles(t, {(SourceDir() / "data").string()});
    ASSERT_TRUE(r.Ok) << r.Error;
    // Warnings[0] is read only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(r.Warnings.empty()) << r.Warnings[0].Text;
    EXPECT_GT(t.ActFlags.Count(), 15);
    EXPECT_EQ(t.SensorFlags.Count(), 7);
    EXPECT_EQ(t.ScreenHelp.Count(), 65);
    EXPECT_NE(t.ValueSlotHelp.Find("weapon"), nullptr);
    EXPECT_GT(t.ReleaseSignals.Count(), 5);
    EXPECT_GT(t.EffectTypes.Count(), 5);
    EXPECT_GE(t.ObjectTypes.Count(), 20);
    // A blank line in one of these files would load as an entry without a code and fail here.
    for (const FlagTable* f : {&t.ActFlags, &t.AffectFlags, &t.ExtraFlags, &t.WearFlags, &t.RoomFlags})
        for (int i = 1; i <= f->Count(); ++i)
            EXPECT_EQ((*f)[i].Code.size(), 1u);
}

TEST(TableFiles, AMissingFileNamesItselfAndTheFoldersSearched)
{
    TempDir empty;
    TableFiles t;
    const TableFilesResult r = LoadTableFiles(t, {empty.path().string(), "/nonexistent"});
    EXPECT_FALSE(r.Ok);
    // One missing file is named, though the folder lacks them all, and the folders are listed in
    // the order given.
    EXPECT_EQ(r.Error, "The table file actflg.dat was not found. Folders searched:\n  " + empty.path().string() +
                           "\n  /nonexistent");
}

}  // namespace
}  // namespace tirnel::test
