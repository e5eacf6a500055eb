// The resets of a room that the drops do not make: randomised exits, the order of a list, the
// limits of object resets.

#include <gtest/gtest.h>

#include "areafile/reset_order.h"
#include "document/document.h"
#include "edit/reset_ops.h"
#include "reset_fixture.h"
#include "spawn/first_reset.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

// The fixture's area with the resets given (hall 3050, yard 3051).
struct Resets {
    AreaModel area;
    explicit Resets(std::string_view resets)
    {
        std::string text = ResetFixture;
        text.replace(text.find("#RESETS\nS\n"), 10, "#RESETS\n" + std::string(resets) + "S\n");
        Recorder rec;
        EXPECT_EQ(Read(area, text, rec), ReadResult::Complete);
        area.AreaModified = false;
    }
    // The reset lines as a save orders them: "M 3000", "E 3010", "R 3050" ...
    std::vector<std::string> Sequence() const
    {
        std::vector<std::string> out;
        for (const ResetItem& it : ResetSequence(area)) {
            if (it.what == ResetItem::What::Node)
                out.push_back(std::string(1, ResetLetter(it.node->Kind)) + " " + std::string(it.node->Args[1].view()));
            else if (it.what == ResetItem::What::Line)
                out.push_back(std::string(it.line->Command.view()) + " " + std::string(it.line->Args[1].view()));
            else
                out.push_back("D " + std::string(area.Rooms[it.room].Vnum.view()));
        }
        return out;
    }
    TRoomRec& hall() { return area.Rooms[1]; }
};

TEST(ResetOps, RandomisedExitsAreTheRoomsRLine)
{
    Resets r("M 0 3000 1 3050 1\n");
    EXPECT_EQ(RoomShuffle(r.area, 1), 0);
    EXPECT_TRUE(SetRoomShuffle(r.area, 1, 3));
    EXPECT_TRUE(r.area.AreaModified);
    EXPECT_EQ(RoomShuffle(r.area, 1), 3);
    EXPECT_EQ(RoomShuffle(r.area, 2), 0);
    EXPECT_EQ(r.Sequence(), (std::vector<std::string>{"M 3000", "R 3050"}));
    EXPECT_EQ(spawn::FirstReset(r.area).Shuffled(3050), 3);
    // Changed in place, then taken away; a count a server refuses is refused.
    EXPECT_TRUE(SetRoomShuffle(r.area, 1, 6));
    EXPECT_EQ(r.area.Resets[r.area.Resets.Count()].Args[2], "6");
    EXPECT_FALSE(SetRoomShuffle(r.area, 1, 7));
    EXPECT_FALSE(SetRoomShuffle(r.area, 9, 1));
    EXPECT_EQ(RoomShuffle(r.area, 1), 6);
    EXPECT_TRUE(SetRoomShuffle(r.area, 1, 0));
    EXPECT_EQ(RoomShuffle(r.area, 1), 0);
    EXPECT_EQ(r.Sequence(), (std::vector<std::string>{"M 3000"}));
    // A line read from the file is found and kept where it was.
    Resets read("M 0 3000 1 3050 1\nR 0 3050 2\nM 0 3001 1 3051 1\n");
    EXPECT_EQ(RoomShuffle(read.area, 1), 2);
    EXPECT_TRUE(SetRoomShuffle(read.area, 1, 4));
    EXPECT_EQ(read.Sequence(), (std::vector<std::string>{"M 3000", "R 3050", "M 3001"}));
}

TEST(ResetOps, MovingAResetMovesItsLineAndWhatTheServerPlaces)
{
    // Limits count in the order of the lines: 2, 2, 3 place three guards; 3, 2, 2 place two.
    Resets r("M 0 3000 2 3050 5\nE 1 3010 -1 1\nM 0 3000 2 3050 5\nO 0 3013 0 3050\nP 1 3014 -1 3013 1\n"
             "M 0 3000 3 3050 5\nG 1 3012 -1\n");
    const auto guards = [&] { return spawn::FirstReset(r.area).mobiles.size(); };
    EXPECT_EQ(guards(), 3u);
    ResetList& top = r.hall().Resets;
    ASSERT_EQ(top.size(), 4u);
    MoveReset(r.area, 1, top, 3, 0);
    EXPECT_TRUE(r.area.AreaModified);
    EXPECT_EQ(top[0]->Args[2], "3");
    EXPECT_EQ(r.Sequence(),
              (std::vector<std::string>{"M 3000", "G 3012", "M 3000", "E 3010", "M 3000", "O 3013", "P 3014"}));
    EXPECT_EQ(guards(), 2u);
    // To the end: after the last reset and what hangs under it.
    MoveReset(r.area, 1, top, 0, 3);
    EXPECT_EQ(r.Sequence(),
              (std::vector<std::string>{"M 3000", "E 3010", "M 3000", "O 3013", "P 3014", "M 3000", "G 3012"}));
    // The read back file has the same order.
    EXPECT_EQ(guards(), 3u);
    // Out of range: nothing.
    r.area.AreaModified = false;
    MoveReset(r.area, 1, top, 0, 4);
    MoveReset(r.area, 1, top, 1, 1);
    EXPECT_FALSE(r.area.AreaModified);
}

TEST(ResetOps, AMobileTakesTheLinesOfAnotherAreasObjectsAlong)
{
    // 3999 is no object of this area: its G line stays a line, given to the mobile before it.
    Resets r("M 0 3000 1 3050 1\nG 1 3999 -1\nM 0 3001 1 3050 1\n");
    MoveReset(r.area, 1, r.hall().Resets, 0, 1);
    EXPECT_EQ(r.Sequence(), (std::vector<std::string>{"M 3001", "M 3000", "G 3999"}));
    MoveReset(r.area, 1, r.hall().Resets, 0, 1);
    EXPECT_EQ(r.Sequence(), (std::vector<std::string>{"M 3000", "G 3999", "M 3001"}));
}

// A "P" needs an object of its container's vnum made before it. 3013 is given to the guard,
// not placed in a room, so the "P" into it stays a line of its own after the "G".
TEST(ResetOps, AnOrderThatPutsIntoAContainerBeforeItIsMadeIsRefused)
{
    Resets r("M 0 3000 1 3050 1\nG 1 3013 -1\nP 1 3014 -1 3013 1\nM 0 3001 1 3050 1\n");
    const std::vector<std::string> read = r.Sequence();
    ASSERT_EQ(read, (std::vector<std::string>{"M 3000", "G 3013", "P 3014", "M 3001"}));
    const MoveOutcome refused = MoveReset(r.area, 1, r.hall().Resets, 0, 1);
    EXPECT_EQ(refused.What, MoveOutcome::Result::PutBeforeContainer);
    EXPECT_EQ(refused.Object, "3014");
    EXPECT_EQ(refused.Container, "3013");
    EXPECT_EQ(MoveMessage(r.area, refused),
              "This order cannot run on a server: a gem would go into a bag before a bag is made.");
    EXPECT_EQ(r.Sequence(), read);
    EXPECT_EQ(r.hall().Resets[0]->Args[1], "3000");
    EXPECT_FALSE(r.area.AreaModified);
    EXPECT_FALSE(CanUndo(r.area));
    // The cat before the guard keeps the bag before the gem.
    EXPECT_EQ(MoveReset(r.area, 1, r.hall().Resets, 1, 0).What, MoveOutcome::Result::Moved);
    EXPECT_EQ(r.Sequence(), (std::vector<std::string>{"M 3001", "M 3000", "G 3013", "P 3014"}));
    // A "P" that found no container before the move (one of another area) does not stop one.
    Resets other("P 1 3014 -1 3999 1\nM 0 3000 1 3050 1\nM 0 3001 1 3050 1\n");
    EXPECT_EQ(MoveReset(other.area, 1, other.hall().Resets, 1, 0).What, MoveOutcome::Result::Moved);
    EXPECT_EQ(MoveReset(other.area, 1, other.hall().Resets, 0, 0).What, MoveOutcome::Result::Nothing);
}

// The equipment of a mobile in another order: its lines stay behind the mobile, and the limits
// count in the new order (the ring with limit 1 first is made; after the one with limit 6 the
// world holds one already).
TEST(ResetOps, EquipmentMovedRunsInItsNewOrder)
{
    Resets r("M 0 3000 1 3050 1\nE 1 3010 6 2\nG 1 3012 -1\nE 1 3010 1 1\nM 0 3001 1 3050 1\n");
    const auto placed = [&] {
        std::vector<int> wear;
        const spawn::Spawn s = spawn::FirstReset(r.area);
        for (const spawn::Thing& t : s.things)
            if (t.vnum == 3010 && !t.chance)
                wear.push_back(t.wear);
        return wear;
    };
    EXPECT_EQ(placed(), (std::vector<int>{2}));
    TResetNode& guard = *r.hall().Resets[0];
    EXPECT_EQ(MoveReset(r.area, 1, guard.Equipment, 1, 0).What, MoveOutcome::Result::Moved);
    EXPECT_EQ(r.Sequence(), (std::vector<std::string>{"M 3000", "E 3010", "E 3010", "G 3012", "M 3001"}));
    EXPECT_EQ(guard.Equipment[0]->Args[3], "1");
    EXPECT_EQ(placed(), (std::vector<int>{1, 2}));
    // Back to the end: after the last of the list, still before the next mobile.
    EXPECT_EQ(MoveReset(r.area, 1, guard.Equipment, 0, 1).What, MoveOutcome::Result::Moved);
    EXPECT_EQ(r.Sequence(), (std::vector<std::string>{"M 3000", "E 3010", "E 3010", "G 3012", "M 3001"}));
    EXPECT_EQ(placed(), (std::vector<int>{2}));
    ASSERT_TRUE(Undo(r.area));
    EXPECT_EQ(placed(), (std::vector<int>{1, 2}));
}

TEST(ResetOps, ObjectLimitsAndTheirText)
{
    Resets r("M 0 3000 2 3050 1\nE 1 3010 -1 1\nG 1 3012 1\nO 0 3013 0 3050\nP 1 3014 -1 3013 1\n");
    TResetNode& mob = *r.hall().Resets[0];
    TResetNode& bag = *r.hall().Resets[1];
    TResetNode& gem = *bag.Contents[0];
    SetResetLimit(r.area, gem, "5");
    SetPutCount(r.area, gem, "3");
    EXPECT_TRUE(r.area.AreaModified);
    EXPECT_EQ(gem.Args[2], "5");
    EXPECT_EQ(gem.Args[4], "3");
    // A mobile's limits are the editor's "global" and "local"; an "O" has no count.
    SetResetLimit(r.area, mob, "9");
    SetPutCount(r.area, bag, "9");
    EXPECT_EQ(mob.Args[2], "2");
    EXPECT_EQ(bag.Args[4], "");
    const struct {
        const TResetNode& node;
        const char* text;
    } cases[] = {
        {mob, " [world 2, room 1]"},
        {*mob.Equipment[0], ""},  // -1: no limit
        {*mob.Contents[0], " [limit 1]"},
        {bag, ""},
        {gem, " [limit 5, count 3]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LimitsText(c.node), c.text) << c.node.Args[1].view();
    EXPECT_EQ(LimitsText(gem, false), " [limit 5]") << "the container list shows the count itself";
    EXPECT_EQ(spawn::FirstReset(r.area).things.size(), 6u);  // ring, stone, bag and three gems

    // The keys typed into one field of one reset are one step; another field starts another.
    SetResetLimit(r.area, gem, "1");
    SetResetLimit(r.area, gem, "12");
    SetPutCount(r.area, gem, "4");
    ASSERT_TRUE(Undo(r.area));
    EXPECT_EQ(gem.Args[4], "3");
    EXPECT_EQ(gem.Args[2], "12");
    ASSERT_TRUE(Undo(r.area));
    EXPECT_EQ(gem.Args[2], "5");
}

// What a server makes of a typed limit, as the check says it.
TEST(ResetOps, WhatTheServerMakesOfALimit)
{
    const struct {
        ResetKind kind;
        const char* limit;
        const char* count;
        bool keeper;
        const char* note;
        const char* text;
    } cases[] = {
        {ResetKind::Given, "-1", "", false, "no limit", ""},
        {ResetKind::Given, "1", "", false, "", " [limit 1]"},
        {ResetKind::Equipped, "0", "", false, "four resets in five give nothing, the fifth one", " [limit 0]"},
        {ResetKind::Equipped, "60", "", false, "the server takes 6", " [limit 60 (6)]"},
        {ResetKind::Given, "0", "", true, "shop stock: no limit", " [limit 0]"},
        {ResetKind::Put, "-1", "3", false, "no limit", " [count 3]"},
        {ResetKind::Put, "2", "5", false, "at most 2 put, not 5", " [limit 2, count 5]"},
        {ResetKind::Put, "60", "9", false, "the server takes 6; at most 6 put, not 9", " [limit 60 (6), count 9]"},
        {ResetKind::Put, "-3", "1", true, "four resets in five put nothing, the fifth one", " [limit -3, count 1]"},
        {ResetKind::Put, "5", "5", false, "", " [limit 5, count 5]"},
        {ResetKind::Put, "5", "0", false, "a count below 1 puts nothing in", " [limit 5, count 0]"},
        {ResetKind::Object, "0", "", false, "", ""},
    };
    for (const auto& c : cases) {
        TResetNode node;
        node.Kind = c.kind;
        node.Args[2] = c.limit;
        node.Args[4] = c.count;
        EXPECT_EQ(LimitNote(node, c.keeper), c.note) << c.limit << " " << c.count;
        EXPECT_EQ(LimitsText(node), c.text) << c.limit << " " << c.count;
    }
    Resets r("");
    TShopRec* shop = r.area.Shops.AppendNew();
    shop->Keeper = "3001";
    EXPECT_TRUE(KeepsShop(r.area, "3001"));
    EXPECT_FALSE(KeepsShop(r.area, "3000"));
}

TEST(ResetOps, DoorResetLinesOfARoom)
{
    Resets r("");
    TExitRec* north = r.hall().Exits.Add();
    north->Direction = 0;
    north->Locks = "1";
    north->DoorState = "1";
    TExitRec* up = r.hall().Exits.Add();
    up->Direction = 4;
    up->DoorState = "2";
    TExitRec* east = r.hall().Exits.Add();
    east->Direction = 1;
    EXPECT_EQ(DoorResetLines(r.area, 1), (std::vector<std::string>{"door north: closed", "door up: locked"}));
    EXPECT_TRUE(DoorResetLines(r.area, 2).empty());
}

}  // namespace
}  // namespace tirnel::test
