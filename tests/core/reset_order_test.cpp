// The places of the reset lines: a save writes them where they were read, and a reset made or
// moved in the editors goes after the resets of its list.

#include <gtest/gtest.h>

#include <functional>

#include "areafile/reader.h"
#include "areafile/reset_order.h"
#include "areafile/writer.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

// The lines of the "#RESETS" section of a save, blanks at their ends taken off.
std::vector<std::string> ResetLines(const AreaModel& area, FileForm form = FileForm::WithCoords)
{
    NoStatus quiet;
    const std::string text = AreaText(area, form, quiet);
    std::vector<std::string> lines;
    // The 9 is the length of "#RESETS\r\n", so reading starts at the first reset line. The save
    // must have the section.
    std::size_t at = text.find("#RESETS\r\n") + 9;
    // Stops at the line that is exactly "S". Comparing the whole line keeps a longer line that
    // merely begins with S in the result.
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos && text.compare(at, end - at, "S") != 0;
         at = end + 2) {
        std::string line = text.substr(at, end - at);
        // On a line of blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the line
        // becomes empty and is still kept.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

// Appends a reset without giving it a place among the saved lines; that is left to PlaceResetLine.
// The node is allocated on its own, so the returned reference holds when the list grows later.
TResetNode& Add(ResetList& list, ResetKind kind, std::array<BoundedText<8>, 5> args)
{
    auto node = std::make_unique<TResetNode>();
    node->Kind = kind;
    node->Args = args;
    list.push_back(std::move(node));
    return *list.back();
}

// Adds a mobile, an object and a gift to the mobile in a stock room, and checks both the saved
// lines and the tree read back from them.
TEST(ResetOrder, ResetsAppendedToAStockRoomSitWithItsResets)
{
    const std::filesystem::path file = CorpusDir() / "midgaard.are";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    Recorder rec;
    AreaModel area;
    ASSERT_EQ(ReadArea(area, file.string(), rec, rec), ReadResult::Complete);
    std::vector<std::string> expected = ResetLines(area, FileForm::Rom24);
    // The new lines are expected at index 2, right after this one, so the test stops here if the
    // stock area begins differently.
    ASSERT_EQ(expected[1].substr(0, 10), "E 1 3005 1") << "room 3001: Hassan and his scimitar, then the donation pit";

    TRoomRec& temple = area.Rooms[FindRoom(area, "3001")];
    TResetNode& mob = Add(temple.Resets, ResetKind::Mobile, {"0", "3005", "1", "3001", "1"});
    PlaceResetLine(area, mob);
    PlaceResetLine(area, Add(temple.Resets, ResetKind::Object, {"0", "3130", "1", "3001", ""}));
    // Placed last, yet its line is expected before that of the object, since it belongs under its
    // mobile.
    PlaceResetLine(area, Add(mob.Contents, ResetKind::Given, {"1", "3020", "-1", "", ""}));
    expected.insert(expected.begin() + 2, {"M 0 3005 1 3001 1", "G 1 3020 -1", "O 0 3130 1 3001"});
    EXPECT_EQ(ResetLines(area, FileForm::Rom24), expected);

    // Read back, the room's tree has the new resets at the end of its lists, and a second save
    // keeps every line where it was.
    NoStatus quiet;
    AreaModel back;
    ASSERT_EQ(ReadAreaText(back, AreaText(area, FileForm::WithCoords, quiet), "back.are", rec, rec),
              ReadResult::Complete);
    const TRoomRec& again = back.Rooms[FindRoom(back, "3001")];
    // Three and not five: the "E" and "G" lines hang under their mobiles and are not in the room's
    // own list.
    ASSERT_EQ(again.Resets.size(), 3u);
    EXPECT_EQ(again.Resets[0]->Args[1], "3011");
    EXPECT_EQ(again.Resets[1]->Args[1], "3005");
    ASSERT_EQ(again.Resets[1]->Contents.size(), 1u);
    EXPECT_EQ(again.Resets[2]->Args[1], "3130");
    EXPECT_EQ(ResetLines(back, FileForm::Rom24), expected);
}

// Rooms 1, 2 and 3; a mobile in room 2 whose "G" comes after an object of room 1 and a comment.
constexpr std::string_view Small = "#AREA\na~\nb~\nc~\n1 9\n#ROOMS\n#1\nx~\n~\n0 0 0\nS\n#2\nx~\n~\n0 0 0\nS\n"
                                   "#3\nx~\n~\n0 0 0\nS\n#0\n#RESETS\n* first\nM 0 10 1 2 1\nO 0 20 1 1\n* sword\n"
                                   "G 1 21 1\nS\n#$\n";

// Runs each edit on a fresh copy of Small and compares all reset lines, comments included, so a
// line that moves by mistake shows up too.
TEST(ResetOrder, WhereANewOrMovedResetGoes)
{
    struct Case {
        const char* what;
        std::function<void(AreaModel&)> edit;
        std::vector<std::string> lines;
    };
    // Rooms counts from 1, and Small has its rooms in the order 1, 2, 3, so the index is also the
    // vnum here.
    const auto room = [](AreaModel& a, int r) -> ResetList& { return a.Rooms[r].Resets; };
    const Case cases[] = {
        {"read and saved unchanged", [](AreaModel&) {},
         {"* first", "M 0 10 1 2 1", "O 0 20 1 1", "* sword", "G 1 21 1"}},
        {"a mobile in room 1 comes after the room's object and after the G of the mobile before it, past the comment",
         [&](AreaModel& a) { PlaceResetLine(a, Add(room(a, 1), ResetKind::Mobile, {"0", "11", "1", "1", "1"})); },
         {"* first", "M 0 10 1 2 1", "O 0 20 1 1", "* sword", "G 1 21 1", "M 0 11 1 1 1"}},
        {"an object in room 3, which has none, comes after the resets of room 2 (the G is one)",
         [&](AreaModel& a) { PlaceResetLine(a, Add(room(a, 3), ResetKind::Object, {"0", "22", "1", "3", ""})); },
         {"* first", "M 0 10 1 2 1", "O 0 20 1 1", "* sword", "G 1 21 1", "O 0 22 1 3"}},
        {"an object in room 1 comes after the room's object and the G that follows it",
         [&](AreaModel& a) { PlaceResetLine(a, Add(room(a, 1), ResetKind::Object, {"0", "22", "1", "1", ""})); },
         {"* first", "M 0 10 1 2 1", "O 0 20 1 1", "* sword", "G 1 21 1", "O 0 22 1 1"}},
        {"an object given to the mobile comes after what it has",
         [&](AreaModel& a) {
             PlaceResetLine(a, Add(room(a, 2)[0]->Contents, ResetKind::Given, {"1", "23", "1", "", ""}));
         },
         {"* first", "M 0 10 1 2 1", "O 0 20 1 1", "* sword", "G 1 21 1", "G 1 23 1"}},
        {"a G moved to another mobile without being placed goes under that one",
         [&](AreaModel& a) {
             // The new mobile is placed after the old "G" line. That "G" then has to leave its old
             // place, or it would still follow the first mobile.
             TResetNode& mob = Add(room(a, 1), ResetKind::Mobile, {"0", "11", "1", "1", "1"});
             PlaceResetLine(a, mob);
             mob.Contents.push_back(std::move(room(a, 2)[0]->Contents[0]));
             // The move leaves an empty pointer in the old list, and clearing takes it out before
             // the save walks the list.
             room(a, 2)[0]->Contents.clear();
         },
         {"* first", "M 0 10 1 2 1", "O 0 20 1 1", "* sword", "M 0 11 1 1 1", "G 1 21 1"}},
        {"a new door reset goes with its room's resets",
         [&](AreaModel& a) {
             // No reset node is added here: the "D" line comes from the exit itself. Room 1,
             // direction 0 and DoorState 2 give "D 0 1 0 2".
             TExitRec& exit = *a.Rooms[1].Exits.Add();
             exit.Locks = "1";
             exit.ToVnum = "2";
             exit.DoorState = "2";
         },
         {"* first", "M 0 10 1 2 1", "O 0 20 1 1", "* sword", "G 1 21 1", "D 0 1 0 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder rec;
        AreaModel area;
        ASSERT_EQ(Read(area, Small, rec), ReadResult::Complete);
        c.edit(area);
        EXPECT_EQ(ResetLines(area), c.lines);
    }

    // In an area made in the editors, with no places at all, a room's resets come after those of
    // the rooms before it, each list in its order.
    AreaModel made;
    for (const char* vnum : {"1", "2"})
        made.Rooms.AppendNew()->Vnum = vnum;
    // Nothing below calls PlaceResetLine, and room 2 is filled before room 1, so the order of the
    // save can come only from the tree.
    TResetNode& mob = Add(made.Rooms[2].Resets, ResetKind::Mobile, {"0", "10", "1", "2", "1"});
    Add(mob.Contents, ResetKind::Given, {"1", "21", "1", "", ""});
    Add(mob.Equipment, ResetKind::Equipped, {"1", "22", "1", "16", ""});
    Add(made.Rooms[1].Resets, ResetKind::Object, {"0", "20", "1", "1", ""});
    // Room 1 comes first although it was filled last, and the equipment of the mobile goes before
    // its contents although it was added after them.
    EXPECT_EQ(ResetLines(made), (std::vector<std::string>{"O 0 20 1 1", "M 0 10 1 2 1", "E 1 22 1 16", "G 1 21 1"}));
}

}  // namespace
}  // namespace tirnel::test
