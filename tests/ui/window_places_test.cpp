/*
 * Checks where windows open and that they reopen where they were left, against fixed screen
 * rectangles and against the real primary screen. The first tests call the placement functions
 * directly and compare numbers, so they depend on no display size. The later ones hand widgets to
 * a WindowPlaces with a rule for their first position, show, move and hide them, then read the
 * positions back from the widget or from the settings. A second run is played by building new
 * objects over the same MemorySettings, which therefore has to outlive the first set.
 */
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "app/layout.h"
#include "platform/settings.h"
#include "platform/window_places.h"
#include "shell/mainform.h"
#include "ui_support.h"

namespace tirnel {
namespace {

// A frame that sticks out is shifted by the overhang and no further: 1000 + 500 passes the right
// edge at 1280, so x becomes 1280 - 500 = 780, while y stays 100. When the frame is larger than
// the screen both edges cannot hold, and the left and top ones win.
TEST(WindowPlaces, KeepOnScreenMovesAFrameInAsFarAsNeeded)
{
    const QRect screen(0, 0, 1280, 1024);
    const struct {
        const char* what;
        QRect frame;
        QPoint placed;
    } cases[] = {
        {"inside", {100, 100, 500, 400}, {100, 100}},
        {"over the right edge", {1000, 100, 500, 400}, {780, 100}},
        {"below the bottom", {100, 900, 500, 400}, {100, 624}},
        {"above and left of it", {-300, -50, 500, 400}, {0, 0}},
        {"from a screen at the right that is gone", {1500, 200, 500, 400}, {780, 200}},
        {"larger than the screen keeps its title bar and left edge on it", {200, 300, 1400, 1100}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlaces::KeepOnScreen(c.frame, screen).topLeft(), c.placed) << c.what;
    // The screen does not start at 0, 0 here, as a second monitor's would not, so clamping to zero
    // instead of to the screen's own corner would fail.
    EXPECT_EQ(WindowPlaces::KeepOnScreen({-5, 3, 10, 10}, QRect(100, 50, 800, 600)).topLeft(), QPoint(100, 50));
}

// The frames of the windows that work together, at their start-up places, with the sizes the
// program gives them.
std::vector<std::pair<WindowId, QRect>> StartFrames(const WindowSet& set, const QRect& screen, const QMargins& margins)
{
    std::vector<std::pair<WindowId, QRect>> frames;
    for (const WindowEntry& e : WindowRegistry()) {
        QWidget* window = set.Of(e.Id);
        // These windows have no start place that keeps them clear of the others, so they would
        // spoil the overlap check.
        if (!window || e.Place == StartPlace::Own || e.Place == StartPlace::Centre)
            continue;
        // As showing sizes a window that has no size of its own yet.
        if (!window->testAttribute(Qt::WA_Resized))
            window->adjustSize();
        const QSize frame = window->size().grownBy(margins);
        // The rule gets the size without the frame plus the margins, and returns the top left
        // corner of the frame. The rectangle must therefore use the grown size, or title bars and
        // borders would be left out of the overlap check.
        frames.emplace_back(e.Id, QRect(StartPlaceOf(e.Place, screen, margins, window->size()), frame));
    }
    return frames;
}

TEST(WindowPlaces, TheWindowsThatWorkTogetherDoNotCoverEachOtherAt1280By1024)
{
    test::Program p;
    const QRect screen(0, 0, 1280, 1024);
    // No frame at all, a thin one and a thicker one: the places have to work out for each, since
    // the margins enter into them.
    for (const QMargins& margins : {QMargins(), QMargins(1, 22, 1, 1), QMargins(2, 24, 2, 2)}) {
        SCOPED_TRACE(::testing::Message() << "margins " << margins.top());
        const auto frames = StartFrames(p.set(), screen, margins);
        // Stops here on a wrong count, because the loops below would pass without checking
        // anything if the list were empty.
        ASSERT_EQ(frames.size(), 7u) << "main window, toolbar, pick lists, resets, map, description";
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& [id, frame] = frames[i];
            EXPECT_TRUE(screen.contains(frame)) << p.set().Of(id)->objectName().toStdString();
            // Starting at i + 1 compares each pair once and never a frame with itself, which would
            // always intersect.
            for (std::size_t j = i + 1; j < frames.size(); ++j)
                EXPECT_FALSE(frame.intersects(frames[j].second))
                    << p.set().Of(id)->objectName().toStdString() << " and "
                    << p.set().Of(frames[j].first)->objectName().toStdString();
        }
    }
    // The reset editor's title bar below the pick lists' frames, the map at its height beside it.
    const QMargins margins(1, 22, 1, 1);
    const QSize reset = p.set().Of(WindowId::ResetForm)->size();
    const QPoint resets = StartPlaceOf(StartPlace::BelowPickLists, screen, margins, reset);
    EXPECT_EQ(resets, QPoint(0, 304));
    EXPECT_EQ(StartPlaceOf(StartPlace::BelowPickLists, screen, QMargins(), reset), QPoint(0, 293));
    EXPECT_EQ(StartPlaceOf(StartPlace::BesideResets, screen, margins, QSize(576, 400)).y(), 304);
    // The frame is 281 + 1 + 1 = 283 wide, so its left edge is at 1280 - 283 = 997.
    EXPECT_EQ(StartPlaceOf(StartPlace::TopRightCorner, screen, margins, QSize(281, 36)), QPoint(997, 0));
}

// Only staying on the screen is asked for here, so centred windows take part as well. The size is
// capped so that a frame can fit at all: 790 by 570 with these margins gives 792 by 593 on a
// screen of 800 by 600.
TEST(WindowPlaces, OnASmallScreenTheyOverlapButStayOnIt)
{
    test::Program p;
    const QRect screen(0, 0, 800, 600);
    for (const WindowEntry& e : WindowRegistry()) {
        const QWidget* window = p.set().Of(e.Id);
        if (!window || e.Place == StartPlace::Own)
            continue;
        const QSize size = window->size().boundedTo(QSize(790, 570));
        const QRect frame(StartPlaceOf(e.Place, screen, QMargins(1, 22, 1, 1), size), size.grownBy({1, 22, 1, 1}));
        EXPECT_TRUE(screen.contains(frame)) << window->objectName().toStdString();
    }
}

// A window with a name, as the program's are.
struct Window {
    // The object name matters, as the settings keys are built from it: "Alpha" is kept under
    // windows/Alpha/pos and windows/Alpha/size. Two windows of one name would share a place.
    explicit Window(const char* name, bool resizable = true)
    {
        widget.setObjectName(QLatin1String(name));
        if (resizable)
            widget.resize(300, 200);
        else
            widget.setFixedSize(300, 200);
    }
    QWidget widget;
};

// The tests count from this rectangle's corner, since a panel or a screen arrangement can move it
// away from 0, 0.
QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST(WindowPlaces, FirstAtItsRuleThenWhereTheBuilderLeftItAlsoInTheNextRun)
{
    MemorySettings settings;
    const QPoint ruled = Available().topLeft() + QPoint(40, 30);
    {
        WindowPlaces places(settings);
        Window a("Alpha"), fixed("Fixed", false), never("Never");
        for (QWidget* w : {&a.widget, &fixed.widget, &never.widget})
            places.Manage(*w, [ruled](const QRect&, const QMargins&, const QSize&) { return ruled; });
        // Nothing is stored yet, so the rule decides. Its answer differs from every position used
        // later, which shows whether a later show fell back to it.
        a.widget.show();
        EXPECT_EQ(a.widget.pos(), ruled);
        // Moved and resized by the builder, hidden, shown again: where it was.
        a.widget.move(Available().topLeft() + QPoint(120, 90));
        a.widget.resize(350, 260);
        a.widget.hide();
        a.widget.show();
        EXPECT_EQ(a.widget.pos(), Available().topLeft() + QPoint(120, 90));
        fixed.widget.show();
        fixed.widget.move(Available().topLeft() + QPoint(10, 20));
        // The first run ends with this save; the block then destroys its windows and its
        // WindowPlaces, leaving only the settings for the next one.
        places.SaveAll();
    }
    EXPECT_EQ(settings.Value(QStringLiteral("windows/Alpha/pos")).toPoint(), Available().topLeft() + QPoint(120, 90));
    EXPECT_EQ(settings.Value(QStringLiteral("windows/Alpha/size")).toSize(), QSize(350, 260));
    EXPECT_FALSE(settings.Value(QStringLiteral("windows/Fixed/size")).isValid()) << "a window of one size keeps it";
    EXPECT_FALSE(settings.Value(QStringLiteral("windows/Never/pos")).isValid()) << "never shown: nothing to keep";

    // The next run: each window where it was left, at its size.
    WindowPlaces places(settings);
    Window a("Alpha"), fixed("Fixed", false);
    places.Manage(a.widget, [ruled](const QRect&, const QMargins&, const QSize&) { return ruled; });
    places.Manage(fixed.widget, [ruled](const QRect&, const QMargins&, const QSize&) { return ruled; });
    a.widget.show();
    fixed.widget.show();
    // The rule given to this run would answer 40, 30 from the corner, so these positions can only
    // come from the settings.
    EXPECT_EQ(a.widget.pos(), Available().topLeft() + QPoint(120, 90));
    EXPECT_EQ(a.widget.size(), QSize(350, 260));
    EXPECT_EQ(fixed.widget.pos(), Available().topLeft() + QPoint(10, 20));
    EXPECT_EQ(fixed.widget.size(), QSize(300, 200));
}

// Each case plants a stored value before the window is managed and shown. A usable position is
// pulled in by as little as needed, a size is cut to the screen, and a value of the wrong type
// counts as none, leaving the rule's position and the window's own size.
TEST(WindowPlaces, APlaceRememberedOffTheScreenOrNotAPlaceComesOntoIt)
{
    const QRect screen = Available();
    const QPoint ruled = screen.topLeft() + QPoint(5, 5);
    const struct {
        const char* what;
        QVariant pos;
        QVariant size;
        std::function<void(const QWidget&)> expect;
    } cases[] = {
        {"beyond the right and bottom edges", screen.bottomRight() + QPoint(50, 50), QSize(300, 200),
         [&](const QWidget& w) { EXPECT_EQ(w.frameGeometry().bottomRight(), screen.bottomRight()); }},
        {"above and left", screen.topLeft() - QPoint(400, 400), QVariant(),
         [&](const QWidget& w) { EXPECT_EQ(w.frameGeometry().topLeft(), screen.topLeft()); }},
        {"larger than the screen", screen.topLeft(), screen.size() + QSize(500, 500),
         [&](const QWidget& w) { EXPECT_EQ(w.frameGeometry(), screen); }},
        {"no place but a text", QStringLiteral("left"), QStringLiteral("big"),
         [&](const QWidget& w) {
             EXPECT_EQ(w.pos(), ruled);
             EXPECT_EQ(w.size(), QSize(300, 200));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemorySettings settings;
        settings.SetValue(QStringLiteral("windows/Alpha/pos"), c.pos);
        // An invalid QVariant in the table means that the key is not written at all, so that case
        // also covers a position stored without a size.
        if (c.size.isValid())
            settings.SetValue(QStringLiteral("windows/Alpha/size"), c.size);
        WindowPlaces places(settings);
        Window a("Alpha");
        places.Manage(a.widget, [&](const QRect&, const QMargins&, const QSize&) { return ruled; });
        a.widget.show();
        c.expect(a.widget);
    }
}

TEST(WindowPlaces, AModalDialogOpensWhereItWasClosedEachTime)
{
    MemorySettings settings;
    WindowPlaces places(settings);
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Dialog"));
    dialog.resize(200, 100);
    places.Manage(dialog, [](const QRect& screen, const QMargins&, const QSize&) { return screen.topLeft() + QPoint(60, 60); });
    QPoint first;
    for (int i = 0; i < 3; ++i) {
        // The answer has to be armed before exec, which does not return until the dialog is
        // closed, and again in each round, because an answer serves one dialog only.
        test::WhenModal([&](QWidget&) { dialog.accept(); });
        dialog.exec();
        if (i == 0)
            first = dialog.pos();
        // The first round compares the position with itself; the check after the loop ties it to
        // the rule, and the later rounds show that reopening does not drift.
        EXPECT_EQ(dialog.pos(), first) << i;
    }
    EXPECT_EQ(first, Available().topLeft() + QPoint(60, 60));
}

TEST(WindowPlaces, TheProgramsWindowsKeepTheirPlacesForTheNextRun)
{
    MemorySettings settings;
    const QPoint moved = Available().topLeft() + QPoint(33, 44);
    {
        test::Program p(&settings);
        QWidget& map = *p.set().Of(WindowId::MapEd);
        map.show();
        map.move(moved);
        // The signal goes out while the map is still shown at its moved place. The second program
        // is built only after this one is destroyed and shares nothing with it but the settings.
        emit p.set().MainForm->Terminated();
        map.hide();
    }
    test::Program p(&settings);
    QWidget& map = *p.set().Of(WindowId::MapEd);
    map.show();
    EXPECT_EQ(map.pos(), moved);
    map.hide();
}

}  // namespace
}  // namespace tirnel
