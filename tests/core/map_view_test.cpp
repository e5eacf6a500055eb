// The map as a builder reads it: zoom, what exits look like, tooltips and the picture of a level.

#include <gtest/gtest.h>

#include <filesystem>

#include "areafile/reader.h"
#include "mapcore/exit_look.h"
#include "mapcore/geometry.h"
#include "mapcore/map_svg.h"
#include "mapcore/room_text.h"
#include "mapcore/zoom.h"
#include "test_support.h"

namespace tirnel {
namespace {

// Four rooms: 1 and 2 both ways east-west, 1 north to 3 (one way), 3 far away (a long
// connection), 1 up out of the area through a locked door, 2 east out of it, 4 a level up.
const std::string Rooms = test::Crlf({
    "#AREA", "t.are~", "T~", "{ 1 5} T  T~", "1 9", "",
    "#ROOMS",
    "#1 0 0 0", "Hall & <Gate>~", "~", "0 0 1",
    "D1", "~", "~", "0 -1 2",
    "D0", "~", "~", "0 -1 3",
    "D4", "~", "gate~", "1 -1 900",
    "S",
    "#2 20 0 0", "East~", "~", "0 0 3",
    "D3", "~", "~", "0 -1 1",
    "D1", "~", "~", "0 -1 901",
    "S",
    "#3 200 -100 0", "Far~", "~", "0 0 99",
    "S",
    "#4 0 0 20", "Above~", "~", "0 0 0",
    "S",
    "#0", "",
    "#RESETS", "D 0 1 4 2", "S", "",
    "#$",
});

struct MapLook : ::testing::Test {
    AreaModel area;
    void SetUp() override
    {
        test::Recorder rec;
        ReadAreaText(area, Rooms, "t.are", rec, rec);
        ASSERT_EQ(area.Rooms.Count(), 4);
        // Positions as written, whatever the layout would make of them.
        const int pos[4][3] = {{0, 0, 0}, {20, 0, 0}, {200, -100, 0}, {0, 0, 20}};
        for (int i = 1; i <= 4; ++i)
            area.Rooms[i].X = pos[i - 1][0], area.Rooms[i].Y = pos[i - 1][1], area.Rooms[i].Z = pos[i - 1][2];
    }
};

TEST_F(MapLook, ExitsTellLinkedOneWayLongLeavingAndDoors)
{
    const struct {
        int room, d;
        bool linked, oneWay, isLong, door;
        int doorState;
        const char* to;
    } cases[] = {
        {1, 1, true, false, false, false, 0, "2"},
        {2, 3, true, false, false, false, 0, "1"},
        {1, 0, true, true, true, false, 0, "3"},   // north to a room 200 east: long, and no way back
        {1, 4, false, false, false, true, 2, "900"},  // up out of the area, locked by its reset
    };
    for (const auto& c : cases) {
        const ExitLook look = LookOfExit(area, c.room, c.d);
        SCOPED_TRACE(std::to_string(c.room) + " " + std::to_string(c.d));
        EXPECT_TRUE(look.Present);
        EXPECT_EQ(look.Linked, c.linked);
        EXPECT_EQ(look.Leaves, !c.linked);
        EXPECT_EQ(look.OneWay, c.oneWay);
        EXPECT_EQ(look.Long, c.isLong);
        EXPECT_EQ(look.Door, c.door);
        EXPECT_EQ(look.DoorState, c.doorState);
        EXPECT_EQ(look.ToVnum, c.to);
    }
    EXPECT_FALSE(LookOfExit(area, 1, 2).Present);
    EXPECT_FALSE(LookOfExit(area, 1, 9).Present);
}

TEST_F(MapLook, ConnectionsBehindTheirDirectionOrBeyondTwoStepsAreLong)
{
    struct {
        int x, y;
        bool isLong;
    } cases[] = {{20, 0, false}, {40, 0, false}, {60, 0, true}, {40, 40, false}, {0, 20, true}, {-20, 0, true}};
    for (const auto& c : cases) {
        area.Rooms[2].X = c.x, area.Rooms[2].Y = c.y;
        EXPECT_EQ(IsLongConnection(area, 1, 1), c.isLong) << c.x << "," << c.y;
    }
    // A long one is drawn as a stub, whatever long connects says.
    MapState state;
    area.Bounds.OriginX = area.Bounds.OriginY = 0;
    const std::array<std::int32_t, 4> stub{0, -5, 0, -15};
    EXPECT_EQ(ExitLines(area, state, 1, 0), stub);
}

TEST_F(MapLook, ZoomScalesTheGeometryAndTheMouseComesBackToMapPositions)
{
    MapState state;
    state.Zoom = 200;
    area.Bounds.OriginX = 10, area.Bounds.OriginY = 10;
    const std::array<std::array<std::int32_t, 2>, 5> box{{{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}};
    EXPECT_EQ(Box(area, state, 1), box);
    const std::array<std::int32_t, 4> east{20, 10, 40, 10};  // to the facing edge of room 2 at 50
    EXPECT_EQ(ExitLines(area, state, 1, 1), east);
    EXPECT_EQ(ClickHit(area, state, 10, 10), 1);
    // Room 2 is drawn at 50: dragging there keeps it at 20; the cursor snaps in map units.
    EXPECT_EQ(DragTarget(area, state, 0, 50, 10).x, 20);
    SnapCursor(area, state, 50 + 9, 10);
    EXPECT_EQ(state.CursorX, 20);
    EXPECT_EQ(CursorOnScreen(area, state).x, 50);
}

TEST_F(MapLook, ZoomAroundThePointerKeepsThePointUnderIt)
{
    MapState state;
    area.AreaPath = "t.are";
    area.Bounds.OriginX = 37, area.Bounds.OriginY = -12;
    const int px = 311, py = 207;
    for (const int zoom : {ZoomIn(100), 800, 25, 100}) {
        const MapState before = state;
        const std::int64_t mx = (px - std::int64_t{area.Bounds.OriginX}) * 100 / before.Zoom;
        ZoomAround(area, state, zoom, px, py);
        EXPECT_EQ(state.Zoom, zoom);
        // The origin is a whole pixel: the point stays within one pixel of the pointer.
        EXPECT_NEAR((px - area.Bounds.OriginX) * 100.0 / zoom, double(mx), std::max(1.0, 100.0 / zoom)) << zoom;
    }
    EXPECT_EQ(ZoomOfArea(state, "t.are"), 100);
    EXPECT_EQ(ZoomOfArea(state, "other.are"), state.NewAreaZoom);
    EXPECT_EQ(ZoomIn(100), 150);
    EXPECT_EQ(ZoomOut(100), 70);
    EXPECT_EQ(ZoomIn(MaxZoom), MaxZoom);
    EXPECT_EQ(ZoomOut(MinZoom), MinZoom);
    EXPECT_EQ(ZoomIn(120), 150) << "from between the steps to the next one";
    ZoomAround(area, state, 5000, px, py);
    EXPECT_EQ(state.Zoom, MaxZoom);
}

// A builder zooming in and out at one place finds the map where it was, however often: for every
// pair of neighbouring steps, with the pointer on either side of the origin.
TEST_F(MapLook, ZoomingInAndOutAgainPutsTheViewBack)
{
    struct Case {
        std::int32_t originX, originY, px, py;
    };
    const Case cases[] = {{-25, -25, 1001, 539}, {37, -12, 311, 207}, {-4321, 987, 3, 1077}, {500, 400, 17, 9}};
    for (const Case& c : cases)
        for (std::size_t k = 0; k + 1 < std::size(ZoomSteps); ++k) {
            MapState state;
            state.Zoom = ZoomSteps[k];
            area.Bounds.OriginX = c.originX, area.Bounds.OriginY = c.originY;
            for (int cycle = 0; cycle < 10; ++cycle) {
                ZoomAround(area, state, ZoomSteps[k + 1], c.px, c.py);
                ZoomAround(area, state, ZoomSteps[k], c.px, c.py);
            }
            EXPECT_EQ(area.Bounds.OriginX, c.originX) << ZoomSteps[k] << " and " << ZoomSteps[k + 1] << " at " << c.px;
            EXPECT_EQ(area.Bounds.OriginY, c.originY) << ZoomSteps[k] << " and " << ZoomSteps[k + 1] << " at " << c.py;
        }
}

TEST_F(MapLook, FitShowsTheWholeLevelAndTheBarsReachEveryRoom)
{
    const std::int32_t level = 0;
    const MapExtent e = ExtentOfRooms(area, &level);
    ASSERT_TRUE(e.Valid);
    EXPECT_EQ(e.Left, -5);
    EXPECT_EQ(e.Right, 205);
    EXPECT_EQ(e.Top, -105);
    EXPECT_EQ(e.Bottom, 5);
    const int zoom = FitZoom(e, 440, 240);  // 420 by 220 inside the margins: twice the level
    EXPECT_EQ(zoom, 200);
    EXPECT_EQ(FitZoom(e, 10, 10), MinZoom);
    EXPECT_EQ(FitZoom(MapExtent{}, 100, 100), 100);

    MapState state;
    state.Zoom = zoom;
    ScrollBarRange h, v;
    SetupZoomedScrollRanges(area, state, 300, 200, h, v);
    // Every room can be brought into the view: its screen x - position lies in 0..300.
    for (const auto& room : area.Rooms) {
        const std::int64_t x = std::int64_t{room->X + ZShift(room->Z)} * zoom / 100;
        EXPECT_GE(x - h.Minimum, 0);
        EXPECT_LE(x - h.Maximum, 300);
    }
    EXPECT_EQ(h.LargeChange, 300);
}

TEST_F(MapLook, TooltipNamesTheRoomItsSectorAndEveryExit)
{
    EXPECT_EQ(RoomTooltip(area, 1), "1 Hall & <Gate>\n"
                                    "Sector: city\n"
                                    "north: 3 Far (one way)\n"
                                    "east: 2 East\n"
                                    "up: 900 (leaves the area, door, locked)");
    EXPECT_EQ(RoomTooltip(area, 3), "3 Far\nSector: 99");
    EXPECT_EQ(RoomTooltip(area, 0), "");
}

TEST_F(MapLook, LabelsAppearAsTheSquaresGrow)
{
    EXPECT_FALSE(PlanLabels(100, true).Vnum);
    EXPECT_TRUE(PlanLabels(200, true).Vnum);
    EXPECT_FALSE(PlanLabels(200, true).Name);
    EXPECT_TRUE(PlanLabels(300, true).Name);
    EXPECT_FALSE(PlanLabels(800, false).Vnum);
}

TEST_F(MapLook, PictureOfALevelHasOneTitledElementARoom)
{
    const std::string svg = MapSvg(area, MapPictureOptions{});
    // Each room's group: its number and its title.
    const std::string open = "<g class=\"room\" id=\"room-", titled = "\"><title>";
    std::vector<std::string> found;
    for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at)) {
        at += open.size();
        const std::size_t digits = svg.find_first_not_of("0123456789", at);
        if (digits == at || svg.compare(digits, titled.size(), titled) != 0)
            continue;
        const std::size_t title = digits + titled.size();
        const std::size_t end = svg.find("</title>", title);
        if (end == std::string::npos || svg.find('<', title) != end)
            continue;
        found.push_back(svg.substr(at, digits - at) + "|" + svg.substr(title, end - title));
    }
    const std::vector<std::string> level0{"1|1 Hall &amp; &lt;Gate&gt;", "2|2 East", "3|3 Far"};
    EXPECT_EQ(found, level0);
    EXPECT_NE(svg.find(">901</text>"), std::string::npos) << "the exit out of the area names its target";
    EXPECT_NE(svg.find("<polygon"), std::string::npos);
    MapPictureOptions up;
    up.Level = 20;
    const std::string above = MapSvg(area, up);
    EXPECT_NE(above.find("id=\"room-4\""), std::string::npos);
    EXPECT_EQ(above.find("id=\"room-1\""), std::string::npos);
    // No room on the level: an empty picture, still a document.
    up.Level = 40;
    EXPECT_NE(MapSvg(area, up).find("</svg>"), std::string::npos);
}

TEST_F(MapLook, PictureOfAllLevelsStacksThemFromTheHighestDown)
{
    MapPictureOptions all;
    all.AllLevels = true;
    const std::string svg = MapSvg(area, all);
    const std::size_t up = svg.find("<g class=\"level\" id=\"level-20\">"),
                      ground = svg.find("<g class=\"level\" id=\"level-0\">");
    ASSERT_NE(up, std::string::npos);
    ASSERT_NE(ground, std::string::npos);
    EXPECT_LT(up, ground) << "the highest level on top";
    EXPECT_NE(svg.find(">Level 20</text>"), std::string::npos);
    EXPECT_NE(svg.find("<title>T, all levels</title>"), std::string::npos);
    // Each room once, under its own level's caption.
    const std::size_t room4 = svg.find("id=\"room-4\""), room1 = svg.find("id=\"room-1\"");
    EXPECT_TRUE(up < room4 && room4 < ground);
    EXPECT_GT(room1, ground);
    EXPECT_EQ(svg.find("id=\"room-4\"", room4 + 1), std::string::npos);

    // The bands lie one under the other, as wide as the whole map, sharing its left edge: rooms 1
    // and 4 stand at the same X, so their squares differ by the level shift alone.
    const PictureLayout layout = LayOutPicture(area, all);
    ASSERT_EQ(layout.Bands.size(), 2u);
    EXPECT_EQ(layout.Bands[0].Level, 20);
    EXPECT_EQ(layout.Bands[1].Top, layout.Bands[0].Top + layout.Bands[0].Height);
    EXPECT_EQ(layout.Height, layout.Bands[1].Top + layout.Bands[1].Height);
    const auto a = SquareIn(layout.Bands[0].Frame, area.Rooms[4]), b = SquareIn(layout.Bands[1].Frame, area.Rooms[1]);
    EXPECT_EQ(a[0][0] - b[0][0], ScaledLength(ZShift(20), all.Zoom));
    for (const PictureBand& band : layout.Bands)
        for (int i = 1; i <= 4; ++i)
            if (area.Rooms[i].Z == band.Level) {
                const auto box = SquareIn(band.Frame, area.Rooms[i]);
                EXPECT_GE(box[0][1], band.Top + CaptionHeight) << "room " << i << " under its caption";
                EXPECT_LE(box[2][1], band.Top + band.Height);
                EXPECT_GE(box[0][0], 0);
                EXPECT_LE(box[2][0], layout.Width);
            }
    // A picture of one level has no caption and is the level's own frame.
    const PictureLayout one = LayOutPicture(area, MapPictureOptions{});
    ASSERT_EQ(one.Bands.size(), 1u);
    EXPECT_FALSE(one.Bands[0].Caption);
    EXPECT_EQ(one.Width, FrameOfLevel(area, MapPictureOptions{}).Width);
}

TEST_F(MapLook, APictureTooLargeForItsZoomIsDrawnSmaller)
{
    const struct {
        std::int32_t farX;
        bool allLevels;
        bool fits;     // at the zoom asked for
        bool anyZoom;  // at some zoom
    } cases[] = {
        {200, false, true, true},
        {200, true, true, true},
        {10000, false, false, true},
        {10000, true, false, true},
        {1000000, false, false, true},
        {2000000000, false, false, false},
    };
    for (const auto& c : cases) {
        area.Rooms[3].X = c.farX;
        MapPictureOptions o;
        o.AllLevels = c.allLevels;
        const int zoom = PictureZoomWithin(area, o);
        const std::string what = std::to_string(c.farX) + (c.allLevels ? " all levels" : "");
        if (!c.anyZoom) {
            EXPECT_EQ(zoom, 0) << what;
            continue;
        }
        EXPECT_EQ(zoom == o.Zoom, c.fits) << what;
        ASSERT_GE(zoom, 1) << what;
        o.Zoom = zoom;
        const PictureLayout l = LayOutPicture(area, o);
        EXPECT_LE(l.Width, MaxPictureSide) << what;
        EXPECT_LE(l.Height, MaxPictureSide) << what;
        // As large as fits: one more percent would not.
        if (zoom < 300) {
            ++o.Zoom;
            EXPECT_GT(LayOutPicture(area, o).Width, MaxPictureSide) << what;
        }
    }
}

TEST(MapPicture, EveryStockAreaGivesWellFormedPictures)
{
    const auto dir = test::CorpusDir();
    if (!std::filesystem::exists(dir / "midgaard.are"))
        GTEST_SKIP() << "no stock areas at " << dir;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".are")
            continue;
        AreaModel area;
        test::Recorder rec;
        ReadArea(area, entry.path().string(), rec, rec);
        const std::string svg = MapSvg(area, {FirstLevel(area), 300, true});
        std::size_t rooms = 0;
        for (const auto& r : area.Rooms)
            rooms += r->Z == FirstLevel(area);
        std::size_t groups = 0;
        for (std::size_t at = 0; (at = svg.find("<g class=\"room\"", at)) != std::string::npos; ++at)
            ++groups;
        EXPECT_EQ(groups, rooms) << entry.path();
        // Tags open and close in step: as many <g as </g>, nothing left of the area's bytes < 0x20.
        std::size_t closes = 0;
        for (std::size_t at = 0; (at = svg.find("</g>", at)) != std::string::npos; ++at)
            ++closes;
        EXPECT_EQ(closes, groups) << entry.path();
        for (const char c : svg)
            ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << entry.path();
    }
}

}  // namespace
}  // namespace tirnel
