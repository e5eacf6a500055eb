#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "areafile/automap.h"
#include "areafile/reader.h"
#include "areafile/writer.h"
#include "document/document.h"
#include "png_file.h"
#include "test_support.h"

namespace tirnel {
namespace {

namespace fs = std::filesystem;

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

// Rooms whose walk lands on a taken cell: the walk keeps every step it can take, the room that
// cannot go where the step leads goes beside it.
TEST(AutoMap, ARoomWhoseCellIsTakenGoesBeside)
{
    struct Case {
        const char* name;
        std::vector<Spec> rooms;
        std::vector<Pos> positions;
    } cases[] = {
        // North, east, south, then west to a fifth room, whose cell is the first room's: it goes
        // straight on, a step further west.
        {"a loop that does not close",
         {{"1", {{0, "2"}}}, {"2", {{2, "1"}, {1, "3"}}}, {"3", {{3, "2"}, {2, "4"}}}, {"4", {{0, "3"}, {3, "5"}}},
          {"5", {{1, "4"}}}},
         {{0, 0, 0}, {0, -20, 0}, {20, -20, 0}, {20, 0, 0}, {-20, 0, 0}}},
        // The second seed would start on the first seed's walk; its rooms move together to where
        // its way back into that walk is one step.
        {"two seeds whose walks meet",
         {{"1", {{2, "2"}}}, {"2", {{0, "1"}}}, {"3", {{3, "2"}, {1, "4"}}}, {"4", {{3, "3"}}}},
         {{0, 0, 0}, {0, 20, 0}, {20, 20, 0}, {40, 20, 0}}},
        // A dead end north of the first room stands where the walk's fifth room belongs, with two
        // exits true there against its own one: the dead end goes on north instead.
        {"a dead end gives way",
         {{"1", {{0, "2"}, {1, "3"}}}, {"2", {{2, "1"}}}, {"3", {{3, "1"}, {0, "4"}}}, {"4", {{2, "3"}, {3, "5"}}},
          {"5", {{1, "4"}, {2, "1"}}}},
         {{0, 0, 0}, {0, -40, 0}, {20, 0, 0}, {20, -20, 0}, {0, -20, 0}}},
        // A second seed that lands on nothing stays where the seeds always went.
        {"a seed on a free cell",
         {{"1", {{1, "2"}}}, {"2", {}}, {"3", {{1, "4"}}}, {"4", {}}},
         {{0, 0, 0}, {20, 0, 0}, {0, 20, 0}, {20, 20, 0}}},
        // A room above another has its X and Y: on another level, that is no conflict.
        {"levels apart",
         {{"1", {{4, "2"}, {1, "3"}}}, {"2", {{5, "1"}}}, {"3", {{3, "1"}}}},
         {{0, 0, 0}, {0, 0, 20}, {20, 0, 0}}},
    };
    for (const Case& c : cases) {
        AreaModel area;
        Build(area, c.rooms);
        EXPECT_EQ(Positions(area), c.positions) << c.name;
    }
}

// A room with a position from the file keeps it; a walk that reaches its cell goes past it. The
// room takes the cell its square would cover on the map, and none when it stands halfway.
TEST(AutoMap, RoomsFromTheFileStayAndTakeTheirCell)
{
    struct Case {
        const char* name;
        int x, y, z;
        Pos fourth;
    } cases[] = {
        {"on the cell", 40, 0, 0, {60, 0, 0}},
        {"over the cell's square", 45, -3, 0, {60, 0, 0}},
        {"halfway between two cells", 50, 0, 0, {40, 0, 0}},
        {"on another level", 40, 0, 20, {40, 0, 0}},
        {"between levels", 40, 0, 10, {40, 0, 0}},
    };
    for (const Case& c : cases) {
        AreaModel area;
        Build(area, {{"1", {}, true, c.x, c.y, c.z},
                     {"2", {{1, "3"}}},
                     {"3", {{3, "2"}, {1, "4"}}},
                     {"4", {{3, "3"}, {1, "1"}}}});
        EXPECT_EQ(Positions(area), (std::vector<Pos>{{c.x, c.y, c.z}, {0, 0, 0}, {20, 0, 0}, c.fourth})) << c.name;
    }

    // Rooms from the file that share a position keep it; only placed rooms keep apart. A seed
    // whose cell is taken goes on down the Y axis.
    AreaModel shared;
    Build(shared, {{"1", {}, true, 0, 0, 0}, {"2", {}, true, 0, 0, 0}, {"3", {}}});
    EXPECT_EQ(Positions(shared), (std::vector<Pos>{{0, 0, 0}, {0, 0, 0}, {0, 20, 0}}));
}

// The layout as the plain walk gives it, with no regard for taken cells: the reference for areas
// in which no step lands on a taken cell, and the picture of "before".
std::vector<Pos> PlainWalk(const AreaModel& area)
{
    const int n = area.Rooms.Count();
    std::vector<std::optional<Pos>> at(static_cast<std::size_t>(n) + 1);
    constexpr int dx[] = {0, 20, 0, -20, 0, 0}, dy[] = {-20, 0, 20, 0, 0, 0}, dz[] = {0, 0, 0, 0, 20, -20};
    const std::function<void(int)> walk = [&](int i) {
        const TRoomRec& r = area.Rooms[i];
        bool placed[DirectionCount] = {};
        for (int d = 0; d < DirectionCount; ++d) {
            if (!r.ExitLinked[d] || at[r.ExitTarget[d]])
                continue;
            const auto [x, y, z] = *at[i];
            at[r.ExitTarget[d]] = Pos{x + dx[d], y + dy[d], z + dz[d]};
            placed[d] = true;
        }
        for (int d = 0; d < DirectionCount; ++d)
            if (placed[d])
                walk(r.ExitTarget[d]);
    };
    int seedY = 0;
    for (int i = 1; i <= n; ++i) {
        if (area.Rooms[i].HasCoords)
            at[i] = Pos{area.Rooms[i].X, area.Rooms[i].Y, area.Rooms[i].Z};
        if (at[i])
            continue;
        at[i] = Pos{0, seedY, 0};
        walk(i);
        seedY += 20;
    }
    std::vector<Pos> out;
    for (int i = 1; i <= n; ++i)
        out.push_back(*at[i]);
    return out;
}

bool AllApart(const std::vector<Pos>& p) { return std::set<Pos>(p.begin(), p.end()).size() == p.size(); }

// Linked exits whose target lies one step away in the exit's direction.
int StraightExits(const AreaModel& area, int& linked)
{
    constexpr int dx[] = {0, 20, 0, -20, 0, 0}, dy[] = {-20, 0, 20, 0, 0, 0}, dz[] = {0, 0, 0, 0, 20, -20};
    int straight = 0;
    for (const auto& r : area.Rooms)
        for (int d = 0; d < DirectionCount; ++d) {
            if (!r->ExitLinked[d])
                continue;
            ++linked;
            const TRoomRec& t = area.Rooms[r->ExitTarget[d]];
            straight += t.X == r->X + dx[d] && t.Y == r->Y + dy[d] && t.Z == r->Z + dz[d];
        }
    return straight;
}

// A town of three streets by three whose corner has one exit that fits no grid: the walk takes that
// exit first and builds the town around the wrong room, but the layout finds the town whole, every
// exit true but that one.
TEST(AutoMap, ATownAroundAnExitThatFitsNoGrid)
{
    std::vector<Spec> town;
    const char* vnums[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int i = 0; i < 9; ++i) {
        Spec s{vnums[i], {}};
        if (i == 0)
            s.exits.push_back({0, "5"});
        if (i >= 3)
            s.exits.push_back({0, vnums[i - 3]});
        if (i % 3 < 2)
            s.exits.push_back({1, vnums[i + 1]});
        if (i < 6)
            s.exits.push_back({2, vnums[i + 3]});
        if (i % 3 > 0)
            s.exits.push_back({3, vnums[i - 1]});
        town.push_back(s);
    }
    AreaModel area;
    Build(area, town);
    int linked = 0;
    EXPECT_EQ(StraightExits(area, linked), 24);
    EXPECT_EQ(linked, 25);
    EXPECT_TRUE(AllApart(Positions(area)));
}

std::vector<fs::path> StockAreas()
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(test::CorpusDir(), ec))
        if (entry.path().extension() == ".are" && test::ReadFile(entry.path()).rfind("#AREA", 0) == 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The stock areas carry no positions: every room is placed, and none lies on another.
TEST(AutoMap, StockAreasShowEveryRoom)
{
    const auto files = StockAreas();
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << test::CorpusDir();
    int rooms = 0, linked = 0, straight = 0, unchanged = 0;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        AreaModel area;
        test::Recorder rec;
        test::Read(area, test::ReadFile(file), rec);
        for (auto& r : area.Rooms)
            r->HasCoords = false;
        const std::vector<Pos> plain = PlainWalk(area);
        AutoMap(area);
        const std::vector<Pos> laid = Positions(area);
        rooms += static_cast<int>(laid.size());
        straight += StraightExits(area, linked);

        EXPECT_TRUE(AllApart(laid)) << name;
        if (laid.empty())
            continue;
        if (AllApart(plain)) {
            EXPECT_EQ(laid, plain) << name << ": no conflict, so the plain walk's positions";
            ++unchanged;
        }
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (std::size_t i = 0; i < laid.size(); ++i) {
            const auto [x, y, z] = laid[i];
            EXPECT_TRUE(x % 20 == 0 && y % 20 == 0 && z % 20 == 0) << name << " room " << i + 1;
            minX = i ? std::min(minX, x) : x;
            maxX = i ? std::max(maxX, x) : x;
            minY = i ? std::min(minY, y) : y;
            maxY = i ? std::max(maxY, y) : y;
        }
        const MapBounds& b = area.Bounds;
        EXPECT_EQ((std::array{b.MapMinX, b.MapMaxX, b.MapMinY, b.MapMaxY, b.MapWidth, b.MapHeight, b.OriginX, b.OriginY}),
                  (std::array{minX, maxX, minY, maxY, maxX - minX, maxY - minY, -minX, -minY}))
            << name;

        for (auto& r : area.Rooms)
            r->HasCoords = false;
        AutoMap(area);
        EXPECT_EQ(Positions(area), laid) << name << ": the same layout every time";
    }
    EXPECT_EQ(rooms, 3126);
    EXPECT_EQ(linked, 7161);
    EXPECT_EQ(unchanged, 17) << "areas in which no room lands on another";
    // Exits drawn straight, one step long: 6582 of the 7161 (the walk alone, tidied up, drew 6367).
    // Rooms put beside their cell lengthen their exits; this is the floor for any change to the
    // layout.
    EXPECT_GE(straight, 6582);
}

// Rooms with positions from the file among rooms without: a third of midgaard's rooms keep the
// plain walk's positions, which lie on one another; the other rooms are laid out around them.
TEST(AutoMap, RoomsFromTheFileAmongPlacedRooms)
{
    const fs::path file = test::CorpusDir() / "midgaard.are";
    if (!fs::exists(file))
        GTEST_SKIP() << "no stock areas at " << test::CorpusDir();
    AreaModel area;
    test::Recorder rec;
    test::Read(area, test::ReadFile(file), rec);
    for (auto& r : area.Rooms)
        r->HasCoords = false;
    const std::vector<Pos> plain = PlainWalk(area);
    for (int i = 1; i <= area.Rooms.Count(); i += 3) {
        TRoomRec& r = area.Rooms[i];
        r.HasCoords = true;
        std::tie(r.X, r.Y, r.Z) = plain[static_cast<std::size_t>(i) - 1];
    }
    AutoMap(area);
    std::set<Pos> placed, fixed;
    for (int i = 1; i <= area.Rooms.Count(); ++i) {
        const TRoomRec& r = area.Rooms[i];
        if (i % 3 == 1) {
            EXPECT_EQ(Pos(r.X, r.Y, r.Z), plain[static_cast<std::size_t>(i) - 1]) << "room " << i;
            fixed.insert({r.X, r.Y, r.Z});
        } else {
            EXPECT_TRUE(placed.insert({r.X, r.Y, r.Z}).second) << "room " << i << " shares its cell";
        }
    }
    for (const Pos& p : placed)
        EXPECT_FALSE(fixed.count(p)) << "a placed room on a room from the file";
}

// An area read with its layout left for later has no positions until something needs them; then
// it has those an immediate layout gives. A save before that writes them without placing the
// rooms, the first change through the door places them before it keeps anything for an undo, and
// the undo of that change leaves them.
TEST(AutoMap, LeftForLaterGivesTheSamePositionsToTheSaveAndTheFirstChange)
{
    for (const char* name : {"midgaard.are", "astral.are", "limbo.are"}) {
        const fs::path file = test::CorpusDir() / name;
        if (!fs::exists(file))
            GTEST_SKIP() << "no stock areas at " << test::CorpusDir();
        test::Recorder rec;
        AreaModel now;
        ReadArea(now, file.string(), rec, rec);
        const std::string saved = AreaText(now, FileForm::WithCoords, rec);

        AreaModel later;
        later.Bounds.MapMaxX = 12345;  // the last area's, until the rooms are placed
        ReadArea(later, file.string(), rec, rec, RoomLayout::Deferred);
        ASSERT_TRUE(later.RoomsAwaitLayout) << name;
        EXPECT_TRUE(std::none_of(later.Rooms.begin(), later.Rooms.end(), [](const auto& r) { return r->HasCoords; }))
            << name;
        EXPECT_EQ(later.Bounds.MapMaxX, 12345) << name;
        EXPECT_EQ(AreaText(later, FileForm::WithCoords, rec), saved) << name;
        EXPECT_TRUE(later.RoomsAwaitLayout) << name << ": a save leaves the model as it is";

        {
            Change edit(later, "rename room");
            edit.Touch(later.Rooms[1]);
            later.Rooms[1].Name = "renamed";
        }
        EXPECT_FALSE(later.RoomsAwaitLayout) << name;
        ASSERT_TRUE(Undo(later)) << name;
        EXPECT_EQ(Positions(later), Positions(now)) << name;
        EXPECT_TRUE(std::all_of(later.Rooms.begin(), later.Rooms.end(), [](const auto& r) { return r->HasCoords; }))
            << name;
        const MapBounds& a = later.Bounds;
        const MapBounds& b = now.Bounds;
        EXPECT_EQ((std::array{a.MapMinX, a.MapMaxX, a.MapMinY, a.MapMaxY, a.MapWidth, a.MapHeight, a.OriginX, a.OriginY}),
                  (std::array{b.MapMinX, b.MapMaxX, b.MapMinY, b.MapMaxY, b.MapWidth, b.MapHeight, b.OriginX, b.OriginY}))
            << name;
        EXPECT_EQ(AreaText(later, FileForm::WithCoords, rec), saved) << name;
        // Placed once: a second call changes nothing.
        later.Rooms[1].X = 777;
        PlaceRooms(later);
        EXPECT_EQ(later.Rooms[1].X, 777) << name;
    }
    // A file without rooms has the bounds of an empty map at once: there is nothing to lay out.
    const fs::path helps = test::CorpusDir() / "help.are";
    test::Recorder rec;
    AreaModel none;
    ReadArea(none, helps.string(), rec, rec, RoomLayout::Deferred);
    EXPECT_FALSE(none.RoomsAwaitLayout);
    EXPECT_EQ((std::array{none.Bounds.MapMinX, none.Bounds.MapMaxX}), (std::array{-9, 9}));
}

// Pictures of three stock areas, as the plain walk lays them out and as the layout does, into the
// build folder: rooms are squares, exits lines; before, a red square holds more than one room.
TEST(AutoMap, PicturesOfStockAreas)
{
    const fs::path out = fs::path(TIRNEL_BINARY_DIR) / "automap";
    std::error_code ec;
    fs::create_directories(out, ec);
    for (const char* stem : {"midgaard", "newthalos", "sewer"}) {
        const fs::path file = test::CorpusDir() / (std::string(stem) + ".are");
        if (!fs::exists(file))
            GTEST_SKIP() << "no stock areas at " << test::CorpusDir();
        AreaModel area;
        test::Recorder rec;
        test::Read(area, test::ReadFile(file), rec);
        for (auto& r : area.Rooms)
            r->HasCoords = false;
        const std::vector<Pos> plain = PlainWalk(area);
        AutoMap(area);
        for (const auto& [when, pos] : {std::pair{"before", plain}, std::pair{"after", Positions(area)}}) {
            int minX = 0, maxX = 0, minY = 0, maxY = 0;
            for (std::size_t i = 0; i < pos.size(); ++i) {
                const auto [x, y, z] = pos[i];
                minX = i ? std::min(minX, x + z / 4) : x + z / 4;
                maxX = i ? std::max(maxX, x + z / 4) : x + z / 4;
                minY = i ? std::min(minY, y - z / 4) : y - z / 4;
                maxY = i ? std::max(maxY, y - z / 4) : y - z / 4;
            }
            // Twice the map's own scale, with a margin of one step.
            const auto at = [&](const Pos& p) {
                const auto [x, y, z] = p;
                return std::pair{2 * (x + z / 4 - minX + 20), 2 * (y - z / 4 - minY + 20)};
            };
            test::Picture pic(2 * (maxX - minX + 40), 2 * (maxY - minY + 40));
            std::map<Pos, int> onCell;
            for (const Pos& p : pos)
                ++onCell[p];
            for (int i = 1; i <= area.Rooms.Count(); ++i)
                for (int d = 0; d < 4; ++d)
                    if (area.Rooms[i].ExitLinked[d]) {
                        const auto [x0, y0] = at(pos[static_cast<std::size_t>(i) - 1]);
                        const auto [x1, y1] = at(pos[static_cast<std::size_t>(area.Rooms[i].ExitTarget[d]) - 1]);
                        pic.Line(x0, y0, x1, y1, {0, 0, 0});
                    }
            for (const Pos& p : pos) {
                const auto [x, y] = at(p);
                pic.Rect(x - 10, y - 10, x + 10, y + 10, {0, 0, 0});
                pic.Rect(x - 8, y - 8, x + 8, y + 8, onCell[p] > 1 ? std::array<std::uint8_t, 3>{255, 0, 0}
                                                                    : std::array<std::uint8_t, 3>{255, 255, 255});
            }
            EXPECT_TRUE(pic.Save(out / (std::string(stem) + "-" + when + ".png"))) << stem << " " << when;
        }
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
