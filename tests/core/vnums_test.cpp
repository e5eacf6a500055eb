// Find, where used, a vnum changed with its references, a referenced record deleted, and the area
// renumbered: on a small area that names its records from every kind of place, and on the stock
// areas, which must come back byte for byte and give the server the same world when moved.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "areafile/writer.h"
#include "model/text_ops.h"
#include "rom_world.h"
#include "test_support.h"
#include "tool_run.h"
#include "edit/room_ops.h"
#include "vnums/change.h"
#include "vnums/find.h"
#include "vnums/renumber.h"

namespace tirnel::test {
namespace {

// The arguments stand as in a reset line: Args[1] names the mobile or object, and Args[3] the
// room, the container or the place where it is worn, depending on the kind. Given resets leave the
// fourth one empty.
std::unique_ptr<TResetNode> Node(ResetKind kind, const char* vnum, const char* fourth = "")
{
    auto n = std::make_unique<TResetNode>();
    n->Kind = kind;
    n->Args = {"0", vnum, "1", fourth, ""};
    return n;
}

// Exits are numbered from 1 in the order they are added, not by direction, while ExitPresent is
// indexed by direction. So in room 101 Exit(1) is the one leading west and Exit(2) the one leading
// north.
TExitRec& Exit(TRoomRec& room, int direction, const char* to, const char* key = "-1")
{
    TExitRec& e = *room.Exits.Add();
    e.Direction = static_cast<std::int16_t>(direction);
    e.ToVnum = to;
    e.KeyVnum = key;
    e.Locks = "0";
    room.ExitPresent[static_cast<std::size_t>(direction)] = true;
    return e;
}

// Rooms 100-102, mobile 100, objects 100 (a key), 101 (a chest it locks) and 102 (a portal to
// room 102), named from every kind of place; room 101 leads to 3001 and room 100 resets mobile
// 3000, both of another area.
void SmallArea(AreaModel& area)
{
    // The range is wider than the records, which stop at 102. The tests of renumbering tell by
    // this whether the range comes from this line or from the records.
    area.AreaHeader.Vnums = "100 199";
    TMobRec& mob = *area.Mobs.AppendNew();
    mob.Vnum = "100";
    mob.Keywords = "keeper";
    mob.ShortDesc = "the Keeper of keys";
    mob.LongDesc.set("The keeper stands here.\r\n");
    for (const char* v : {"100", "101", "102"})
        area.Objs.AppendNew()->Vnum = v;
    area.Objs[1].ShortDesc = "a brass key";
    area.Objs[2].ItemType = "container";
    // The key is the third value. The 100 in the fifth is a plain number for a container, so it
    // must neither be listed as a use of object 100 nor change with it.
    area.Objs[2].Values = {"50", "AC", "100", "10", "100", "0", "0"};
    area.Objs[3].ItemType = "portal";
    // A portal keeps its target room in the fourth value and its key in the fifth, so the same
    // position that means nothing in the chest is a reference here.
    area.Objs[3].Values = {"0", "0", "0", "102", "100", "0", "0"};
    for (const char* v : {"100", "101", "102"})
        area.Rooms.AppendNew()->Vnum = v;
    area.Rooms[1].Name = "The Key Shop";
    area.Rooms[1].Description.set("Keys hang on every wall.\r\nA KEY of brass lies here.\r\n");
    Exit(area.Rooms[1], 1, "101", "100");
    Exit(area.Rooms[2], 3, "100");
    Exit(area.Rooms[2], 0, "3001");
    Exit(area.Rooms[3], 2, "100");

    // What the keeper wears and carries hangs below his own reset, so removing that one node takes
    // the key and the chest in room 100 away with it.
    auto keeper = Node(ResetKind::Mobile, "100", "100");
    keeper->Equipment.push_back(Node(ResetKind::Equipped, "100", "17"));
    keeper->Contents.push_back(Node(ResetKind::Given, "101"));
    area.Rooms[1].Resets.push_back(std::move(keeper));
    area.Rooms[1].Resets.push_back(Node(ResetKind::Mobile, "3000", "100"));
    auto chest = Node(ResetKind::Object, "101", "101");
    chest->Contents.push_back(Node(ResetKind::Put, "100", "101"));
    area.Rooms[2].Resets.push_back(std::move(chest));
    area.Rooms[3].Resets.push_back(Node(ResetKind::Mobile, "100", "102"));
    // This reset belongs to the area's own list and not to a room. It names an object of this area
    // but a room of another one, so a change may touch Args[1] and must leave Args[3].
    TResetRec& line = *area.Resets.AppendNew();
    line.Command = "O";
    line.Args = {"0", "101", "1", "3001", ""};

    area.Shops.AppendNew()->Keeper = "100";
    // The uneven blanks and the remark at the end are there to show that a changed vnum replaces
    // just the number within the line.
    area.Specials.AppendNew()->Line = "M  100   spec_cast_mage  * the keeper";
    area.Specials.AppendNew()->Line = "* M 100 a comment";
    // Linking comes last, when the rooms and their exits are all in place; the tests read
    // ExitLinked and ExitTarget afterwards.
    RelinkRooms(area);
}

// Each hit becomes one string, so a failed comparison shows readable lines, and comparing whole
// lists checks the order and finds duplicates as well.
std::vector<std::string> Texts(const std::vector<FoundItem>& items)
{
    std::vector<std::string> texts;
    for (const FoundItem& f : items)
        texts.push_back(std::string(FoundKindName(f.kind)) + " " + f.vnum + ": " + f.field + ": " + f.line);
    return texts;
}

TEST(WhereUsed, EveryPlaceThatNamesARecord)
{
    AreaModel area;
    SmallArea(area);
    // Object 101 is also used by the reset that puts the key into it, because a P reset names its
    // container in the fourth argument. The last two rows show that an unused vnum and an empty
    // one give an empty list.
    const struct {
        VnumKind kind;
        const char* vnum;
        std::vector<std::string> used;
    } cases[] = {
        {VnumKind::Mobile, "100",
         {"reset 100: reset M: M 0 100 1 100", "reset 102: reset M: M 0 100 1 102", "shop 100: keeper: 100 0 0 0 0 0 100 100 0 23",
          "special 100: mobile: M  100   spec_cast_mage  * the keeper"}},
        {VnumKind::Object, "100",
         {"room 100: key of exit east: 0 100 101", "reset 100: reset E: E 0 100 1 17", "reset 101: reset P: P 0 100 1 101",
          "object 101: key of container: 50 AC 100 10 100", "object 102: key of portal: 0 0 0 102 100"}},
        {VnumKind::Object, "101",
         {"reset 100: reset G: G 0 101 1", "reset 101: reset O: O 0 101 1 101", "reset 101: reset P: P 0 100 1 101",
          "reset line O: reset O: O 0 101 1 3001"}},
        {VnumKind::Room, "100",
         {"reset 100: reset M: M 0 100 1 100", "reset 100: reset M: M 0 3000 1 100", "room 101: exit west: 0 -1 100",
          "room 102: exit south: 0 -1 100"}},
        {VnumKind::Room, "102", {"reset 102: reset M: M 0 100 1 102", "object 102: portal to: 0 0 0 102 100"}},
        {VnumKind::Room, "103", {}},
        {VnumKind::Mobile, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " " + c.vnum);
        EXPECT_EQ(Texts(WhereUsed(area, c.kind, c.vnum)), c.used);
    }
    // The server reads "0100" as 100.
    EXPECT_EQ(WhereUsed(area, VnumKind::Room, "0100").size(), 4u);
}

TEST(Find, RecordsAndPlacesOfAVnumThenEveryLineThatHoldsTheText)
{
    AreaModel area;
    SmallArea(area);
    // The number matches a record of two kinds, and both come before the places that name it. The
    // reset and the portal contain 102 as text too, yet each is listed once.
    EXPECT_EQ(Texts(FindInArea(area, "102")),
              (std::vector<std::string>{"object 102: vnum: ", "room 102: vnum: ", "reset 102: reset M: M 0 100 1 102",
                                        "object 102: portal to: 0 0 0 102 100"}));
    // Without regard to case, one hit a line, the line as it stands.
    EXPECT_EQ(Texts(FindInArea(area, "key")),
              (std::vector<std::string>{"mobile 100: short: the Keeper of keys", "object 100: short: a brass key",
                                        "room 100: name: The Key Shop", "room 100: description: Keys hang on every wall.",
                                        "room 100: description: A KEY of brass lies here."}));
    EXPECT_EQ(Texts(FindInArea(area, "CAST_")), (std::vector<std::string>{"special 100: line: M  100   spec_cast_mage  * the keeper"}));
    // An empty search text is contained in every line, so it needs an answer of its own: no hits.
    EXPECT_TRUE(FindInArea(area, "").empty());
    EXPECT_TRUE(FindInArea(area, "dragon").empty());
}

TEST(ChangeVnum, EveryReferenceFollowsInOneChange)
{
    AreaModel area;
    SmallArea(area);
    VnumChange c = ChangeVnum(area, VnumKind::Object, 1, "150");
    EXPECT_FALSE(c.refused);
    // The five are the places WhereUsed lists for object 100: the exit's key, the E and the P
    // reset, and the keys of the container and of the portal.
    EXPECT_EQ(c.references, 5);
    EXPECT_EQ(c.message, "5 references to object 100 now name 150.");
    EXPECT_TRUE(area.AreaModified);
    EXPECT_EQ(area.Objs[1].Vnum, "150");
    EXPECT_EQ(area.Rooms[1].Exit(1).KeyVnum, "150");
    EXPECT_EQ(area.Objs[2].Values[2], "150");
    EXPECT_EQ(area.Objs[3].Values[4], "150");
    EXPECT_EQ(area.Rooms[2].Resets[0]->Contents[0]->Args[1], "150");
    EXPECT_TRUE(WhereUsed(area, VnumKind::Object, "100").empty());

    // The special keeps its spacing; the comment line is no reference.
    c = ChangeVnum(area, VnumKind::Mobile, 1, "1000");
    // Four references: the M resets in rooms 100 and 102, the shop and the special. The new vnum
    // is one digit longer, so the rest of the special's line has to shift and not be overwritten.
    EXPECT_EQ(c.references, 4);
    EXPECT_EQ(area.Specials[1].Line, "M  1000   spec_cast_mage  * the keeper");
    EXPECT_EQ(area.Specials[2].Line, "* M 100 a comment");
    EXPECT_EQ(area.Shops[1].Keeper, "1000");

    // A room: the exits that lead to it follow and stay linked; an exit that named its new vnum
    // before (of another area then) now leads to it.
    c = ChangeVnum(area, VnumKind::Room, 1, "3001");
    // Two of the four are the M resets within the room itself, since each names the room in its
    // fourth argument; the others are the exits from rooms 101 and 102.
    EXPECT_EQ(c.references, 4);
    EXPECT_EQ(area.Rooms[2].Exit(1).ToVnum, "3001");
    EXPECT_TRUE(area.Rooms[2].ExitLinked[0]);
    // ExitTarget holds the index of the room and is itself indexed by direction: 0 is the exit
    // that already named 3001, and 3 is the one that followed from 100.
    EXPECT_EQ(area.Rooms[2].ExitTarget[0], 1);
    EXPECT_EQ(area.Rooms[2].ExitTarget[3], 1);
}

TEST(ChangeVnum, RefusedWhenTakenOrEmptyAndSilentWhenNothingNamesIt)
{
    AreaModel area;
    SmallArea(area);
    // Cleared so that the check behind the loop can tell that neither a refusal nor a change to
    // the same vnum marks the area as modified.
    area.AreaModified = false;
    const struct {
        VnumKind kind;
        int index;
        const char* vnum;
        bool refused;
        const char* message;
    } cases[] = {
        {VnumKind::Object, 1, "101", true, "Another object has vnum 101 already: this one keeps 100."},
        {VnumKind::Room, 2, "0100", true, "Another room has vnum 0100 already: this one keeps 101."},
        {VnumKind::Mobile, 1, "", true, "A mobile needs a vnum: it keeps 100."},
        {VnumKind::Mobile, 1, "100", false, ""},
    };
    // The rows share one area, since none of them may change it. Vnums are compared as numbers, so
    // 0100 collides with room 100, while a record is not in its own way when it is given the vnum
    // it has.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vnum);
        const VnumChange r = ChangeVnum(area, c.kind, c.index, c.vnum);
        EXPECT_EQ(r.refused, c.refused);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_FALSE(area.AreaModified);
    EXPECT_EQ(area.Objs[1].Vnum, "100");

    const VnumChange none = ChangeVnum(area, VnumKind::Mobile, 1, "777");
    EXPECT_FALSE(none.refused);
    EXPECT_EQ(none.references, 4);
    area.Mobs.AppendNew()->Vnum = "555";
    EXPECT_EQ(ChangeVnum(area, VnumKind::Mobile, 2, "556").message, "");

    // After an editor's commit: the references follow, or the record gets its vnum back.
    area.Mobs[1].Vnum = "778";
    EXPECT_EQ(FollowVnumChange(area, VnumKind::Mobile, 1, "777").references, 4);
    EXPECT_EQ(area.Shops[1].Keeper, "778");
    area.Mobs[1].Vnum = "556";
    EXPECT_TRUE(FollowVnumChange(area, VnumKind::Mobile, 1, "778").refused);
    EXPECT_EQ(area.Mobs[1].Vnum, "778");
    // The record and the shop are set back by hand, without moving the other references: the
    // resets and the special still name 778. That leaves the shop as the one reference to 777, so
    // without the rule for twins the count below would be 1.
    area.Mobs[1].Vnum = "777";
    area.Shops[1].Keeper = "777";

    // Two mobiles of one vnum: the references may mean the other one, so they stay.
    area.Mobs[2].Vnum = "777";
    const VnumChange twin = ChangeVnum(area, VnumKind::Mobile, 2, "778");
    EXPECT_EQ(twin.references, 0);
    EXPECT_EQ(area.Shops[1].Keeper, "777");
}

TEST(DeleteReferenced, TheQuestionNamesWhatGoesAndYesTakesItAway)
{
    AreaModel area;
    SmallArea(area);
    // The two rooms are 100 and 102. The reset of mobile 3000 in room 100 is not counted, as it
    // names another mobile.
    EXPECT_EQ(DeleteQuestion(area, VnumKind::Mobile, 1),
              "Mobile 100 is reset in 2 rooms, keeps shop 100 and has a special. Delete it and them ?");
    // The E reset in room 100 and the P reset in room 101 make the two rooms. The exit, the chest
    // and the portal outlive the key, so the question says that they just lose it.
    EXPECT_EQ(DeleteQuestion(area, VnumKind::Object, 1),
              "Object 100 is reset in 2 rooms, opens 1 exit (its key is taken off) and opens 2 containers or portals "
              "(their key is taken off). Delete it and them ?");
    EXPECT_EQ(DeleteQuestion(area, VnumKind::Object, 2),
              "Object 101 is reset in 2 rooms, holds 1 reset put into it and is named by 1 reset line. Delete it and them ?");
    // The resets within room 100 name it as well, but the question speaks only of what other rooms
    // lose.
    EXPECT_EQ(DeleteQuestion(area, VnumKind::Room, 1),
              "Room 100 is where 2 exits of other rooms lead. Delete it and them ?");
    EXPECT_EQ(DeleteQuestion(area, VnumKind::Room, 2), "Room 101 is where 1 exit of another room leads. Delete it and them ?");
    // A portal stays when its target goes, so nothing is deleted along with the room, and the
    // question ends in "Delete it" without "and them".
    EXPECT_EQ(DeleteQuestion(area, VnumKind::Room, 3), "Room 102 is where 1 portal leads (it will lead nowhere). Delete it ?");
    area.Objs.AppendNew()->Vnum = "199";
    EXPECT_EQ(DeleteQuestion(area, VnumKind::Object, 4), "");

    area.AreaModified = false;
    // The count covers the two M resets, the shop and the special. The key and the chest that go
    // with the keeper's reset are not counted on their own.
    EXPECT_EQ(RemoveReferences(area, VnumKind::Mobile, 1), 4);
    EXPECT_TRUE(area.AreaModified);
    EXPECT_EQ(area.Shops.Count(), 0);
    EXPECT_EQ(area.Specials.Count(), 1);  // the comment stays
    ASSERT_EQ(area.Rooms[1].Resets.size(), 1u);  // the keeper, his key and his chest gone
    EXPECT_EQ(area.Rooms[1].Resets[0]->Args[1], "3000");
    EXPECT_TRUE(area.Rooms[3].Resets.empty());

    // Four and not the five of WhereUsed, because the E reset already went with the keeper. The
    // order of these three removals therefore matters to the numbers.
    EXPECT_EQ(RemoveReferences(area, VnumKind::Object, 1), 4);
    // No key is written differently by place: -1 on an exit, 0 in the values of an object.
    EXPECT_EQ(area.Rooms[1].Exit(1).KeyVnum, "-1");
    EXPECT_EQ(area.Objs[2].Values[2], "0");
    EXPECT_EQ(area.Objs[3].Values[4], "0");
    // The key's reset goes, but the chest it was put into remains as the reset that held it.
    EXPECT_TRUE(area.Rooms[2].Resets[0]->Contents.empty());

    EXPECT_EQ(RemoveReferences(area, VnumKind::Room, 1), 2);
    EXPECT_EQ(area.Rooms[2].ExitCount(), 1);
    // The exit to 3001 was the second one and moved up when the first was removed, so an index
    // kept from before a removal may mean another exit.
    EXPECT_EQ(area.Rooms[2].Exit(1).ToVnum, "3001");
    EXPECT_FALSE(area.Rooms[2].ExitPresent[3]);
    EXPECT_EQ(area.Rooms[3].ExitCount(), 0);
    // RemoveReferences leaves the record itself in place. The reset of mobile 3000 still stands in
    // room 100, but a reset within the room is no reason to ask.
    EXPECT_EQ(DeleteQuestion(area, VnumKind::Room, 1), "");
}

TEST(Renumber, MovesRecordsAndReferencesOfTheRangeAndLeavesOtherAreas)
{
    AreaModel area;
    SmallArea(area);
    area.AreaModified = false;
    const RenumberResult r = RenumberArea(area, 24000);
    ASSERT_FALSE(r.refused) << r.message;
    // One mobile, three objects and three rooms make the 7 records. The 21 references are 12
    // arguments of resets, 4 exit targets and keys, 3 values of objects, the shop's keeper and the
    // special. The header's range is moved but not counted.
    EXPECT_EQ(r.message, "The area moved to the vnums 24000-24099: 7 records and 21 references.");
    EXPECT_TRUE(area.AreaModified);
    EXPECT_EQ(area.AreaHeader.Vnums, "24000 24099");
    EXPECT_EQ(area.Mobs[1].Vnum, "24000");
    EXPECT_EQ(area.Rooms[3].Vnum, "24002");
    EXPECT_EQ(area.Rooms[2].Exit(1).ToVnum, "24000");
    EXPECT_EQ(area.Rooms[2].Exit(2).ToVnum, "3001");  // another area's room
    EXPECT_EQ(area.Rooms[1].Resets[1]->Args[1], "3000");
    EXPECT_EQ(area.Rooms[1].Resets[1]->Args[3], "24000");
    EXPECT_EQ(area.Resets[1].Args[1], "24001");
    EXPECT_EQ(area.Resets[1].Args[3], "3001");
    EXPECT_EQ(area.Objs[3].Values[3], "24002");
    EXPECT_EQ(area.Specials[1].Line, "M  24000   spec_cast_mage  * the keeper");
    EXPECT_EQ(area.Rooms[1].Exit(1).KeyVnum, "24000");
    // An exit without a key holds -1, which lies outside the range and must not be shifted by
    // 23900 like a vnum.
    EXPECT_EQ(area.Rooms[2].Exit(1).KeyVnum, "-1");
}

TEST(Renumber, RefusedWhenTheNewRangeCannotHoldTheArea)
{
    // The new range is as long as the old one, so 100-199 moved to 3001 would end at 3100. The
    // exit north of room 101 and the reset line both name 3001, and the exit is reported first;
    // the last row removes that exit to get to the reset line.
    const struct {
        const char* name;
        void (*change)(AreaModel&);
        std::int32_t first;
        const char* message;
    } cases[] = {
        {"below 1", [](AreaModel&) {}, 0, "The vnums 0-99 do not fit: a server holds vnums from 1 to 32767."},
        {"below 0", [](AreaModel& a) { a.AreaHeader.Vnums = "99 199"; }, -1,
         "The vnums -1-99 do not fit: a server holds vnums from 1 to 32767."},
        {"past the highest", [](AreaModel&) {}, 32700, "The vnums 32700-32799 do not fit: a server holds vnums from 1 to 32767."},
        {"a record outside the range", [](AreaModel& a) { a.Objs[2].Vnum = "250"; }, 500,
         "Object 250 lies outside the area's vnums 100-199: the area cannot move to 500-599."},
        {"a vnum that is no number", [](AreaModel& a) { a.Rooms[3].Vnum = "xx02"; }, 500,
         "Room xx02 has no number for a vnum 100-199: the area cannot move to 500-599."},
        {"another area's room inside", [](AreaModel&) {}, 3001,
         "The vnums 3001-3100 hold 3001, which the exit north of room 101 names in another area: the area cannot move there."},
        {"another area's mobile inside", [](AreaModel&) {}, 2950,
         "The vnums 2950-3049 hold 3000, which the reset M in room 100 names in another area: the area cannot move there."},
        {"another area's room in a reset line", [](AreaModel& a) { a.Rooms[2].Exits.Remove(2); }, 3001,
         "The vnums 3001-3100 hold 3001, which the reset line O 0 101 1 3001 names in another area: the area cannot move there."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a fresh area, because its change may alter a record or the header
        // before the move is tried.
        AreaModel area;
        SmallArea(area);
        c.change(area);
        area.AreaModified = false;
        const RenumberResult r = RenumberArea(area, c.first);
        EXPECT_TRUE(r.refused);
        EXPECT_EQ(r.message, c.message);
        EXPECT_FALSE(area.AreaModified);
        // The first mobile still has its old vnum, so the checks come before the first record is
        // changed and a refusal leaves no area half moved.
        EXPECT_EQ(area.Mobs[1].Vnum, "100");
    }
    // Without a vnums line the records give the range.
    AreaModel area;
    SmallArea(area);
    // The range is now 100-102, from the lowest to the highest record, so the move to 150 adds 50
    // and room 102 becomes 152. The empty line stays empty and is not filled in.
    area.AreaHeader.Vnums = "";
    const RenumberResult r = RenumberArea(area, 150);
    EXPECT_FALSE(r.refused) << r.message;
    EXPECT_EQ(area.Rooms[3].Vnum, "152");
    EXPECT_EQ(area.AreaHeader.Vnums, "");
}

TEST(Renumber, EveryStockAreaThereAndBackIsTheSameFile)
{
    const auto files = StockAreas();
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    NoStatus quiet;
    int moved = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        Recorder rec;
        AreaModel area;
        ReadArea(area, file.string(), rec, rec);
        AreaRange range;
        if (!AreaVnumRange(area, range) || !IsNumber(area.AreaHeader.Vnums.view().substr(0, 1)))
            continue;  // the unfilled template
        // The text is compared with what the same writer makes of the area before the move, not
        // with the bytes on disk, so differences in how a file was laid out do not count.
        const std::string before = AreaText(area, FileForm::WithCoords, quiet);
        const RenumberResult there = RenumberArea(area, 20000);
        ASSERT_FALSE(there.refused) << there.message;
        // Without this check a move that did nothing would pass the way there and back.
        EXPECT_NE(AreaText(area, FileForm::WithCoords, quiet), before);
        const RenumberResult back = RenumberArea(area, range.First);
        ASSERT_FALSE(back.refused) << back.message;
        // An unequal count means that one of the two moves missed a reference, or took a number
        // for one that the other left alone.
        EXPECT_EQ(back.references, there.references);
        EXPECT_TRUE(AreaText(area, FileForm::WithCoords, quiet) == before) << "not the same file after the way back";
        ++moved;
    }
    // Skipped files are not counted, so the test fails if the reader stops finding the range of an
    // area instead of passing with less work done.
    EXPECT_EQ(moved, 48);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The server's world with every vnum of the moved ranges put where the renumbering put it.
class VnumMap {
public:
    // After Add(100, 199, 23900) the word 105 becomes 24005. The ranges hold the old vnums, and a
    // word is moved once, by the first range that contains it.
    void Add(long first, long last, long step) { ranges_.push_back({first, last, step}); }
    // A vnum of a moved range (0, none, moves only as the bound of a range).
    std::string operator()(const std::string& word, bool bound = false) const
    {
        if (!IsNumber(word))
            return word;
        const long n = ParseNumber(word);
        for (const auto& r : ranges_)
            if ((n > 0 || bound) && n >= r[0] && n <= r[1])
                return std::to_string(n + r[2]);
        return word;
    }

    // The fact with its vnums moved: the record's own, an exit's target and key, a container's
    // or portal's key and target, a shop's keeper, the vnums of a reset, an area's range.
    std::string Fact(const std::string& line, const std::set<std::string>& containers,
                     const std::set<std::string>& portals) const
    {
        // The words before the first text, split at each blank so that they join back as they were.
        const std::size_t quote = std::min(line.find('"'), line.size());
        std::vector<std::string> w;
        // Two blanks in a row give an empty word, and so does a blank right before the quote: in
        // room 5 name "x" the words are room, 5, name and an empty one. Joined with single blanks,
        // they give the same line again.
        for (std::size_t start = 0;;) {
            const std::size_t blank = line.find(' ', start);
            if (blank == std::string::npos || blank >= quote) {
                w.push_back(line.substr(start, quote - start));
                break;
            }
            w.push_back(line.substr(start, blank - start));
            start = blank + 1;
        }
        // The code below looks at the third word, so a shorter fact goes back unchanged.
        if (w.size() < 3)
            return line;
        // Moves one word in place and passes over a position the line does not have. For an area
        // fact the words are bounds, where 0 is moved too if a range contains it.
        const auto at = [&](std::size_t i) {
            if (i < w.size())
                w[i] = (*this)(w[i], w[0] == "area");
        };
        // A copy, taken before at(1) rewrites the word: the sets of containers and portals hold
        // the old vnums, so a lookup with the moved one would miss.
        const std::string key = w[1];
        if (w[0] == "mob" || w[0] == "obj" || w[0] == "room") {
            at(1);
            if (w[0] == "room" && w[2] == "exit" && w.size() > 7 && w[4] == "to")
                at(5), at(7);
            if (w[0] == "mob" && w[2] == "shop" && w.size() > 4)
                at(4);
            // The first value is word 3, so a container's key, its third value, is word 5, and a
            // portal's target and key are words 6 and 7. For other items these positions are plain
            // numbers and stay.
            if (w[0] == "obj" && w[2] == "value") {
                if (containers.count(key))
                    at(5);
                if (portals.count(key))
                    at(6), at(7);
            }
        } else if (w[0] == "reset" && w.size() > 4 && !w[3].empty()) {
            // The letter of the reset decides which words are vnums: word 4 for the seven letters
            // listed, and word 6 just for M, O and P, where it names the room or the container.
            const char c = w[3][0];
            if (std::string_view("MOPGEDR").find(c) != std::string_view::npos)
                at(4);
            if (c == 'M' || c == 'O' || c == 'P')
                at(6);
        } else if (w[0] == "area" && w[2] == "vnums") {
            at(3), at(4);
        }
        std::string out = w[0];
        for (std::size_t i = 1; i < w.size(); ++i)
            out += " " + w[i];
        // What follows the first quote is added untouched, so a number within a text is not taken
        // for a vnum.
        return out + line.substr(quote);
    }

private:
    std::vector<std::array<long, 3>> ranges_;
};

TEST(Renumber, TheStockWorldWithEveryAreaMovedIsTheSameWorld)
{
    const std::string dump = ReadFile(CorpusDir() / "world" / "stock-world.txt");
    const std::string list = ReadFile(CorpusDir() / "area.lst");
    if (dump.empty() || list.empty())
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    std::vector<std::string> files;
    {
        std::istringstream in(list);
        for (std::string name; in >> name && name != "$";)
            if (name != "social.are")
                files.push_back(name);
    }
    // Every area read, each moved up to a range of its own from 20000 on, and every area told
    // of the moves of the others.
    std::vector<std::unique_ptr<AreaModel>> areas(files.size());
    std::vector<AreaRange> ranges(files.size());
    std::vector<std::int32_t> steps(files.size(), 0);
    VnumMap map;
    std::int32_t next = 20000;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string bytes = ReadFile(CorpusDir() / files[i]);
        // A listed file that does not begin with an area's heading gets no model. Its slot stays
        // null, which the loops below test for, and it is loaded later as it stands on disk.
        if (bytes.rfind("#AREA", 0) != 0)
            continue;
        areas[i] = std::make_unique<AreaModel>();
        Recorder rec;
        ASSERT_EQ(ReadAreaText(*areas[i], bytes, files[i], rec, rec), ReadResult::Complete);
        ASSERT_TRUE(AreaVnumRange(*areas[i], ranges[i]));
        steps[i] = next - ranges[i].First;
        map.Add(ranges[i].First, ranges[i].Last, steps[i]);
        // The next area begins right behind this one: after a range of 100 vnums placed at 20000,
        // it starts at 20100. So the new ranges cannot overlap.
        next += ranges[i].Last - ranges[i].First + 1;
    }
    // This is a second pass because all ranges and steps have to be known first. MoveReferences
    // gets the old range, and as long as the old ranges lie below 20000, a reference that has been
    // moved is not caught again by an area moved later.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!areas[i])
            continue;
        SCOPED_TRACE(files[i]);
        const RenumberResult r = RenumberArea(*areas[i], ranges[i].First + steps[i]);
        ASSERT_FALSE(r.refused) << r.message;
        for (std::size_t k = 0; k < files.size(); ++k)
            if (k != i && areas[k])
                MoveReferences(*areas[k], ranges[i], steps[i]);
    }
    RomWorld world;
    NoStatus quiet;
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        std::string text;
        if (areas[i]) {
            text = AreaText(*areas[i], FileForm::Rom24, quiet);
        } else {
            text = ReadFile(CorpusDir() / files[i]);
        }
        ASSERT_TRUE(world.Load(files[i], text)) << world.Error();
    }

    std::vector<std::string> oracle;
    std::set<std::string> containers, portals;
    // The sets must be complete before the first fact is mapped, since the fact with an object's
    // values may stand ahead of the one with its type. That is why the mapping has a loop of its
    // own below.
    for (const std::string& line : Lines(dump)) {
        if (!IsRomFact(line))
            continue;
        oracle.push_back(line);
        if (line.rfind("obj ", 0) == 0 && line.find(" item_type 15 ") != std::string::npos)
            containers.insert(line.substr(4, line.find(' ', 4) - 4));
        if (line.rfind("obj ", 0) == 0 && line.find(" item_type 29 ") != std::string::npos)
            portals.insert(line.substr(4, line.find(' ', 4) - 4));
    }
    std::vector<std::string> expected;
    for (const std::string& line : oracle)
        expected.push_back(map.Fact(line, containers, portals));
    // The facts are sorted after the mapping, because new vnums change their order as text, and
    // set_difference needs both of its lists sorted the same way.
    std::sort(expected.begin(), expected.end());
    const std::vector<std::string> actual = world.Facts();
    EXPECT_EQ(actual.size(), expected.size());
    std::vector<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(), std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " facts missing, the first: " << missing.front();
    EXPECT_TRUE(extra.empty()) << extra.size() << " facts not expected, the first: " << extra.front();
}

TEST(Renumber, TheCommandMovesAFileAndBack)
{
    const auto files = StockAreas();
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    TempDir dir;
    const std::string in = (CorpusDir() / "school.are").string();
    const auto at = [&](const char* name) { return (dir.path() / name).string(); };
    // The unmoved file goes through the tool's writer as well, so the comparison below is between
    // two files written the same way.
    ASSERT_EQ(Tool("convert " + in + " " + at("plain.are")).status, 0);
    ASSERT_EQ(Tool("renumber " + in + " " + at("moved.are") + " --to 24000 2>/dev/null").status, 0);
    ASSERT_EQ(Tool("renumber " + at("moved.are") + " " + at("back.are") + " --to 3700 2>/dev/null").status, 0);
    // The header's line must show the moved range with both bounds, here 100 vnums from 24000 on.
    EXPECT_NE(ReadFile(at("moved.are")).find("\r\n24000 24099\r\n"), std::string::npos);
    EXPECT_TRUE(ReadFile(at("back.are")) == ReadFile(at("plain.are")));
    // Refused: nothing written, the reason on standard error, status 1.
    const ToolRun refused = Tool("renumber " + in + " " + at("no.are") + " --to 32700 2>&1");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("do not fit"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(at("no.are")));
    // A value that is no number is a mistake in the command line and gives status 2, unlike the
    // refused move above, which gives 1.
    EXPECT_EQ(Tool("renumber " + in + " " + at("no.are") + " --to x 2>/dev/null").status, 2);
}

}  // namespace
}  // namespace tirnel::test
