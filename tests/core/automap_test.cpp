#include <gtest/gtest.h>

#include <tuple>

#include "areafile/automap.h"

namespace tirnel {
namespace {

struct Spec {
    const char* vnum;
    std::vector<std::pair<int, const char*>> exits;
    bool coords = false;
    int x = 0, y = 0, z = 0;
};

// Rooms as the reader leaves them before the layout.
void Build(AreaModel& area, const std::vector<Spec>& rooms)
{
    for (const Spec& s : rooms) {
        TRoomRec& r = *area.Rooms.AppendNew();
        r.Vnum = s.vnum;
        for (const auto& [d, to] : s.exits) {
            TExitRec& e = *r.Exits.Add();
            e.Direction = static_cast<std::int16_t>(d);
            e.ToVnum = to;
            r.ExitPresent[d] = true;
        }
        r.HasCoords = s.coords;
        r.X = s.x;
        r.Y = s.y;
        r.Z = s.z;
    }
    LinkRooms(area);
    AutoMap(area);
}

using Pos = std::tuple<int, int, int>;

std::vector<Pos> Positions(const AreaModel& area)
{
    std::vector<Pos> p;
    for (const auto& r : area.Rooms)
        p.emplace_back(r->X, r->Y, r->Z);
    return p;
}

TEST(AutoMap, Layouts)
{
    struct Case {
        const char* name;
        std::vector<Spec> rooms;
        std::vector<Pos> positions;
    } cases[] = {
        {"one room", {{"1", {}}}, {{0, 0, 0}}},
        {"east exit", {{"1", {{1, "2"}}}, {"2", {}}}, {{0, 0, 0}, {20, 0, 0}}},
        {"only a way back", {{"1", {}}, {"2", {{3, "1"}}}}, {{0, 0, 0}, {0, 20, 0}}},
        {"north chain", {{"1", {{0, "2"}}}, {"2", {{0, "3"}}}, {"3", {}}}, {{0, 0, 0}, {0, -20, 0}, {0, -40, 0}}},
        {"placed rooms do not place", {{"1", {{1, "2"}}, true, 100, 100, 0}, {"2", {}}}, {{100, 100, 0}, {0, 0, 0}}},
        {"up changes only z", {{"1", {{4, "2"}}}, {"2", {}}}, {{0, 0, 0}, {0, 0, 20}}},
        // All neighbours are placed before the walk goes deeper, north first.
        {"breadth before depth",
         {{"1", {{1, "2"}, {0, "3"}}}, {"2", {{0, "3"}}}, {"3", {}}},
         {{0, 0, 0}, {20, 0, 0}, {0, -20, 0}}},
    };
    for (const Case& c : cases) {
        AreaModel area;
        Build(area, c.rooms);
        EXPECT_EQ(Positions(area), c.positions) << c.name;
        for (const auto& r : area.Rooms)
            EXPECT_TRUE(r->HasCoords) << c.name;
    }
}

TEST(AutoMap, Bounds)
{
    AreaModel none;
    AutoMap(none);
    EXPECT_EQ((std::array{none.Bounds.MapMinX, none.Bounds.MapMaxX, none.Bounds.MapWidth, none.Bounds.MapHeight,
                          none.Bounds.OriginX, none.Bounds.OriginY}),
              (std::array{-9, 9, 18, 18, 9, 9}));

    AreaModel one;
    Build(one, {{"1", {}}});
    EXPECT_EQ((std::array{one.Bounds.MapMinX, one.Bounds.MapMaxX, one.Bounds.MapWidth, one.Bounds.OriginX}),
              (std::array{0, 0, 0, 0}));

    AreaModel chain;
    Build(chain, {{"1", {{0, "2"}}}, {"2", {{0, "3"}}}, {"3", {}}});
    EXPECT_EQ(chain.Bounds.MapMinY, -40);
    EXPECT_EQ(chain.Bounds.MapMaxY, 0);
    EXPECT_EQ(chain.Bounds.OriginY, 40);

    AreaModel far;
    Build(far, {{"1", {}, true, -2147483647 - 1, 0, 0}, {"2", {}, true, 2147483647, 0, 0}});
    EXPECT_EQ(far.Bounds.MapWidth, 2147483647) << "held at the limit, not wrapped";
}

TEST(LinkRooms, LastRoomOfAVnumAndTheLaterExitOfADirection)
{
    AreaModel area;
    Build(area, {{"1", {{1, "2"}, {1, "3"}, {2, "9"}}}, {"2", {}}, {"3", {}}, {"3", {}}});
    const TRoomRec& r = area.Rooms[1];
    EXPECT_TRUE(r.ExitLinked[1]);
    EXPECT_EQ(r.ExitTarget[1], 4) << "the later slot, to the last room with vnum 3";
    EXPECT_FALSE(r.ExitLinked[2]);
    EXPECT_TRUE(r.ExitPresent[2]);
}

}  // namespace
}  // namespace tirnel
