/*
 * Checks how rooms and exits are placed on the map's screen and how points on the screen are
 * turned back into rooms and positions. A room's centre is its position plus the origin in the
 * area's Bounds, moved right and up by ZShift of its level; its square reaches 5 to each side. Hit
 * tests, cursor and drag work back from that, under the flags and selection in MapState.
 * SetupScrollRanges sets the origin from the extent of the map, so it has to run before squares
 * are compared with that extent. Most tests build a small area by hand; the last one reads a stock
 * file.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <limits>

#include "areafile/reader.h"
#include "mapcore/geometry.h"
#include "test_support.h"

namespace tirnel {
namespace {

using Line = std::array<std::int32_t, 4>;

using test::AddRoom;

// An exit of room `from` in direction d, linked to room `to` (0: leaves the area).
void AddExitTo(AreaModel& area, int from, int d, int to)
{
    TRoomRec& r = area.Rooms[from];
    r.Exits.Add()->Direction = static_cast<std::int16_t>(d);
    // The three arrays are indexed by direction and filled by hand, because no reader runs over
    // these areas to link the exits. With `to` 0 the exit is present but not linked.
    r.ExitPresent[d] = true;
    r.ExitLinked[d] = to > 0;
    r.ExitTarget[d] = static_cast<std::int16_t>(to);
}

TEST(MapGeometry, StartValues)
{
    // Other tests here start from a plain MapState and count on these values, such as long
    // connections being on and levels not being told apart.
    const MapState s;
    EXPECT_EQ(s.CurrentRoom, 0);
    EXPECT_EQ(s.SelectedRoom, 0);
    EXPECT_FALSE(s.ZSensitive);
    EXPECT_FALSE(s.ShadeOther);
    EXPECT_TRUE(s.LongConnects);
    EXPECT_FALSE(s.ConnectMode);
    EXPECT_FALSE(s.ButtonDown);
    EXPECT_FALSE(s.Dragged);
}

TEST(MapGeometry, LevelShiftRoundsHalvesToEven)
{
    // The shift is a quarter of the level. Halves go to the even number: 10 gives 2.5 and so 2, 30
    // gives 7.5 and so 8, and 6 gives 1.5 and so 2. Negative levels mirror this.
    const std::pair<int, int> cases[] = {{-30, -8}, {-10, -2}, {10, 2}, {30, 8}, {20, 5}, {-20, -5},
                                         {0, 0},    {2, 0},    {6, 2},  {-6, -2}, {3, 1}, {-3, -1}};
    for (const auto& [z, shift] : cases)
        EXPECT_EQ(ZShift(z), shift) << "z " << z;
}

TEST(MapGeometry, RoomBoxWithOriginAndLevel)
{
    AreaModel area;
    area.Bounds.OriginX = 10;
    area.Bounds.OriginY = 10;
    AddRoom(area, "1", 20, 40, 20);  // shift 5: centre (35, 45)
        // The corners run from the top left by way of the top right, and the fifth point repeats
        // the first to close the outline. The centre is 20 + 10 + 5 across and 40 + 10 - 5 down.
        const std::array<std::array<std::int32_t, 2>, 5> box{{{30, 40}, {40, 40}, {40, 50}, {30, 50}, {30, 40}}};
    EXPECT_EQ(Box(area, MapState{}, 1), box);
}

TEST(MapGeometry, ExitLinesForEachDirectionAndMode)
{
    // Room 1 at (100, 100) with an exit each way to a room 40 away (up and down at its place).
    AreaModel area;
    AddRoom(area, "c", 100, 100);
    AddRoom(area, "n", 100, 60);
    AddRoom(area, "e", 140, 100);
    AddRoom(area, "s", 100, 140);
    AddRoom(area, "w", 60, 100);
    AddRoom(area, "u", 100, 100, 20);
    AddRoom(area, "d", 100, 100, -20);
    // The rooms were added in the order of the directions after room 1, so direction d leads to
    // room d + 2.
    for (int d = 0; d < 6; ++d)
        AddExitTo(area, 1, d, d + 2);

    // Lines start at the edge of the square, 5 from the centre. Going north, a long one ends at
    // the near edge of the other room, 60 + 5 = 65; a short one is 10 long and ends at 85; an
    // unlinked one is 5 long and ends at 90, even with long connections on. Up and down give a
    // single point at the centre.
    struct Case {
        bool longConnects;
        bool linked;
        std::array<Line, 6> lines;
    } cases[] = {
        {true, true,
         {{{100, 95, 100, 65}, {105, 100, 135, 100}, {100, 105, 100, 135}, {95, 100, 65, 100},
           {100, 100, 100, 100}, {100, 100, 100, 100}}}},
        {false, true,
         {{{100, 95, 100, 85}, {105, 100, 115, 100}, {100, 105, 100, 115}, {95, 100, 85, 100},
           {100, 100, 100, 100}, {100, 100, 100, 100}}}},
        {true, false,
         {{{100, 95, 100, 90}, {105, 100, 110, 100}, {100, 105, 100, 110}, {95, 100, 90, 100},
           {100, 100, 100, 100}, {100, 100, 100, 100}}}},
    };
    for (const Case& c : cases) {
        MapState state;
        state.LongConnects = c.longConnects;
        // Overwrites the flags that AddExitTo set, so each case decides for all directions whether
        // they are linked.
        area.Rooms[1].ExitLinked.fill(c.linked);
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(ExitLines(area, state, 1, d), c.lines[d]) << "long " << c.longConnects << " linked " << c.linked
                                                               << " direction " << d;
    }
}

TEST(MapGeometry, LongConnectUsesOwnLevelShiftAndStaleTargetIsAStub)
{
    AreaModel area;
    AddRoom(area, "a", 100, 100, 40);  // shift 10: centre (110, 90)
    AddRoom(area, "b", 140, 100, 0);
    AddExitTo(area, 1, 1, 2);
    AddExitTo(area, 1, 2, 0);
    // Marked as linked by hand after AddExitTo left it unlinked, to get a link whose target is not
    // in the table.
    area.Rooms[1].ExitLinked[2] = true;
    area.Rooms[1].ExitTarget[2] = 9;  // no such room
    MapState state;
    // The far end uses the shift of room 1 too, though room 2 is on level 0: 140 + 10 - 5 = 145,
    // at height 90, which keeps the line level.
    EXPECT_EQ(ExitLines(area, state, 1, 1), (Line{115, 90, 145, 90}));
    // With no room 9 to lead to, the exit is drawn 5 long, like an unlinked one.
    EXPECT_EQ(ExitLines(area, state, 1, 2), (Line{110, 95, 110, 100}));
}

TEST(MapGeometry, FarRoomsDoNotWrapOnScreen)
{
    AreaModel area;
    AddRoom(area, "a", 40000, -40000);
    AddRoom(area, "b", std::numeric_limits<std::int32_t>::max(), 0);
    area.Bounds.OriginX = 100;
    MapState state;
    // 40000 + 100 - 5, which would not fit in 16 bits.
    EXPECT_EQ(Box(area, state, 1)[0][0], 40095);
    EXPECT_EQ(Box(area, state, 1)[0][1], -40005);
    // Point 2 is the lower right corner. The largest 32-bit value plus the origin and 5 would
    // overflow, so the result has to stop at that limit.
    EXPECT_EQ(Box(area, state, 2)[2][0], std::numeric_limits<std::int32_t>::max());
}

TEST(MapGeometry, HitTests)
{
    AreaModel area;
    AddRoom(area, "1", 50, 50);
    AddRoom(area, "2", 50, 50);       // same place: the later one is hit
    AddRoom(area, "3", 100, 100, 20);  // another level, centre (105, 95)
    MapState state;

    EXPECT_EQ(ClickHit(area, state, 50, 50), 2);
    EXPECT_EQ(ClickHit(area, state, 54, 54), 2);
    EXPECT_EQ(ClickHit(area, state, 55, 50), 0) << "a click on the border misses";
    EXPECT_EQ(ClickHit(area, state, 20, 20), 0);
    EXPECT_EQ(ClickHit(area, state, 105, 95), 3);

    // Room 2 lies on top at the same place, yet the press is tested against the selected room
    // alone. Its border counts here, unlike for a click.
    state.SelectedRoom = 1;
    EXPECT_TRUE(PressInSelected(area, state, 55, 45)) << "a press on the border keeps the selection";
    EXPECT_TRUE(PressInSelected(area, state, 50, 50));
    EXPECT_FALSE(PressInSelected(area, state, 56, 50));
    state.SelectedRoom = 0;
    EXPECT_FALSE(PressInSelected(area, state, 50, 50));

    // The state's level was left as it starts, so room 3 on level 20 is on another one.
    state.ZSensitive = true;
    EXPECT_EQ(ClickHit(area, state, 105, 95), 0) << "other levels are not hit";
    state.ShadeOther = true;
    EXPECT_EQ(ClickHit(area, state, 105, 95), 3) << "shaded levels are";
}

TEST(MapGeometry, CursorSnapsToNearestTen)
{
    // The values follow from adding 5 and cutting the tens toward zero: 15 becomes 20, while -14
    // becomes -9 and so 0, and -16 becomes -11 and so -10.
    const std::pair<int, int> cases[] = {{14, 10}, {15, 20}, {-14, 0}, {-16, -10}, {0, 0}, {4, 0}, {5, 10}};
    // The same results for both origins show that the cursor is kept in map positions, not in
    // screen points.
    for (const std::int32_t origin : {0, 100}) {
        AreaModel area;
        area.Bounds.OriginX = origin;
        area.Bounds.OriginY = origin;
        MapState state;
        for (const auto& [offset, snapped] : cases) {
            SnapCursor(area, state, origin + offset, origin + offset);
            EXPECT_EQ(state.CursorX, snapped) << "origin " << origin << " offset " << offset;
            EXPECT_EQ(state.CursorY, snapped) << "origin " << origin << " offset " << offset;
        }
    }
}

TEST(MapGeometry, DragTargetCutsTensTowardZeroLessTheLevelShift)
{
    AreaModel area;
    area.Bounds.OriginX = 10;
    area.Bounds.OriginY = 10;
    // 67 less the origin of 10 is 57, cut to 50.
    EXPECT_EQ(DragTarget(area, MapState{}, 0, 67, 67).x, 50);
    EXPECT_EQ(DragTarget(area, MapState{}, 0, 67, 67).y, 50);
    // -67 is cut to -60; rounding down would give -70.
    EXPECT_EQ(DragTarget(area, MapState{}, 0, -57, -57).x, -60);
    // Level 40 is drawn 10 to the right and 10 up: the point over its square gives its position.
    EXPECT_EQ(DragTarget(area, MapState{}, 40, 70, 50).x, 50);
    EXPECT_EQ(DragTarget(area, MapState{}, 40, 70, 50).y, 50);
}

TEST(MapGeometry, SetupScrollRanges)
{
    AreaModel area;
    area.Bounds.MapMinX = -40;
    area.Bounds.MapMaxX = 100;
    area.Bounds.MapMinY = 0;
    area.Bounds.MapMaxY = 20;
    ScrollBarRange h, v;
    // Both positions start outside the ranges to come, one above and one below, and must be
    // brought back to the nearest end.
    h.Position = 1000;
    v.Position = -1000;
    SetupScrollRanges(area, 500, 300, h, v);
    EXPECT_EQ(area.Bounds.MapWidth, 140);
    EXPECT_EQ(area.Bounds.MapHeight, 20);
    // The minimum is the map's least position less the larger of map and view: -40 - 500 across, 0
    // - 300 down.
    EXPECT_EQ(h.Minimum, -540);  // the map is narrower than the view
    EXPECT_EQ(h.Maximum, 100);
    EXPECT_EQ(h.Position, 100);
    // A fifth of the map's width, 140 * 2 / 10; the height of 20 gives 4 in the same way.
    EXPECT_EQ(h.LargeChange, 28);
    EXPECT_EQ(h.SmallChange, 10);
    EXPECT_EQ(v.Minimum, -300);
    EXPECT_EQ(v.Maximum, 20);
    EXPECT_EQ(v.Position, -300);
    EXPECT_EQ(v.LargeChange, 4);
    // The origin puts the least position at 10 on the screen: 10 - (-40) = 50.
    EXPECT_EQ(area.Bounds.OriginX, 50);
    EXPECT_EQ(area.Bounds.OriginY, 10);
}

TEST(MapGeometry, StockAreaFitsItsScrollRanges)
{
    const auto path = test::CorpusDir() / "midgaard.are";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no stock areas at " << test::CorpusDir();
    AreaModel area;
    test::Recorder rec;
    ReadArea(area, path.string(), rec, rec);
    // Stops before the loop below could run over a few rooms or none and prove little.
    ASSERT_GT(area.Rooms.Count(), 100);
    ScrollBarRange h, v;
    SetupScrollRanges(area, 600, 400, h, v);
    const MapBounds& b = area.Bounds;
    EXPECT_EQ(h.Minimum, b.MapMinX - std::max(b.MapWidth, 600));
    EXPECT_EQ(v.Minimum, b.MapMinY - std::max(b.MapHeight, 400));
    EXPECT_EQ(h.Maximum, b.MapMaxX);
    EXPECT_EQ(h.LargeChange, b.MapWidth * 2 / 10);
    MapState state;
    // Every room lies in the map's extent, the leftmost and topmost 10 pixels in.
    std::int32_t left = std::numeric_limits<std::int32_t>::max(), top = left;
    for (int i = 1; i <= area.Rooms.Count(); ++i) {
        const TRoomRec& room = area.Rooms[i];
        // Undoes the square's half width and the level's shift, which leaves the position plus the
        // origin; the shift is added back for y, since levels go up the screen.
        const std::int32_t x = Box(area, state, i)[0][0] + 5 - ZShift(room.Z);
        const std::int32_t y = Box(area, state, i)[0][1] + 5 + ZShift(room.Z);
        EXPECT_LE(x, 10 + b.MapWidth);
        EXPECT_LE(y, 10 + b.MapHeight);
        left = std::min(left, x);
        top = std::min(top, y);
    }
    // Holds only if the extent fits the rooms tightly: a wider one would leave the first room
    // further in than 10.
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, 10);
}

}  // namespace
}  // namespace tirnel
