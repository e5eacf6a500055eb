/*
 * Runs the room and exit editing calls on small areas built in memory and checks what they leave
 * in the model. A room's exits form a list in order of adding, while ExitPresent, ExitLinked and
 * ExitTarget hold one entry for each direction, so an edit has to keep both in step. Rooms and
 * exits are numbered from 1, and an add that returns 0 has done nothing. Where the setup has
 * already set AreaModified, MarkSaved clears it so that the next check sees the tested call alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document.h"
#include "areafile/automap.h"
#include "edit/exit_ops.h"
#include "edit/room_ops.h"
#include "mapcore/geometry.h"
#include "test_support.h"

namespace tirnel {
namespace {

using test::AddRoom;

// Gives the directions in list order with repeats kept, so one comparison checks the number of
// exits, their order and two exits that share a direction.
std::vector<int> Directions(const TRoomRec& room)
{
    std::vector<int> d;
    for (const TExitRec& e : room.Exits)
        d.push_back(e.Direction);
    return d;
}

TEST(NewRoom, VnumIsTheFirstFreeOfTheRangeAndPlacesAtTheCursor)
{
    // `last` is the vnum of a room already there, null for an empty area. "199" shows that the
    // search starts at the bottom of the range, not after the last room, and "xx99" that a vnum
    // which is no number takes no place in it.
    struct Case {
        const char* last;
        const char* next;
    } cases[] = {{nullptr, "100"}, {"100", "101"}, {"199", "100"}, {"xx99", "100"}};
    for (const Case& c : cases) {
        AreaModel area;
        area.AreaHeader.Vnums = "100 199";
        if (c.last)
            AddRoom(area, c.last, 0, 0);
        MapState state;
        state.CursorX = 30;
        state.CursorY = -40;
        state.CurrentZ = 20;
        const int i = NewRoom(area, state);
        // The new room goes to the end, so its index equals the count. This has to hold before the
        // index is used below.
        ASSERT_EQ(i, area.Rooms.Count());
        const TRoomRec& r = area.Rooms[i];
        EXPECT_EQ(r.Vnum, c.next) << (c.last ? c.last : "empty area");
        EXPECT_EQ(r.X, 30);
        EXPECT_EQ(r.Y, -40);
        EXPECT_EQ(r.Z, 20);
        EXPECT_TRUE(r.HasCoords);
        // At level 20 the square is drawn 5 to the right, and its left edge lies 5 left of its
        // centre, so the two cancel: 30 + 5 - 5 = 30.
        EXPECT_EQ(Box(area, state, i)[0][0], area.Bounds.OriginX + 30 + 5 - 5);
        EXPECT_TRUE(area.AreaModified);
    }
}

TEST(NewRoom, FullTableDoesNothing)
{
    // Only the count matters here, so all the rooms may share one vnum. AddRoom leaves
    // AreaModified clear, which is why no MarkSaved is needed before the last check.
    AreaModel area;
    for (int i = 0; i < RoomCapacity; ++i)
        AddRoom(area, "1", 0, 0);
    MapState state;
    EXPECT_EQ(NewRoom(area, state), 0);
    EXPECT_EQ(area.Rooms.Count(), RoomCapacity);
    EXPECT_FALSE(area.AreaModified);
}

TEST(ConnectRooms, DirectionsByAxis)
{
    // `s` and `t` are x, y, z, and `ds` and `dt` the directions of the exits each room gets,
    // always a pair of opposites. A smaller y is further north: s at y 40 and t at y 0 give s the
    // exit 0 and t the exit 2. Rooms that differ on more than one axis are refused, and two in the
    // same place are joined as up and down.
    struct Case {
        const char* name;
        std::array<int, 3> s, t;
        int ds, dt;  // -1: not connected
    } cases[] = {
        {"t north of s", {0, 40, 0}, {0, 0, 0}, 0, 2},
        {"t south of s", {0, 0, 0}, {0, 40, 0}, 2, 0},
        {"t west of s", {40, 0, 0}, {0, 0, 0}, 3, 1},
        {"t east of s", {0, 0, 0}, {40, 0, 0}, 1, 3},
        {"t above s", {0, 0, 0}, {0, 0, 20}, 4, 5},
        {"t below s", {0, 0, 20}, {0, 0, 0}, 5, 4},
        {"same place", {10, 10, 0}, {10, 10, 0}, 4, 5},
        {"off every axis", {0, 0, 0}, {20, 20, 0}, -1, -1},
        {"same x, other level", {0, 0, 0}, {0, 20, 20}, -1, -1},
    };
    for (const Case& c : cases) {
        AreaModel area;
        AddRoom(area, "a", c.s[0], c.s[1], c.s[2]);
        AddRoom(area, "b", c.t[0], c.t[1], c.t[2]);
        MapState state;
        const bool connected = ConnectRooms(area, 1, 2);
        EXPECT_EQ(connected, c.ds >= 0) << c.name;
        EXPECT_EQ(area.AreaModified, connected) << c.name;
        // A refusal must leave neither room with half of the pair.
        if (!connected) {
            EXPECT_EQ(area.Rooms[1].ExitCount() + area.Rooms[2].ExitCount(), 0) << c.name;
            continue;
        }
        const TRoomRec& a = area.Rooms[1];
        const TRoomRec& b = area.Rooms[2];
        ASSERT_EQ(Directions(a), std::vector<int>{c.ds}) << c.name;
        ASSERT_EQ(Directions(b), std::vector<int>{c.dt}) << c.name;
        // ToVnum names the other room by its vnum, ExitTarget by its index in Rooms; the two have
        // to agree.
        EXPECT_EQ(a.Exit(1).ToVnum, "b");
        EXPECT_EQ(b.Exit(1).ToVnum, "a");
        EXPECT_TRUE(a.ExitPresent[c.ds] && a.ExitLinked[c.ds]);
        EXPECT_EQ(a.ExitTarget[c.ds], 2);
        EXPECT_EQ(b.ExitTarget[c.dt], 1);
    }
}

TEST(ConnectRooms, NewExitFieldsAndTwiceInOneDirection)
{
    AreaModel area;
    AddRoom(area, "a", 0, 0);
    // At 40 to the east, with 5 of each square on the near side, 40 - 5 - 5 = 30 pixels lie
    // between the facing edges; the last check measures this.
    AddRoom(area, "b", 40, 0);
    MapState state;
    ASSERT_TRUE(ConnectRooms(area, 1, 2));
    const TExitRec& e = area.Rooms[1].Exit(1);
    EXPECT_EQ(e.Description.str(), "") << "no blank that the doors dialog would show";
    EXPECT_TRUE(e.Description.present());
    EXPECT_EQ(e.Keywords, "");
    EXPECT_EQ(e.Locks, "0");
    EXPECT_EQ(e.KeyVnum, "-1");
    EXPECT_EQ(e.DoorState, "0");
    // A second connection is not refused: each room gets another exit of the same direction behind
    // the first.
    ASSERT_TRUE(ConnectRooms(area, 1, 2));
    EXPECT_EQ(Directions(area.Rooms[1]), (std::vector<int>{1, 1}));
    EXPECT_EQ(Directions(area.Rooms[2]), (std::vector<int>{3, 3}));
    // The line is drawn from the edge of one square to the facing edge of the other.
    EXPECT_EQ(ExitLines(area, state, 1, 1)[2] - ExitLines(area, state, 1, 1)[0], 30);
}

TEST(ConnectRooms, RefusesItselfAndFullRooms)
{
    AreaModel area;
    AddRoom(area, "a", 0, 0);
    AddRoom(area, "b", 0, 40);
    MapState state;
    EXPECT_FALSE(ConnectRooms(area, 1, 1));
    // There is no room 7, so an index past the end is refused like a room joined to itself.
    EXPECT_FALSE(ConnectRooms(area, 1, 7));
    for (int k = 0; k < 6; ++k)
        AddExit(area, 2, 0);
    // AddExit has set AreaModified while filling room 2 with six exits.
    MarkSaved(area);
    // Tried from both sides: room 1 has space for its exit, but must not get it when the full room
    // cannot take the way back.
    EXPECT_FALSE(ConnectRooms(area, 1, 2));
    EXPECT_FALSE(ConnectRooms(area, 2, 1));
    EXPECT_EQ(area.Rooms[1].ExitCount(), 0);
    EXPECT_FALSE(area.AreaModified);
}

TEST(DeleteRoom, RelinksTheOthersAndLeavesExitsIntoItAsExitsOut)
{
    AreaModel area;
    AddRoom(area, "a", 0, 0);
    AddRoom(area, "b", 40, 0);
    AddRoom(area, "c", 80, 0);
    MapState state;
    ConnectRooms(area, 1, 2);
    ConnectRooms(area, 2, 3);
    // Everything in the state that holds a room index is set before the delete. The connect source
    // is room 3, not the deleted one, yet connecting has to end too, because room "c" moves from
    // index 3 to 2 and the stored 3 would be stale.
    state.CurrentRoom = 2;
    state.SelectedRoom = 2;
    state.ConnectMode = true;
    state.ConnectSource = 3;
    MarkSaved(area);
    test::Recorder rec;
    DeleteRoom(area, state, 2, rec);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"show:", "step:calculating room links", "hide"}));
    ASSERT_EQ(area.Rooms.Count(), 2);
    EXPECT_TRUE(area.AreaModified);
    EXPECT_EQ(state.CurrentRoom, 0);
    EXPECT_EQ(state.SelectedRoom, 0);
    EXPECT_FALSE(state.ConnectMode);
    const TRoomRec& a = area.Rooms[1];
    EXPECT_EQ(a.Exit(1).ToVnum, "b");
    // The exit keeps its vnum and stays present, but with no room of that vnum left it is no
    // longer linked.
    EXPECT_TRUE(a.ExitPresent[1]);
    EXPECT_FALSE(a.ExitLinked[1]);
    EXPECT_EQ(area.Rooms[2].Vnum, "c");
    // A 5-pixel stub now.
    EXPECT_EQ(ExitLines(area, state, 1, 1)[2] - ExitLines(area, state, 1, 1)[0], 5);
}

TEST(DeleteRoom, TheOnlyRoom)
{
    AreaModel area;
    AddRoom(area, "a", 0, 0);
    MapState state;
    state.CurrentRoom = 1;
    NoStatus status;
    DeleteRoom(area, state, 1, status);
    EXPECT_EQ(area.Rooms.Count(), 0);
    EXPECT_EQ(state.CurrentRoom, 0);
}

TEST(RaiseRoom, StepsOfTwentyAndTheLevelFollows)
{
    AreaModel area;
    AddRoom(area, "a", 0, 0);
    MapState state;
    EXPECT_FALSE(RaiseRoom(area, state)) << "no room selected";
    EXPECT_FALSE(area.AreaModified);
    // The step applies to the selected room; with 0 selected the call above changed nothing.
    state.SelectedRoom = state.CurrentRoom = 1;
    ASSERT_TRUE(RaiseRoom(area, state));
    EXPECT_EQ(area.Rooms[1].Z, 20);
    EXPECT_EQ(state.CurrentZ, 20);
    EXPECT_EQ(Box(area, state, 1)[0][0], area.Bounds.OriginX - 5 + 5);
    EXPECT_TRUE(area.AreaModified);
    // From 20 the two steps go to 0 and then -20, so levels pass below zero without a stop.
    ASSERT_TRUE(LowerRoom(area, state));
    ASSERT_TRUE(LowerRoom(area, state));
    EXPECT_EQ(area.Rooms[1].Z, -20);
    EXPECT_EQ(state.CurrentZ, -20);
}

TEST(DragRoom, SnapsMarksModifiedAndWidensTheBounds)
{
    AreaModel area;
    AddRoom(area, "a", 0, 0);
    AutoMap(area);
    MapState state;
    state.SelectedRoom = state.CurrentRoom = 1;
    // Mouse positions count from the origin: (12, 18) less 10 is (2, 8), and both are cut to 0,
    // not rounded, so the room stays. The drag is still noted in Dragged.
    area.Bounds.OriginX = area.Bounds.OriginY = 10;
    // A move that stays within the room's ten pixels moves nothing.
    EXPECT_FALSE(DragRoom(area, state, 12, 18));
    EXPECT_TRUE(state.Dragged);
    EXPECT_FALSE(area.AreaModified);
    // 57 is cut to 50 and -57 to -50, towards zero on both sides.
    EXPECT_TRUE(DragRoom(area, state, 10 + 57, 10 - 57));
    EXPECT_EQ(area.Rooms[1].X, 50);
    EXPECT_EQ(area.Rooms[1].Y, -50);
    EXPECT_EQ(Box(area, state, 1)[0][0], 10 + 50 - 5);
    EXPECT_TRUE(area.AreaModified);
    // The bounds only grow to take in the new place. The one room is now at x 50, but MapMinX
    // stays 0 from where it was before.
    EndRoomDrag(area, state);
    EXPECT_EQ(area.Bounds.MapMaxX, 50);
    EXPECT_EQ(area.Bounds.MapMinX, 0);
    EXPECT_EQ(area.Bounds.MapMinY, -50);
    EXPECT_EQ(area.Bounds.MapMaxY, 0);
}

TEST(Exits, AddGivesTheDialogsDefaultsUpToSix)
{
    AreaModel area;
    AddRoom(area, "a", 0, 0);
    ASSERT_EQ(AddExit(area, 1, 1), 1);
    EXPECT_TRUE(area.AreaModified);
    const TExitRec& e = area.Rooms[1].Exit(1);
    EXPECT_EQ(e.Direction, 1);
    EXPECT_TRUE(e.Description.present());
    EXPECT_EQ(e.Description.str(), "");
    EXPECT_EQ(e.Locks, "0");
    EXPECT_EQ(e.KeyVnum, "-1");
    EXPECT_EQ(e.ToVnum, "");
    EXPECT_EQ(e.DoorState, "0");
    // The direction counts as present at once, although the exit has no target vnum yet.
    EXPECT_TRUE(area.Rooms[1].ExitPresent[1]);
    // Five more make six, so the next add returns 0 and must leave ExitPresent[2] clear.
    for (int k = 0; k < 5; ++k)
        AddExit(area, 1, 0);
    EXPECT_EQ(AddExit(area, 1, 2), 0);
    EXPECT_FALSE(area.Rooms[1].ExitPresent[2]);
}

TEST(Exits, DeleteKeepsOrderAndTheOtherExitOfItsDirection)
{
    AreaModel area;
    AddRoom(area, "a", 0, 0);
    AddRoom(area, "b", 40, 0);
    AddRoom(area, "c", 80, 0);
    for (const auto& [d, to] : {std::pair{1, "b"}, {1, "c"}, {0, "x"}, {2, "c"}}) {
        // The target vnum is set after the exit is added, so nothing is linked until LinkRooms
        // runs. "x" is the vnum of no room here.
        const int slot = AddExit(area, 1, d);
        area.Rooms[1].Exit(slot).ToVnum = to;
    }
    LinkRooms(area);
    TRoomRec& a = area.Rooms[1];
    // Of the two east exits the later one, to room 3, decides the target of the direction.
    ASSERT_EQ(a.ExitTarget[1], 3);

    DeleteExit(area, 1, 2);  // the later east exit
    EXPECT_EQ(Directions(a), (std::vector<int>{1, 0, 2}));
    EXPECT_TRUE(a.ExitPresent[1]) << "the earlier east exit is still there";
    EXPECT_TRUE(a.ExitLinked[1]);
    EXPECT_EQ(a.ExitTarget[1], 2);

    MarkSaved(area);
    // With the last east exit gone the direction is cleared, and the exit in slot 3 moves to slot
    // 2 with its vnum.
    DeleteExit(area, 1, 1);
    EXPECT_EQ(Directions(a), (std::vector<int>{0, 2}));
    EXPECT_FALSE(a.ExitPresent[1]);
    EXPECT_FALSE(a.ExitLinked[1]);
    EXPECT_TRUE(area.AreaModified);
    EXPECT_EQ(a.Exit(2).ToVnum, "c");
}

TEST(Exits, RelinkDirectionFindsTheTargetByVnum)
{
    AreaModel area;
    AddRoom(area, "a", 0, 0);
    AddRoom(area, "b", 0, 0);
    AddExit(area, 1, 3);
    area.Rooms[1].Exit(1).ToVnum = "b";
    // Writing ToVnum does not touch the link arrays; this call brings one direction up to date.
    // Both rooms stand in the same place, so only the vnum can lead to room 2.
    RelinkDirection(area, 1, 3);
    EXPECT_TRUE(area.Rooms[1].ExitLinked[3]);
    EXPECT_EQ(area.Rooms[1].ExitTarget[3], 2);
    // A vnum that no room has must also set the old target 2 back to 0, while the exit stays
    // present.
    area.Rooms[1].Exit(1).ToVnum = "9999";
    RelinkDirection(area, 1, 3);
    EXPECT_TRUE(area.Rooms[1].ExitPresent[3]);
    EXPECT_FALSE(area.Rooms[1].ExitLinked[3]);
    EXPECT_EQ(area.Rooms[1].ExitTarget[3], 0);
}

TEST(Exits, IsDoor)
{
    // The text is read as a number, blanks before it allowed. 1, 2 and 4 make a door; 0, 5, -1 and
    // texts without a number do not.
    const std::pair<const char*, bool> cases[] = {{"0", false}, {"1", true}, {"4", true}, {"5", false},
                                                  {"", false},  {"x", false}, {" 2", true}, {"-1", false}};
    for (const auto& [locks, door] : cases) {
        TExitRec e;
        e.Locks = locks;
        EXPECT_EQ(IsDoor(e), door) << '"' << locks << '"';
    }
}

TEST(RoomExtras, AddUpToThirtyTwoAndDelete)
{
    AreaModel area;
    AddRoom(area, "a", 0, 0);
    for (int k = 1; k <= MaxListEntries; ++k)
        ASSERT_EQ(AddRoomExtra(area, 1), k);
    EXPECT_TRUE(area.AreaModified);
    EXPECT_EQ(AddRoomExtra(area, 1), 0);
    // Marks the second entry, so that finding it at 1 after the delete shows that the entries
    // behind move down in order.
    area.Rooms[1].Extras[2].Keywords = "second";
    MarkSaved(area);
    DeleteRoomExtra(area, 1, 1);
    EXPECT_TRUE(area.AreaModified);
    EXPECT_EQ(area.Rooms[1].Extras.Count(), MaxListEntries - 1);
    EXPECT_EQ(area.Rooms[1].Extras[1].Keywords, "second");
    // 40 is past the 31 entries left, so the call does nothing.
    DeleteRoomExtra(area, 1, 40);
    EXPECT_EQ(area.Rooms[1].Extras.Count(), MaxListEntries - 1);
}

}  // namespace
}  // namespace tirnel
