#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QBackingStore>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QStatusBar>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

#include "areafile/reader.h"
#include "areafile/writer.h"
#include "document/document.h"
#include "edit/room_ops.h"
#include "map/map_painter.h"
#include "map/mapview.h"
#include "map/roomfields.h"
#include "map_support.h"
#include "tab_walk.h"
#include "mapcore/geometry.h"
#include "mapcore/map_palette.h"
#include "mapcore/zoom.h"
#include "platform/convert.h"
#include "mobobj/flagform.h"
#include "shell/mainform.h"

namespace tirnel {
namespace {

// Three rooms: 100 with an exit east out of the area and one south to 101; 102 a level up.
const std::string ThreeRooms = test::Crlf({
    "#AREA", "test.are~", "Test~", "{ 1 5} Test  Test~", "100 199", "",
    "#ROOMS",
    "#100 0 0 0", "First~", "A room.", "~", "0 0 11",
    "D1", "~", "~", "0 -1 999",
    "D2", "~", "~", "7 -1 101",
    "S",
    "#101 0 40 0", "Second~", "~", "0 0 x",
    "D0", "~", "~", "0 -1 100",
    "S",
    "#102 40 0 20", "Above~", "~", "0 0 3",
    "S",
    "#0", "",
    "#RESETS", "D 0 101 0 5", "S", "",
    "#$",
});

QColor Px(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); }

struct Map : ::testing::Test {
    test::MapWindows w;
    void SetUp() override
    {
        w.Load(ThreeRooms);
        ASSERT_EQ(w.area.Rooms.Count(), 3);
        // At zoom 100 a square is the 10 pixels the pixel tests count.
        w.state.NewAreaZoom = 100;
        w.map->show();
    }
    TMapEd& map() { return *w.map; }
    TRoomRec& room(int i) { return w.area.Rooms[i]; }
    // The centre of room i's square in the drawing area.
    QPoint centre(int i) const
    {
        const RoomBox b = Box(w.area, w.state, i);
        return {(b[0][0] + b[2][0]) / 2, (b[0][1] + b[2][1]) / 2};
    }
    void click(QPoint p) { QTest::mouseClick(map().pic, Qt::LeftButton, {}, p); }
};

TEST_F(Map, ShowingSelectsTheFirstRoomTopLeftInTheView)
{
    EXPECT_EQ(w.state.CurrentRoom, 1);
    EXPECT_EQ(w.state.SelectedRoom, 1);
    EXPECT_EQ(centre(1), QPoint(10, 10));
    EXPECT_EQ(map().Fields->vnum->text(), QStringLiteral("100"));
    EXPECT_TRUE(map().Room1->isEnabled());
    EXPECT_TRUE(map().Fields->BEast->isVisible());
    EXPECT_FALSE(map().Fields->BEast->isEnabled()) << "the east exit leaves the area";
    EXPECT_TRUE(map().Fields->BSouth->isEnabled());
    EXPECT_FALSE(map().Fields->BNorth->isVisible());
    map().Fields->Header->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(map().Fields->Header->hasSelectedText()) << "tabbing into a field keeps its text unselected";
}

// Tab takes the focus through the room's fields, and through the doors dialog's, as they stand on
// the screen: left to right, top to bottom.
TEST_F(Map, TabFollowsTheFieldsAsTheyStand)
{
    TRoomFields& f = *map().Fields;
    TRoomRec everyWay;
    everyWay.ExitPresent.fill(true);
    everyWay.ExitLinked.fill(true);
    f.ShowDirections(&everyWay);
    const QStringList fields = {"BNorth", "BUp",     "BWest", "BEast",  "BDown",   "BSouth",       "vnum",    "Sector",
                                "Mana",   "Heal",    "Header", "BMore", "Flags",   "BDoors",       "BExtras", "BDescription",
                                "BResets"};
    EXPECT_EQ(test::TabWalk(map(), *f.BNorth, int(fields.size())), fields);

    // Room 100's exit south, made a door: its reset (one stop for the three choices) is beside its kind.
    TDoorForm& d = *w.doors;
    d.ShowExit(2);
    d.doorstate->setCurrentIndex(1);
    const QStringList door = {"direction", "BDelete", "BOk", "keyphrase", "doorstate", "rNone", "keyVnum", "roomToVnum",
                              "description"};
    EXPECT_EQ(test::TabWalk(d, *d.direction, int(door.size())), door);
    d.hide();
}

TEST_F(Map, PaintsTheCurrentRoomStubsAndLevels)
{
    QImage img = w.Picture().convertToFormat(QImage::Format_RGB32);
    const QColor red(255, 0, 0), black(0, 0, 0), white(255, 255, 255), faded(190, 190, 190), leaves(16, 96, 192);
    EXPECT_EQ(Px(img, 8, 12), red);
    EXPECT_EQ(Px(img, 10, 10), black) << "the cursor cross lies over it";
    EXPECT_EQ(Px(img, 6, 6), red);
    EXPECT_EQ(Px(img, 5, 5), black) << "the outline stays black";
    // East leaves the area: a 5-pixel stub from the border, in the colour of exits out of it.
    for (int x = 16; x < 20; ++x)
        EXPECT_EQ(Px(img, x, 10), leaves) << x;
    EXPECT_EQ(Px(img, 20, 10), white);
    // South is a long connect down to the top of room 101 at (10, 50).
    EXPECT_EQ(Px(img, 10, 30), black);
    EXPECT_EQ(Px(img, 10, 45), black);
    // Room 102, one level up, is drawn 5 right and 5 up, faded: other levels start shaded.
    EXPECT_TRUE(map().ShowzOnly->isChecked());
    EXPECT_TRUE(map().shadeother1->isChecked());
    EXPECT_EQ(Px(img, 50, 5), faded);

    map().shadeother1->trigger();
    img = w.Picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Px(img, 50, 5), white) << "z-sensitive without shade hides other levels";
    EXPECT_EQ(Px(img, 5, 5), black);
    EXPECT_EQ(Px(img, 8, 12), red);

    map().ShowzOnly->trigger();
    img = w.Picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Px(img, 50, 5), black) << "neither: every level as the current one";

    map().longconnects->trigger();
    img = w.Picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Px(img, 10, 24), black) << "a 10-pixel stub south";
    EXPECT_EQ(Px(img, 10, 25), white);
}

void Wheel(QWidget& w, QPoint at, int turn, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent e(QPointF(at), w.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, turn), Qt::NoButton, modifiers,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &e);
}

TEST_F(Map, CtrlWheelZoomsAroundThePointerAndTheWheelScrolls)
{
    const QPoint at = centre(2);
    Wheel(*map().pic, at, 120, Qt::ControlModifier);
    EXPECT_EQ(w.state.Zoom, 150);
    EXPECT_LE((centre(2) - at).manhattanLength(), 2) << "room 101 stays under the pointer";
    Wheel(*map().pic, at, 60, Qt::ControlModifier);
    EXPECT_EQ(w.state.Zoom, 150) << "half a notch is no step yet";
    Wheel(*map().pic, at, 60, Qt::ControlModifier);
    EXPECT_EQ(w.state.Zoom, 200);
    EXPECT_EQ(map().findChild<QLabel*>("ZoomLabel")->text(), QStringLiteral("200 %"));
    Wheel(*map().pic, at, -240, Qt::ControlModifier);
    EXPECT_EQ(w.state.Zoom, 100);
    EXPECT_LE((centre(2) - at).manhattanLength(), 2);

    // The menu's zoom, then the plain wheel: the view moves by the bar, the zoom stays.
    map().ZoomIn1->trigger();
    EXPECT_EQ(w.state.Zoom, 150);
    map().ZoomTo(800, at);  // the map now higher than the view, so there is room to scroll
    const int y = centre(1).y(), bar = map().Vscroll->value();
    Wheel(*map().pic, at, 120, {});  // up: the view goes towards the top of the map
    EXPECT_EQ(w.state.Zoom, 800);
    EXPECT_EQ(y - centre(1).y(), map().Vscroll->value() - bar) << "the map moves with the bar";
    EXPECT_NE(map().Vscroll->value(), bar);

    // The zoom is the area's: hidden and shown again it comes back; another area opens at the
    // zoom every new area gets.
    map().hide();
    map().show();
    EXPECT_EQ(w.state.Zoom, 800);
    w.area.AreaPath = "other.are";
    map().hide();
    map().show();
    EXPECT_EQ(w.state.Zoom, 100);
}

// The bars are painted in pieces (see map_scrollbar.h): what the window shows must be, pixel for
// pixel, what the style draws for a bar of Qt's own in the same place, at every zoom and scroll,
// with the pointer over the slider, in a large window and a small one.
TEST_F(Map, TheScrollBarsLookAsTheStyleDrawsThem)
{
    struct Case {
        QSize window;
        int zoom;
        int scroll;  // pixels the wheel moves the view down and right
        bool hover;
    };
    const Case cases[] = {
        {{2040, 1240}, 800, 0, false}, {{2040, 1240}, 3000, 200, false}, {{2040, 1240}, 3000, 200, true},
        {{700, 500}, 100, 0, false},   {{700, 500}, 1500, 35, true},     {{700, 500}, 8000, 10000, false},
    };
    for (const Case& c : cases) {
        map().resize(c.window);
        map().ZoomTo(c.zoom, map().pic->rect().center());
        map().Hscroll->setValue(map().Hscroll->value() + c.scroll);
        map().Vscroll->setValue(map().Vscroll->value() + c.scroll);
        QWidget plain;
        plain.resize(map().size());
        std::vector<std::pair<QScrollBar*, QScrollBar*>> bars;
        for (QScrollBar* mine : {map().Hscroll, map().Vscroll}) {
            auto* stock = new QScrollBar(mine->orientation(), &plain);
            stock->setGeometry(QRect(mine->mapTo(&map(), QPoint(0, 0)), mine->size()));
            stock->setRange(mine->minimum(), mine->maximum());
            stock->setPageStep(mine->pageStep());
            stock->setSingleStep(mine->singleStep());
            stock->setValue(mine->value());
            bars.emplace_back(mine, stock);
        }
        plain.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&map()));
        for (auto [mine, stock] : bars)
            if (c.hover) {
                const QStyleOptionSlider option = [&] {
                    QStyleOptionSlider o;
                    o.initFrom(stock);
                    o.orientation = stock->orientation();
                    o.minimum = stock->minimum(), o.maximum = stock->maximum();
                    o.sliderPosition = o.sliderValue = stock->value();
                    o.pageStep = stock->pageStep(), o.singleStep = stock->singleStep();
                    return o;
                }();
                const QPoint at =
                    stock->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, stock).center();
                for (QScrollBar* bar : {mine, stock}) {
                    QHoverEvent move(QEvent::HoverMove, at, bar->mapToGlobal(QPointF(at)), QPointF(-1, -1));
                    QCoreApplication::sendEvent(bar, &move);
                }
            }
        map().repaint();
        plain.repaint();
        const QImage& shown = *static_cast<QImage*>(map().backingStore()->paintDevice());
        const QImage& expected = *static_cast<QImage*>(plain.backingStore()->paintDevice());
        ASSERT_EQ(shown.size(), expected.size());
        for (auto [mine, stock] : bars) {
            const QRect place = stock->geometry();
            ASSERT_NE(expected.copy(place).pixel(place.width() / 2, place.height() / 2), qRgb(0, 0, 0));
            EXPECT_EQ(shown.copy(place).convertToFormat(QImage::Format_RGB32),
                      expected.copy(place).convertToFormat(QImage::Format_RGB32))
                << (mine == map().Hscroll ? "Hscroll" : "Vscroll") << " in " << c.window.width() << "x"
                << c.window.height() << " at zoom " << c.zoom << (c.hover ? ", slider hovered" : "");
        }
    }
}

TEST_F(Map, TooltipSaysWhatTheRoomIsAndWhereItsExitsLead)
{
    QHelpEvent help(QEvent::ToolTip, centre(1), map().pic->mapToGlobal(centre(1)));
    QCoreApplication::sendEvent(map().pic, &help);
    // Sector 11 is none of the list's: its number stands.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("100 First\nSector: 11\neast: 999 (leaves the area)\n"
                                               "south: 101 Second (door)"));
    EXPECT_EQ(HoverHit(w.area, w.state, 200, 200), 0) << "nothing to tell between the rooms";
}

TEST_F(Map, LevelChooserListsTheLevelsAndFitShowsTheCurrentOne)
{
    auto* levels = map().findChild<QComboBox*>("LevelBox");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->count(), 2);
    EXPECT_EQ(levels->itemText(0), QStringLiteral("20 (1 rooms)"));
    EXPECT_EQ(levels->currentText(), QStringLiteral("0 (2 rooms)"));
    levels->activated(0);
    EXPECT_EQ(w.state.CurrentZ, 20);
    EXPECT_EQ(w.state.CurrentRoom, 1) << "the current room stays";
    EXPECT_EQ(ClickHit(w.area, w.state, centre(3).x(), centre(3).y()), 3);

    map().Fit1->trigger();
    // One room on the level: the zoom goes as far as it may, with the room in the middle.
    EXPECT_EQ(w.state.Zoom, MaxZoom);
    EXPECT_LE((centre(3) - map().pic->rect().center()).manhattanLength(), 2);
    // Selecting a room of the other level makes it the chooser's.
    map().SelectRoom(2);
    EXPECT_EQ(levels->currentText(), QStringLiteral("0 (2 rooms)"));
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// The map paints its squares and lines from the rooms as they stand: whichever window changed
// them, through the document, the map repaints on the notice and shows the change.
TEST_F(Map, AChangeFromAnyWindowShowsOnTheMap)
{
    const QColor white(255, 255, 255), black(0, 0, 0), leaves(16, 96, 192);
    const QColor fill = ToQColor(SectorFill("2"));
    PaintCounter counter;
    map().pic->installEventFilter(&counter);
    struct Pixel {
        QPoint at;
        QColor colour;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<Pixel> pixels;
    } steps[] = {
        {"room 101's sector committed from the room fields",
         [&] {
             map().SelectRoom(2);
             map().Fields->Sector->setCurrentIndex(2);
             map().SelectRoom(1);
         },
         {{{13, 53}, fill}}},
        {"room 101 moved by another window",
         [&] {
             Change edit(w.area, "move room 101");
             edit.Touch(room(2));
             room(2).X = 80;
         },
         {{{93, 53}, fill}, {{90, 45}, black}, {{13, 53}, white}}},
        {"an exit east out of the area added in the doors dialog",
         [&] {
             TDoorForm& d = *w.doors;
             d.ShowExit(0);
             d.direction->setCurrentIndex(1);
             d.BAddClick();
             d.roomToVnum->setText(QStringLiteral("999"));
             d.BOkClick();
         },
         {{{17, 10}, leaves}}},
        {"the exit undone with its fields, one step", [&] { ASSERT_TRUE(Undo(w.area)); },
         {{{17, 10}, white}, {{93, 53}, fill}}},
        {"the move undone", [&] { ASSERT_TRUE(Undo(w.area)); }, {{{13, 53}, fill}, {{93, 53}, white}}},
        {"the move redone", [&] { ASSERT_TRUE(Redo(w.area)); }, {{{93, 53}, fill}, {{13, 53}, white}}},
    };
    // Room 100's exit east (its first) goes beforehand, so that the doors dialog can add one.
    room(1).Exits.Remove(1);
    room(1).ExitPresent[1] = false;
    for (const Step& step : steps) {
        if (std::string_view(step.what).starts_with("an exit"))
            map().SelectRoom(1);
        counter.paints = 0;
        step.act();
        QCoreApplication::processEvents();
        EXPECT_GT(counter.paints, 0) << step.what << ": the map repaints by itself";
        const QImage img = w.Picture().convertToFormat(QImage::Format_RGB32);
        for (const Pixel& p : step.pixels)
            EXPECT_EQ(Px(img, p.at.x(), p.at.y()), p.colour) << step.what << " at " << p.at.x() << "," << p.at.y();
    }
}

TEST(MapView, OpensOnTheCurrentRoomWhenTheMapsTopLeftWouldHideIt)
{
    test::MapWindows w;
    w.Load(test::Crlf({"#AREA", "t.are~", "T~", "{ 1 5} T  T~", "1 9", "", "#ROOMS",
                       "#1 3000 2000 0", "Far~", "~", "0 0 0", "S",
                       "#2 0 0 0", "Near~", "~", "0 0 0", "S", "#0", "", "#$"}));
    w.map->show();
    const RoomBox b = Box(w.area, w.state, 1);
    const QPoint c((b[0][0] + b[2][0]) / 2, (b[0][1] + b[2][1]) / 2);
    EXPECT_LE((c - w.map->pic->rect().center()).manhattanLength(), 2);
    EXPECT_EQ(w.map->Hscroll->value(), -w.area.Bounds.OriginX) << "the bars stand where the view is";
    EXPECT_EQ(w.map->Vscroll->value(), -w.area.Bounds.OriginY);
}

TEST(MapView, ARoomBeyondSixteenBitsIsDrawnWhereItIsNotWrappedIntoView)
{
    // 65566 pixels east would wrap to 30: the far room must not appear there.
    test::MapWindows w;
    w.Load(test::Crlf({"#AREA", "t.are~", "T~", "{ 1 5} T  T~", "1 9", "", "#ROOMS",
                       "#1 0 0 0", "Near~", "~", "0 0 0", "D1", "~", "~", "0 -1 2", "S",
                       "#2 65566 0 0", "Far~", "~", "0 0 0", "S", "#0", "", "#$"}));
    w.map->show();
    const QImage img = w.Picture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Px(img, 35, 7), QColor(255, 255, 255)) << "no wrapped square at x 40";
    EXPECT_EQ(Px(img, 40, 5), QColor(255, 255, 255));
    // So long a connection is a stub that names its target rather than a line across the map.
    EXPECT_NE(Px(img, 20, 10), QColor(255, 255, 255));
    EXPECT_EQ(Px(img, 45, 10), QColor(255, 255, 255));
    EXPECT_EQ(Px(img, img.width() - 2, 10), QColor(255, 255, 255));
}

TEST_F(Map, ClickSelectsDragSnapsAndClickOnEmptyMapMovesTheCursor)
{
    click(centre(2));
    EXPECT_EQ(w.state.CurrentRoom, 2);
    EXPECT_EQ(w.state.SelectedRoom, 2);
    EXPECT_EQ(map().Fields->vnum->text(), QStringLiteral("101"));
    EXPECT_FALSE(w.area.AreaModified);

    // Press inside the selected square and drag: the room follows in tens.
    const QPoint from = centre(2);
    QTest::mousePress(map().pic, Qt::LeftButton, {}, from);
    QTest::mouseMove(map().pic, from + QPoint(33, 47));
    QTest::mouseMove(map().pic, from + QPoint(76, 94));
    QTest::mouseRelease(map().pic, Qt::LeftButton, {}, from + QPoint(76, 94));
    EXPECT_EQ(room(2).X, 70);
    EXPECT_EQ(room(2).Y, 130);
    EXPECT_TRUE(w.area.AreaModified) << "a moved room is a change to save";
    EXPECT_EQ(w.area.Bounds.MapMaxX, 70);
    EXPECT_EQ(w.area.Bounds.MapMaxY, 130);
    EXPECT_EQ(w.state.SelectedRoom, 2) << "the drag keeps the selection";
    EXPECT_EQ(centre(1), QPoint(10, 10)) << "the view stays where it was";

    // A second drag needs no new click.
    QTest::mousePress(map().pic, Qt::LeftButton, {}, centre(2));
    QTest::mouseMove(map().pic, centre(2) + QPoint(-20, 0));
    QTest::mouseRelease(map().pic, Qt::LeftButton, {}, centre(2));
    EXPECT_EQ(room(2).X, 50);

    click(QPoint(10 + 114, 10 + 75));
    EXPECT_EQ(w.state.SelectedRoom, 0);
    EXPECT_EQ(w.state.CurrentRoom, 2) << "the room stays current";
    EXPECT_EQ(w.state.CursorX, 110);
    EXPECT_EQ(w.state.CursorY, 80);
    EXPECT_FALSE(map().Room1->isEnabled());
    EXPECT_EQ(Px(w.Picture().convertToFormat(QImage::Format_RGB32), 10 + 110, 10 + 80 - 4), QColor(0, 0, 0)) << "the cursor cross";
}

TEST_F(Map, ConnectRaiseLowerAndWalkThroughExits)
{
    // 100 and 102 share Y but not the level: lower 102 first, then connect them east-west.
    click(centre(3));
    ASSERT_EQ(w.state.SelectedRoom, 3);
    QTest::keyClick(map().pic, Qt::Key_PageDown);
    EXPECT_EQ(room(3).Z, 0);
    EXPECT_EQ(w.state.CurrentZ, 0);
    QTest::keyClick(map().pic, Qt::Key_PageUp);
    QTest::keyClick(map().pic, Qt::Key_PageDown);
    EXPECT_EQ(room(3).Z, 0);
    EXPECT_TRUE(w.area.AreaModified);

    EXPECT_EQ(map().connectto1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    map().connectto1->trigger();
    EXPECT_TRUE(w.state.ConnectMode);
    click(centre(1));
    EXPECT_FALSE(w.state.ConnectMode);
    ASSERT_EQ(room(3).ExitCount(), 1);
    EXPECT_EQ(room(3).Exit(1).Direction, 3);
    EXPECT_EQ(room(1).Exit(room(1).ExitCount()).Direction, 1);
    EXPECT_EQ(w.state.CurrentRoom, 1);

    // Ctrl and an arrow go through the exits; an exit out of the area leaves no room current.
    QTest::keyClick(map().pic, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(w.state.CurrentRoom, 2);
    QTest::keyClick(map().pic, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(w.state.CurrentRoom, 1);
    QTest::keyClick(map().pic, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(w.state.CurrentRoom, 1) << "no exit west";
    // Room 100 now has two exits east: the later one, to 102, is the one followed.
    QTest::keyClick(map().pic, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(w.state.CurrentRoom, 3);
    // The direction buttons go the same way.
    QTest::mouseClick(map().Fields->BWest, Qt::LeftButton);
    EXPECT_EQ(w.state.CurrentRoom, 1);
}

// A room made current away from the map comes into view, by each way there is; one already in
// view leaves the view where it is.
TEST(MapView, ARoomChosenAwayFromTheMapComesIntoView)
{
    struct Way {
        const char* name;
        void (*go)(TMapEd& map);
    };
    const Way ways[] = {
        {"Find, Go to vnum or an undo", [](TMapEd& map) { map.Select(2); }},
        {"direction button", [](TMapEd& map) { QTest::mouseClick(map.Fields->BEast, Qt::LeftButton); }},
        {"Ctrl and an arrow", [](TMapEd& map) { QTest::keyClick(map.pic, Qt::Key_Right, Qt::ControlModifier); }},
        {"the preview's walk", [](TMapEd& map) { map.ShowRoom(2); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        test::MapWindows w;
        w.Load(test::Crlf({"#AREA", "t.are~", "T~", "{ 1 5} T  T~", "1 9", "", "#ROOMS",
                           "#1 0 0 0", "Near~", "~", "0 0 0", "D1", "~", "~", "0 -1 2", "S",
                           "#2 3000 2000 0", "Far~", "~", "0 0 0", "D3", "~", "~", "0 -1 1", "S", "#0", "", "#$"}));
        w.map->show();
        const auto inView = [&w](int i) {
            const RoomBox b = Box(w.area, w.state, i);
            return w.map->pic->rect().contains(QRect(QPoint(b[0][0], b[0][1]), QPoint(b[2][0], b[2][1])));
        };
        ASSERT_EQ(w.state.CurrentRoom, 1);
        ASSERT_TRUE(inView(1));
        ASSERT_FALSE(inView(2));
        const int originX = w.area.Bounds.OriginX;
        w.map->Select(1);
        EXPECT_EQ(w.area.Bounds.OriginX, originX) << "a room in view moves nothing";

        way.go(*w.map);
        EXPECT_EQ(w.state.CurrentRoom, 2);
        EXPECT_TRUE(inView(2));
        EXPECT_EQ(w.map->Hscroll->value(), -w.area.Bounds.OriginX) << "the bars stand where the view is";
        EXPECT_EQ(w.map->Vscroll->value(), -w.area.Bounds.OriginY);
    }
}

TEST_F(Map, DeleteAnsweredNoThenYes)
{
    click(centre(2));
    w.dialogs.Answer(false);
    map().Delete1->trigger();
    EXPECT_EQ(w.area.Rooms.Count(), 3);
    EXPECT_EQ(w.state.SelectedRoom, 0) << "declining still drops the selection";
    EXPECT_EQ(w.state.CurrentRoom, 2);
    EXPECT_FALSE(w.area.AreaModified);

    w.dialogs.Answer(true);
    map().Delete1->trigger();
    EXPECT_EQ(w.dialogs.Log.last(),
              QStringLiteral("yesno:Room 101 is where 1 exit of another room leads. Delete it and them ?"));
    EXPECT_EQ(w.area.Rooms.Count(), 2);
    EXPECT_TRUE(w.area.AreaModified);
    EXPECT_EQ(w.state.CurrentRoom, 1);
    EXPECT_FALSE(room(1).ExitLinked[2]) << "the exit into the deleted room went with it";
    EXPECT_FALSE(map().Fields->BSouth->isEnabled());
    EXPECT_EQ(w.status.log, (std::vector<std::string>{"show:", "step:calculating room links", "hide"}));
}

TEST_F(Map, NewRoomAtTheCursorCommitsTheShownRoom)
{
    map().Fields->Header->setText(QStringLiteral("Renamed"));
    click(QPoint(10 + 80, 10 + 80));
    EXPECT_EQ(map().NewRoom1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    map().NewRoom1->trigger();
    ASSERT_EQ(w.area.Rooms.Count(), 4);
    EXPECT_EQ(room(1).Name, "Renamed");
    EXPECT_EQ(room(4).Vnum, "103");
    EXPECT_EQ(room(4).X, 80);
    EXPECT_EQ(room(4).Y, 80);
    EXPECT_EQ(w.state.CurrentRoom, 4);
    EXPECT_TRUE(w.area.AreaModified);
}

TEST_F(Map, UntouchedFieldsStoreBackWhatTheRoomHeld)
{
    // Sector 11 shows no entry, "x" shows "inside"; Locks 7 no entry; door state 5 no button.
    EXPECT_EQ(map().Fields->Sector->currentIndex(), -1);
    w.doors->ShowExit(2);
    EXPECT_EQ(w.doors->doorstate->currentIndex(), -1);
    room(1).Exit(1).DoorState = "1";
    w.doors->ShowExit(1);  // leaves "closed" checked
    w.doors->BOkClick();
    map().SelectRoom(2);
    EXPECT_EQ(map().Fields->Sector->currentText(), QStringLiteral("inside"));
    w.doors->ShowExit(0);
    EXPECT_TRUE(w.doors->rClosed->isChecked()) << "door state 5 leaves the buttons as they were";
    w.doors->ShowExit(1);
    w.doors->ShowExit(0);
    w.doors->BOkClick();
    map().SelectRoom(-1);
    EXPECT_EQ(room(1).Sector, "11");
    EXPECT_EQ(room(1).Exit(2).Locks, "7");
    EXPECT_EQ(room(2).Sector, "x");
    EXPECT_EQ(room(2).Exit(1).DoorState, "5");
    EXPECT_FALSE(w.area.AreaModified);
    EXPECT_FALSE(map().Fields->BDoors->isEnabled());
    EXPECT_EQ(map().Fields->vnum->text(), QStringLiteral("101")) << "the fields keep their texts";

    // A change is stored, cut to its width, and is a change to save.
    map().SelectRoom(3);
    map().Fields->Sector->setCurrentIndex(10);
    map().Fields->Mana->setText(QString(30, u'9'));
    map().SelectRoom(3);
    EXPECT_EQ(room(3).Sector, "10");
    EXPECT_EQ(room(3).Mana, std::string(20, '9'));
    EXPECT_TRUE(w.area.AreaModified);
    EXPECT_FALSE(map().HoldsEdits());
    map().Fields->Heal->setText(QStringLiteral("120"));
    EXPECT_TRUE(map().HoldsEdits());
}

TEST_F(Map, DoorResetOnlyOnADoor)
{
    // Room 100's exit east is no door ("0"): no reset may be put on it.
    TDoorForm& d = *w.doors;
    d.ShowExit(1);
    EXPECT_FALSE(d.GroupReset->isEnabled());
    d.doorstate->setCurrentIndex(1);
    EXPECT_TRUE(d.GroupReset->isEnabled());
    d.rLocked->setChecked(true);
    d.doorstate->setCurrentIndex(0);
    EXPECT_FALSE(d.GroupReset->isEnabled());
    EXPECT_TRUE(d.rNone->isChecked());
    d.BOkClick();
    EXPECT_EQ(room(1).Exit(1).Locks, "0");
    EXPECT_EQ(room(1).Exit(1).DoorState, "0");

    d.ShowExit(1);
    d.doorstate->setCurrentIndex(2);
    d.rClosed->setChecked(true);
    d.BOkClick();
    EXPECT_EQ(room(1).Exit(1).Locks, "2");
    EXPECT_EQ(room(1).Exit(1).DoorState, "1");
    EXPECT_TRUE(w.area.AreaModified);
}

TEST_F(Map, DoorsAddAnExitThatLinksOnOk)
{
    map().SelectRoom(3);
    test::WhenModal([&](QWidget&) {
        TDoorForm& d = *w.doors;
        EXPECT_EQ(d.direction->currentIndex(), 0);
        EXPECT_TRUE(d.BAdd->isVisible());
        EXPECT_FALSE(d.GroupProperties->isVisible());
        d.direction->setCurrentIndex(3);
        QTest::mouseClick(d.BAdd, Qt::LeftButton);
        EXPECT_TRUE(d.GroupProperties->isVisible());
        EXPECT_EQ(d.keyVnum->text(), QStringLiteral("-1"));
        d.roomToVnum->setText(QStringLiteral("100"));
        QTest::mouseClick(d.BOk, Qt::LeftButton);
    });
    QTest::mouseClick(map().Fields->BDoors, Qt::LeftButton);
    ASSERT_EQ(room(3).ExitCount(), 1);
    const TExitRec& e = room(3).Exit(1);
    EXPECT_EQ(e.Direction, 3);
    EXPECT_EQ(e.ToVnum, "100");
    EXPECT_EQ(e.Locks, "0");
    EXPECT_EQ(e.KeyVnum, "-1");
    EXPECT_EQ(e.Description.str(), "");
    EXPECT_TRUE(room(3).ExitLinked[3]);
    EXPECT_EQ(room(3).ExitTarget[3], 1);
    EXPECT_TRUE(map().Fields->BWest->isVisible());
    EXPECT_TRUE(map().Fields->BWest->isEnabled());
    EXPECT_TRUE(w.area.AreaModified);
    EXPECT_EQ(w.doors->ShownExit, 0);

    // The exit with what was typed into it is one step; the next showing is a step of its own.
    EXPECT_EQ(HistorySteps(w.area), 1u);
    EXPECT_EQ(UndoLabel(w.area), "doors of room " + room(3).Vnum.str());
    test::WhenModal([&](QWidget&) {
        w.doors->direction->setCurrentIndex(3);
        w.doors->keyVnum->setText(QStringLiteral("101"));
        w.doors->BOkClick();
    });
    QTest::mouseClick(map().Fields->BDoors, Qt::LeftButton);
    EXPECT_EQ(HistorySteps(w.area), 2u);
    ASSERT_TRUE(Undo(w.area));
    EXPECT_EQ(room(3).Exit(1).KeyVnum, "-1");
    EXPECT_EQ(room(3).Exit(1).ToVnum, "100");
    ASSERT_TRUE(Undo(w.area));
    EXPECT_EQ(room(3).ExitCount(), 0);
    EXPECT_FALSE(w.area.AreaModified);
}

TEST_F(Map, DeletingOneOfTwoExitsOfADirectionKeepsTheOther)
{
    ConnectRooms(w.area, 1, 2);  // a second exit south from 100
    TDoorForm& d = *w.doors;
    d.ShowExit(2);
    EXPECT_EQ(d.ShownExit, 3);
    d.BDeleteClick();
    EXPECT_EQ(d.direction->currentIndex(), 0) << "the dialog then shows north";
    EXPECT_EQ(room(1).ExitCount(), 2);
    EXPECT_TRUE(room(1).ExitPresent[2]);
    EXPECT_TRUE(room(1).ExitLinked[2]);
    d.ShowExit(2);
    EXPECT_EQ(d.ShownExit, 2);
    d.BDeleteClick();
    EXPECT_FALSE(room(1).ExitPresent[2]);
    d.BOkClick();
}

TEST_F(Map, ExtrasAddScrollCommitAndDelete)
{
    TRExtraForm& x = *w.extras;
    x.SelectExtra(1);
    EXPECT_FALSE(x.keyword->isEnabled());
    x.BAddClick();
    EXPECT_EQ(x.ShownExtra(), 1);
    EXPECT_TRUE(w.area.AreaModified) << "a new entry is saved";
    x.keyword->setText(QStringLiteral("first"));
    x.BAddClick();
    x.keyword->setText(QStringLiteral("second"));
    x.extratext->setPlainText(QStringLiteral("two\nlines"));
    x.Hscroll->setValue(1);  // scrolling commits the shown entry
    EXPECT_EQ(x.keyword->text(), QStringLiteral("first"));
    EXPECT_EQ(x.LBactextra->text(), QStringLiteral("1"));
    EXPECT_EQ(x.maxextra->text(), QStringLiteral("2"));
    ASSERT_EQ(room(1).Extras.Count(), 2);
    EXPECT_EQ(room(1).Extras[2].Keywords, "second");
    EXPECT_EQ(room(1).Extras[2].Text.str(), "two\r\nlines");

    w.dialogs.Answer(false);
    x.BDeleteClick();
    EXPECT_EQ(room(1).Extras.Count(), 2);
    w.dialogs.Answer(true);
    x.BDeleteClick();
    ASSERT_EQ(room(1).Extras.Count(), 1);
    EXPECT_EQ(room(1).Extras[1].Keywords, "second");
    EXPECT_EQ(x.keyword->text(), QStringLiteral("second"));
    x.BOkClick();
    EXPECT_EQ(x.ShownExtra(), 0);
}

TEST_F(Map, DialogsFollowTheirSizeAndTheCloseBoxKeepsWhatTheyShow)
{
    TDoorForm& d = *w.doors;
    d.ShowExit(1);
    d.show();
    d.resize(623, 383);
    EXPECT_EQ(d.GroupProperties->width(), 623 + 8 - 50);
    EXPECT_EQ(d.GroupProperties->height(), 383 + 27 - 100);
    EXPECT_EQ(d.description->width(), d.GroupProperties->width() - 130);
    EXPECT_EQ(d.description->height(), d.GroupProperties->height() - d.description->y() - 8);
    // The memo below "room to vnum:", not over it, and inside the group.
    EXPECT_GT(d.description->y(), d.roomToVnum->geometry().bottom());
    EXPECT_LT(d.description->geometry().bottom(), d.GroupProperties->height());
    d.keyphrase->setText(QStringLiteral("gate"));
    d.reject();
    EXPECT_EQ(room(1).Exit(1).Keywords, "gate");
    EXPECT_EQ(d.ShownExit, 0);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    TRExtraForm& x = *w.extras;
    x.SelectExtra(1);
    x.BAddClick();
    x.show();
    x.resize(604, 384);
    EXPECT_EQ(x.keyword->width(), 604 + 8 - 110);
    EXPECT_EQ(x.BOk->x(), 604 + 8 - 100);
    EXPECT_EQ(x.extratext->height(), 384 + 27 - 154);
    EXPECT_EQ(x.Hscroll->y(), 384 + 27 - 56);
    x.keyword->setText(QStringLiteral("closed by the box"));
    x.reject();
    EXPECT_EQ(room(1).Extras[1].Keywords, "closed by the box");
    EXPECT_EQ(x.ShownExtra(), 0);
}

TEST_F(Map, DescriptionBreaksLinesWhileTypingNotWhenShown)
{
    const std::string long90 = "A long line " + std::string(70, 'x') + " ending";
    room(2).Description.set(long90 + "\r\n");
    map().SelectRoom(2);
    QPlainTextEdit& memo = *w.description->Description;
    EXPECT_EQ(memo.toPlainText(), QString::fromStdString(long90 + "\n")) << "shown as it is";
    map().SelectRoom(2);
    EXPECT_EQ(room(2).Description.str(), long90 + "\r\n");

    memo.setPlainText(QString());
    const QString typed = QStringLiteral("The hall is wide ") + QString(60, u'y') + QStringLiteral(" and tall");
    QTest::keyClicks(&memo, typed);
    const QStringList lines = memo.toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("The hall is wide ") + QString(60, u'y') + QStringLiteral(" "));
    EXPECT_EQ(lines[1], QStringLiteral("and tall")) << "the caret stayed after each typed character";
    EXPECT_EQ(memo.textCursor().position(), memo.toPlainText().size());
    map().SelectRoom(2);
    EXPECT_EQ(room(2).Description.str(), ToModel(lines[0]) + "\r\nand tall");
}

TEST_F(Map, TheDescriptionWindowShowsEightyColumnsAndNoneScrolledAway)
{
    TRDescriptionForm& form = *w.description;
    QPlainTextEdit& memo = *form.Description;
    form.show();
    // A whole line of 80 characters is in view.
    memo.setPlainText(QString(80, u'x'));
    QTest::keyClick(&memo, Qt::Key_End);
    EXPECT_EQ(memo.horizontalScrollBar()->maximum(), 0) << form.width();
    EXPECT_TRUE(QRect(QPoint(), form.size()).contains(memo.geometry()));

    // Typed past the 80th column, the line breaks and the view shows every line from its start.
    memo.clear();
    QTest::keyClicks(&memo, QStringLiteral("The mill yard ") + QString(60, u'y') + QStringLiteral(" lies quiet today"));
    EXPECT_EQ(memo.toPlainText().split(u'\n').size(), 2);
    EXPECT_EQ(memo.horizontalScrollBar()->value(), 0);
    form.hide();
}

TEST_F(Map, HidingCommitsAndLeavesNoRoomCurrent)
{
    map().Fields->Header->setText(QStringLiteral("Changed"));
    w.description->show();
    int hidden = 0;
    QObject::connect(w.map.get(), &TMapEd::MapHidden, [&] { ++hidden; });
    map().Close1->trigger();
    EXPECT_EQ(room(1).Name, "Changed");
    EXPECT_EQ(w.state.CurrentRoom, 0);
    EXPECT_FALSE(w.description->isVisible());
    EXPECT_EQ(hidden, 1);
}

// Showing and committing every room, every exit in the door dialog and every extra of a stock
// area changes nothing that a save writes.
TEST(MapRoundTrip, UntouchedRoomsOfEveryStockArea)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(test::CorpusDir(), ec))
        if (e.path().extension() == ".are")
            files.push_back(e.path());
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << test::CorpusDir();
    std::sort(files.begin(), files.end());
    test::MapWindows w;
    NoStatus quiet;
    for (const auto& file : files) {
        test::Recorder rec;
        ReadArea(w.area, file.string(), rec, rec);
        const std::string before = AreaText(w.area, FileForm::WithCoords, quiet);
        w.map->show();
        for (int i = 1; i <= w.area.Rooms.Count(); ++i) {
            w.map->SelectRoom(i);
            for (int d = 0; d < 6; ++d)
                w.doors->ShowExit(d);
            w.doors->BOkClick();
            for (int k = 1; k <= w.area.Rooms[i].Extras.Count(); ++k)
                w.extras->SelectExtra(k);
            w.extras->BOkClick();
        }
        w.map->SelectRoom(-1);
        w.map->hide();
        EXPECT_EQ(AreaText(w.area, FileForm::WithCoords, quiet), before) << file.filename();
        EXPECT_FALSE(w.area.AreaModified) << file.filename();
    }
}

}  // namespace
}  // namespace tirnel

namespace tirnel {
namespace {

// The map in the whole program: reached from the main window, committed by Save As, hidden by
// Open, and a moved room is unsaved work that End asks about.
struct MapInProgram : ::testing::Test {
    test::Program p;
    TMainForm& main = *p.set().MainForm;
    TMapEd& map = *p.set().Get<TMapEd>();
    test::TempDir dir;
    void SetUp() override
    {
        const std::filesystem::path file = dir.path() / "three.are";
        test::WriteFile(file, ThreeRooms);
        p.dialogs.ChooseFile(QString::fromStdString(file.string()));
        main.ffnen1->trigger();
        // Saved in this program's own form, though the file has none of its lines.
        if (p.area.SaveRom24)
            main.SavetoRom241->trigger();
        main.Rooms1->trigger();
        ASSERT_TRUE(map.isVisible());
        ASSERT_EQ(map.State().CurrentRoom, 1);
    }
};

TEST_F(MapInProgram, SaveAsCommitsTheShownRoomAndOpenHidesTheMap)
{
    map.Fields->Header->setText(QStringLiteral("Saved name"));
    const std::filesystem::path out = dir.path() / "out.are";
    p.dialogs.ChooseFile(QString::fromStdString(out.string()));
    main.Speicher1->trigger();
    EXPECT_NE(test::ReadFile(out).find("Saved name~"), std::string::npos);
    EXPECT_EQ(map.State().CurrentRoom, 1) << "still shown";

    map.SelectRoom(2);
    map.Fields->Header->setText(QStringLiteral("Kept on open"));
    p.dialogs.Answer(false);  // typed edits are unsaved work: Open asks, Cancel keeps them
    main.ffnen1->trigger();
    EXPECT_TRUE(map.isVisible());
    p.dialogs.Answer(true);
    p.dialogs.ChooseFile(QString::fromStdString(out.string()));
    main.ffnen1->trigger();
    EXPECT_FALSE(map.isVisible());
    EXPECT_EQ(map.State().CurrentRoom, 0);
}

// After Save As the room stays current with its fields as they were: typing there goes on into it.
TEST_F(MapInProgram, AfterSaveAsTheRoomStaysCurrentAndTakesTyping)
{
    auto* description = p.set().Get<TRDescriptionForm>();
    ASSERT_NE(description, nullptr);
    QTest::keyClicks(map.Fields->Header, QStringLiteral(" hall"));
    const std::filesystem::path out = dir.path() / "out.are";
    p.dialogs.ChooseFile(QString::fromStdString(out.string()));
    main.Speicher1->trigger();
    EXPECT_NE(test::ReadFile(out).find("First hall~"), std::string::npos);
    ASSERT_EQ(map.State().CurrentRoom, 1);
    for (QWidget* field : std::initializer_list<QWidget*>{map.Fields->vnum, map.Fields->Header, map.Fields->Sector,
                                                          map.Fields->Mana, map.Fields->Heal})
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
    EXPECT_FALSE(description->Description->isReadOnly());
    QTest::keyClicks(map.Fields->Header, QStringLiteral(" kept"));
    map.SelectRoom(2);
    EXPECT_EQ(p.area.Rooms[1].Name, "First hall kept");
}

TEST_F(MapInProgram, AnEmptyAreaShowsNoRoomAndNewRoomStartsItsVnums)
{
    main.DNeu->trigger();
    EXPECT_FALSE(map.isVisible());
    main.Rooms1->trigger();
    EXPECT_EQ(map.State().CurrentRoom, 0);
    // None of the last area's room in the fields.
    for (const QLineEdit* field : {map.Fields->vnum, map.Fields->Header, map.Fields->Mana, map.Fields->Heal})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    EXPECT_FALSE(map.Room1->isEnabled());
    EXPECT_FALSE(map.Fields->BDoors->isEnabled());
    EXPECT_TRUE(map.Fields->BResets->isEnabled());
    // The new area's header has no range of vnums yet: the builder is told and types the vnum.
    p.dialogs.Log.clear();
    map.NewRoom1->trigger();
    ASSERT_EQ(p.area.Rooms.Count(), 1);
    EXPECT_EQ(p.area.Rooms[1].Vnum, "");
    EXPECT_EQ(p.dialogs.Log, QStringList{QStringLiteral("warning:The header's vnums \"XX00 XX99\" are no range of "
                                                        "vnums, so the new room has none: type its vnum into its vnum "
                                                        "field.")});
    EXPECT_EQ(p.area.Rooms[1].X, 0);
    EXPECT_EQ(p.area.Rooms[1].Y, 0);
    EXPECT_EQ(map.State().CurrentRoom, 1);
    map.Fields->vnum->setText(QStringLiteral("3001"));
    // A range typed into the header counts at once.
    main.avnum->setText(QStringLiteral("3001 3099"));
    emit main.avnum->editingFinished();
    EXPECT_EQ(p.area.AreaHeader.Vnums, "3001 3099");
    map.NewRoom1->trigger();
    EXPECT_EQ(p.area.Rooms[1].Vnum, "3001") << "typed, and committed by New";
    EXPECT_EQ(map.Fields->vnum->text(), QStringLiteral("3002"));
}

TEST_F(MapInProgram, EndAsksAfterARoomWasDragged)
{
    // 120 pixels at the zoom an area opens with, 200: 60 on the map.
    ASSERT_EQ(map.State().Zoom, 200);
    const RoomBox box = Box(p.area, map.State(), 1);
    const QPoint c((box[0][0] + box[2][0]) / 2, (box[0][1] + box[2][1]) / 2);
    QTest::mousePress(map.pic, Qt::LeftButton, {}, c);
    QTest::mouseMove(map.pic, c + QPoint(120, 0));
    QTest::mouseRelease(map.pic, Qt::LeftButton, {}, c + QPoint(120, 0));
    ASSERT_EQ(p.area.Rooms[1].X, 60);
    p.dialogs.Answer(false);
    main.Beenden1->trigger();
    EXPECT_EQ(p.dialogs.Log.last(),
              QStringLiteral("okcancel:Your current area file is not saved!\r\nYou want quit anyway ?"));
    EXPECT_FALSE(p.area.Terminating);
}

TEST_F(MapInProgram, ExportMapWritesTheLevelInViewAsSvgOrPng)
{
    const std::filesystem::path svg = dir.path() / "map.svg", png = dir.path() / "map.PNG";
    p.dialogs.ChooseFile(QString::fromStdString(svg.string()));
    p.dialogs.ChooseFile(QString::fromStdString(png.string()));
    p.dialogs.ChooseFile(QString::fromStdString((dir.path() / "none" / "map.svg").string()));
    p.dialogs.ChooseFile(QString());
    for (int k = 0; k < 4; ++k)
        main.ExportMap1->trigger();
    EXPECT_EQ(p.dialogs.Log[p.dialogs.Log.size() - 4],
              QStringLiteral("save:Export map|SVG pictures (*.svg)|*.svg|PNG pictures (*.png)|*.png"));
    const std::string text = test::ReadFile(svg);
    EXPECT_NE(text.find("<g class=\"room\" id=\"room-100\"><title>100 First</title>"), std::string::npos);
    EXPECT_NE(text.find("id=\"room-101\""), std::string::npos);
    EXPECT_EQ(text.find("id=\"room-102\""), std::string::npos) << "102 is a level up";
    QImage picture(QString::fromStdString(png.string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 90);
    // The third went to a folder that is not there; the fourth was cancelled.
    const QString failed = p.dialogs.Log[p.dialogs.Log.size() - 2];
    EXPECT_TRUE(failed.startsWith(QStringLiteral("error:Cannot write "))) << failed.toStdString();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none"));
    // The view was not disturbed by the picture's own geometry.
    EXPECT_EQ(map.State().Zoom, 200);
    const RoomBox box = Box(p.area, map.State(), 1);
    EXPECT_EQ(ClickHit(p.area, map.State(), (box[0][0] + box[2][0]) / 2, (box[0][1] + box[2][1]) / 2), 1);
    EXPECT_EQ(box[2][0] - box[0][0], 20);
}

TEST_F(MapInProgram, ExportAllLevelsStacksThemAndAPngTooLargeIsDrawnSmaller)
{
    const std::filesystem::path svg = dir.path() / "all.svg", png = dir.path() / "all.png";
    p.dialogs.ChooseFile(QString::fromStdString(svg.string()));
    main.ExportAllLevels1->trigger();
    EXPECT_EQ(p.dialogs.Log.last(), QStringLiteral("save:Export all levels|SVG pictures (*.svg)|*.svg|PNG pictures (*.png)|*.png"));
    const std::string text = test::ReadFile(svg);
    const std::size_t up = text.find("id=\"level-20\""), ground = text.find("id=\"level-0\"");
    ASSERT_NE(up, std::string::npos);
    ASSERT_NE(ground, std::string::npos);
    EXPECT_LT(up, text.find("id=\"room-102\""));
    EXPECT_LT(ground, text.find("id=\"room-100\""));

    // Room 101 moved 100,000 to the east: at the zoom of the view the picture would be 200,000
    // pixels wide. It is drawn at the largest zoom that fits, and the builder is told.
    {
        Change edit(p.area, "move room 101");
        edit.Touch(p.area.Rooms[2]);
        p.area.Rooms[2].X = 100000;
    }
    p.dialogs.ChooseFile(QString::fromStdString(png.string()));
    main.ExportAllLevels1->trigger();
    const QImage picture(QString::fromStdString(png.string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(picture.width(), 16384);
    EXPECT_GT(picture.width(), 12000);
    EXPECT_EQ(p.dialogs.Log.last(), QStringLiteral("information:The map is drawn at zoom 16 % in %1: a picture can be "
                                                   "at most 16384 pixels a side.")
                                        .arg(QString::fromStdString(png.string())));
}

TEST_F(MapInProgram, FlagsThroughThePickerAndTheDescriptionWindow)
{
    test::WhenModal([&](QWidget& picker) {
        auto& flags = static_cast<TFlagForm&>(picker);
        EXPECT_EQ(flags.windowTitle(), QStringLiteral("Room Flags"));
        flags.CheckBoxes[0]->setChecked(true);
        flags.BOkClick();
    });
    QTest::mouseClick(map.Fields->Flags, Qt::LeftButton);
    EXPECT_EQ(p.area.Rooms[1].RoomFlags, p.tables.RoomFlags[1].Code);
    EXPECT_TRUE(p.area.AreaModified);

    QTest::mouseClick(map.Fields->BDescription, Qt::LeftButton);
    auto* description = p.set().Get<TRDescriptionForm>();
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->isVisible());
    EXPECT_EQ(description->Description->toPlainText(), QStringLiteral("A room.\n"));
    map.hide();
    EXPECT_FALSE(description->isVisible());
}

}  // namespace
}  // namespace tirnel
