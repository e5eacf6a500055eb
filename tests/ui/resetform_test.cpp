#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/connections.h"
#include "areafile/writer.h"
#include "core/reset_fixture.h"
#include "document/document.h"
#include "editors/resetform.h"
#include "map/maped.h"
#include "map/roomfields.h"
#include "mobobj/moblistform.h"
#include "mobobj/objlistform.h"
#include "platform/drag.h"
#include "spawn/first_reset.h"
#include "tab_walk.h"
#include "ui_support.h"

namespace tirnel {
namespace {

QStringList Texts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// The reset editor alone on the fixture area, the hall current.
struct ResetWindow : test::OneWindow {
    MapState state;
    std::unique_ptr<TResetForm> form;

    ResetWindow()
    {
        context.map = &state;
        test::Recorder rec;
        EXPECT_EQ(ReadAreaText(area, test::ResetFixture, "t.are", rec, rec), ReadResult::Complete);
        form = std::make_unique<TResetForm>(context);
        form->show();
        state.CurrentRoom = 1;
        form->RefreshRoomList();
    }
    // A drag from a pick list dropped on one list.
    void Drop(ResetListKind list, int kind, const char* vnum)
    {
        area.Drag.DragKind = kind;
        area.Drag.DragSource = 1;
        area.Drag.DragVnum = vnum;
        form->ListDrop(list);
    }
    void Click(QListWidget& list, int row)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    }
    TRoomRec& hall() { return area.Rooms[1]; }
};

TEST(ResetForm, ControlsAndTheRoomList)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Resets"));
    EXPECT_EQ(f.size(), QSize(631, 449));
    EXPECT_EQ(f.RList->size(), QSize(333, 329));
    EXPECT_EQ(f.Elist->geometry(), f.CList->geometry());
    EXPECT_EQ(f.IList->size(), QSize(269, 145));
    for (const char* name : {"LbReset", "RList", "lbEquip", "Elist", "CList", "lbInv", "IList", "limits", "Eglobal", "Elocal"})
        EXPECT_NE(f.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(f.LbReset->text(), QStringLiteral("The Hall (3050)"));
    EXPECT_TRUE(f.Elist->isHidden() && f.IList->isHidden() && f.CList->isHidden() && f.limits->isHidden());

    w.Drop(ResetListKind::Room, 0, "3000");
    w.Drop(ResetListKind::Room, 1, "3013");
    w.Drop(ResetListKind::Room, 1, "3015");
    EXPECT_EQ(Texts(*f.RList), (QStringList{"3000: the guard [world 1, room 1]", "3013: A bag lies here.", "3015: a rag"}));
    EXPECT_TRUE(w.area.AreaModified);

    // Another room; none.
    w.state.CurrentRoom = 2;
    f.RefreshRoomList();
    EXPECT_EQ(f.LbReset->text(), QStringLiteral("The Yard (3051)"));
    EXPECT_EQ(f.RList->count(), 0);
    w.state.CurrentRoom = 0;
    f.RefreshRoomList();
    EXPECT_EQ(f.RList->count(), 0);
    EXPECT_EQ(f.LbReset->text(), QStringLiteral("The Yard (3051)"));
}

TEST(ResetForm, AHeadingTooLongForItsLabelKeepsItsVnumAndItsEnd)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    w.area.Mobs[1].ShortDesc = "the Willow Hollow guard who keeps the bridge over the mill race";
    w.hall().Name = "The long and winding mill road along the river, past the willows";
    w.Drop(ResetListKind::Room, 0, "3000");
    w.Click(*f.RList, 0);
    for (const QLabel* label : {f.lbEquip, f.LbReset}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        EXPECT_FALSE(label->toolTip().isEmpty()) << "the whole heading";
    }
    EXPECT_TRUE(f.lbEquip->text().startsWith(QStringLiteral("Equipment of the Willow")));
    EXPECT_TRUE(f.lbEquip->text().endsWith(QStringLiteral(" (3000)"))) << f.lbEquip->text().toStdString();
    EXPECT_EQ(f.lbEquip->toolTip(),
              QStringLiteral("Equipment of the Willow Hollow guard who keeps the bridge over the mill race (3000)"));
    EXPECT_TRUE(f.LbReset->text().endsWith(QStringLiteral(" (3050)"))) << f.LbReset->text().toStdString();
}

TEST(ResetForm, ClicksShowAMobileOrAContainer)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    w.Drop(ResetListKind::Room, 0, "3000");
    w.Drop(ResetListKind::Room, 1, "3013");
    w.Drop(ResetListKind::Room, 1, "3010");

    w.Click(*f.RList, 0);
    EXPECT_EQ(f.SelectedReset(), w.hall().Resets[0].get());
    EXPECT_TRUE(f.Elist->isVisible() && f.IList->isVisible() && f.limits->isVisible());
    EXPECT_EQ(f.lbEquip->text(), QStringLiteral("Equipment of the guard (3000)"));
    EXPECT_EQ(f.Eglobal->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Elocal->text(), QStringLiteral("1"));

    w.Drop(ResetListKind::Equipment, 1, "3010");
    w.Drop(ResetListKind::Equipment, 1, "3011");
    w.Drop(ResetListKind::Inventory, 1, "3014");
    EXPECT_EQ(Texts(*f.Elist), (QStringList{"a ring (right finger)", "a lantern (light source)"}));
    EXPECT_EQ(Texts(*f.IList), QStringList{"a gem"});

    // A click on an object line changes nothing; a double click opens the bag.
    w.Click(*f.RList, 1);
    EXPECT_EQ(f.SelectedReset(), w.hall().Resets[0].get());
    QTest::mouseDClick(f.RList->viewport(), Qt::LeftButton, {}, f.RList->visualItemRect(f.RList->item(1)).center());
    EXPECT_EQ(f.SelectedReset(), w.hall().Resets[1].get());
    EXPECT_TRUE(f.CList->isVisible());
    EXPECT_FALSE(f.Elist->isVisible() || f.IList->isVisible() || f.limits->isVisible());
    EXPECT_EQ(f.lbEquip->text(), QStringLiteral("contained by a bag (3013) :"));
    w.Drop(ResetListKind::Contents, 1, "3014");
    w.Drop(ResetListKind::Contents, 1, "3014");
    EXPECT_EQ(Texts(*f.CList), QStringList{"a gem (2x) [limit 2]"});

    // The ring lying in the room double-clicked shows nothing on the right.
    f.RListDblClick(2);
    EXPECT_EQ(f.SelectedReset(), w.hall().Resets[2].get());
    EXPECT_FALSE(f.CList->isVisible() || f.Elist->isVisible() || f.lbEquip->isVisible());
}

TEST(ResetForm, RefusedDropsSayWhyAndKeepTheDrag)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    w.Drop(ResetListKind::Room, 0, "3000");
    w.Click(*f.RList, 0);
    for (int i = 0; i < 3; ++i)
        w.Drop(ResetListKind::Equipment, 1, "3010");
    w.Drop(ResetListKind::Equipment, 1, "3012");
    EXPECT_EQ(w.dialogs.Log, (QStringList{"warning:There is no place for this item !",
                                          "warning:This object cannot be wielded or worn!"}));
    EXPECT_EQ(w.area.Drag.DragKind, 1);
    EXPECT_EQ(f.Elist->count(), 2);
    // A mobile is not taken by the object lists.
    w.area.Drag.DragKind = 0;
    EXPECT_FALSE(f.ListAccepts(ResetListKind::Equipment));
    EXPECT_TRUE(f.ListAccepts(ResetListKind::Room));
}

TEST(ResetForm, DeleteKeyAndTypedLimits)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    w.Drop(ResetListKind::Room, 0, "3000");
    w.Drop(ResetListKind::Room, 0, "3000");
    w.Click(*f.RList, 0);
    w.Drop(ResetListKind::Inventory, 1, "3014");
    EXPECT_EQ(f.Elocal->text(), QStringLiteral("2"));

    // The fields show what the reset holds and store nothing by being shown; typing stores.
    w.hall().Resets[0]->Args[2] = "5";
    w.hall().Resets[0]->Args[4] = "0";
    w.Click(*f.RList, 0);
    EXPECT_EQ(f.Eglobal->text(), QStringLiteral("5"));
    EXPECT_EQ(f.Elocal->text(), QStringLiteral("0"));
    EXPECT_EQ(w.hall().Resets[0]->Args[2], "5");
    EXPECT_EQ(w.hall().Resets[0]->Args[4], "0");
    f.Eglobal->clear();
    QTest::keyClicks(f.Eglobal, "7");
    EXPECT_EQ(w.hall().Resets[0]->Args[2], "7");
    EXPECT_EQ(w.area.Mobs[1].ResetLimit, 7);
    f.Elocal->selectAll();
    QTest::keyClicks(f.Elocal, "3");
    EXPECT_EQ(w.hall().Resets[0]->Args[4], "3");
    EXPECT_EQ(w.hall().Resets[1]->Args[4], "3");

    // Delete in the inventory, then the mobile itself from the room list.
    f.IList->setCurrentRow(0);
    QTest::keyClick(f.IList, Qt::Key_Delete);
    EXPECT_EQ(f.IList->count(), 0);
    EXPECT_TRUE(w.hall().Resets[0]->Contents.empty());
    f.RList->setCurrentRow(1);
    QTest::keyClick(f.RList, Qt::Key_Delete);
    EXPECT_EQ(f.RList->count(), 1);
    EXPECT_EQ(w.area.Mobs[1].ResetLimit, 6);
    EXPECT_EQ(w.hall().Resets[0]->Args[4], "2");
    f.RList->clearSelection();
    QTest::keyClick(f.RList, Qt::Key_Delete);
    EXPECT_EQ(f.RList->count(), 1) << "nothing without a selected line";
}

TEST(ResetForm, DropEventsWithThePrivateType)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    const auto drop = [&](QListWidget& list, const QString& type) {
        QMimeData data;
        data.setData(type, QByteArray());
        const QPointF at = list.viewport()->rect().center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
        QCoreApplication::processEvents();
        return enter.isAccepted();
    };
    w.area.Drag = {0, 1, "3001", nullptr};
    EXPECT_FALSE(drop(*f.RList, QStringLiteral("text/plain")));
    EXPECT_EQ(f.RList->count(), 0);
    EXPECT_TRUE(drop(*f.RList, QLatin1String(DragMimeType)));
    EXPECT_EQ(Texts(*f.RList), QStringList{"3001: the cat [world 1, room 1]"});
    EXPECT_EQ(w.area.Drag.DragKind, 3);
    EXPECT_FALSE(drop(*f.RList, QLatin1String(DragMimeType))) << "nothing is being dragged any more";

    // A press on an object line fills the drag state with it; one on a mobile line too, as a
    // mobile (kind 0), which only the room list takes: it moves the line there.
    w.Drop(ResetListKind::Room, 1, "3010");
    w.area.Drag = {};
    QTest::mousePress(f.RList->viewport(), Qt::LeftButton, {}, f.RList->visualItemRect(f.RList->item(0)).center());
    QTest::mouseRelease(f.RList->viewport(), Qt::LeftButton, {}, f.RList->visualItemRect(f.RList->item(0)).center());
    EXPECT_EQ(w.area.Drag.DragKind, 0);
    EXPECT_EQ(w.area.Drag.DragSource, 0);
    QTest::mousePress(f.RList->viewport(), Qt::LeftButton, {}, f.RList->visualItemRect(f.RList->item(1)).center());
    QTest::mouseRelease(f.RList->viewport(), Qt::LeftButton, {}, f.RList->visualItemRect(f.RList->item(1)).center());
    EXPECT_EQ(w.area.Drag.DragKind, 1);
    EXPECT_EQ(w.area.Drag.DragSource, 0);
    EXPECT_EQ(w.area.Drag.DragReset, w.hall().Resets[1].get());
}

// Lines still shown for resets released behind the editor's back (a room deleted, another area
// opened) stand for nothing: pressing, clicking, deleting and dropping touch none of them.
TEST(ResetForm, LinesOfResetsThatAreGone)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    w.Drop(ResetListKind::Room, 0, "3000");
    w.Drop(ResetListKind::Room, 1, "3013");
    w.Click(*f.RList, 0);
    w.Drop(ResetListKind::Equipment, 1, "3010");
    w.hall().Resets.clear();
    w.area.Drag = {};
    EXPECT_FALSE(f.ListMouseDown(ResetListKind::Room, 1));
    EXPECT_FALSE(f.ListMouseDown(ResetListKind::Equipment, 0));
    f.RListDblClick(1);
    f.Elist->setCurrentRow(0);
    f.ListDelete(ResetListKind::Equipment);
    f.RList->setCurrentRow(0);
    f.ListDelete(ResetListKind::Room);
    w.Drop(ResetListKind::Inventory, 1, "3014");
    EXPECT_EQ(f.SelectedReset(), nullptr);
    EXPECT_EQ(w.area.Mobs[1].ResetLimit, 1);
    w.state.CurrentRoom = 9;
    w.Drop(ResetListKind::Room, 1, "3014");
    EXPECT_TRUE(w.hall().Resets.empty());
}

// The limit of an equipment or inventory line and the limit and count of a container's line,
// typed beneath the lists: stored once the text is a number a server reads, the keys of one field
// one step, the line and the note following; an undo shows in the fields and lines.
TEST(ResetForm, TypedObjectLimitsAndCountsUndo)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    w.Drop(ResetListKind::Room, 0, "3000");
    w.Drop(ResetListKind::Room, 1, "3013");
    w.Click(*f.RList, 0);
    w.Drop(ResetListKind::Equipment, 1, "3010");
    w.Drop(ResetListKind::Inventory, 1, "3012");
    EXPECT_FALSE(f.objlimits->isVisible());
    w.Click(*f.Elist, 0);
    ASSERT_TRUE(f.objlimits->isVisible());
    EXPECT_EQ(f.Elimit->text(), QStringLiteral("-1"));
    EXPECT_FALSE(f.Ecount->isVisible()) << "a count only for what is put into a container";
    EXPECT_EQ(f.lbLimitNote->text(), QStringLiteral("no limit"));

    TResetNode& ring = *w.hall().Resets[0]->Equipment[0];
    f.Elimit->selectAll();
    QTest::keyClicks(f.Elimit, "60");
    EXPECT_EQ(ring.Args[2], "60");
    EXPECT_EQ(f.Elist->item(0)->text(), QStringLiteral("a ring (right finger) [limit 60 (6)]"));
    EXPECT_EQ(f.lbLimitNote->text(), QStringLiteral("the server takes 6"));
    EXPECT_EQ(UndoLabel(w.area), "limit of object 3010");
    // What is no number a server reads stores nothing, and the note says what is wanted; left
    // so, the field gives way to the reset's limit again.
    f.Elimit->selectAll();
    for (const char* typed : {"-", "x"}) {
        QTest::keyClicks(f.Elimit, typed);
        EXPECT_EQ(ring.Args[2], "60") << typed;
        EXPECT_EQ(f.lbLimitNote->text(), QStringLiteral("a number from -32768 to 32767"));
    }
    QTest::keyClick(f.Elimit, Qt::Key_Return);
    EXPECT_EQ(f.Elimit->text(), QStringLiteral("60"));
    EXPECT_EQ(f.lbLimitNote->text(), QStringLiteral("the server takes 6"));

    // "6" and "60" were one step.
    ASSERT_TRUE(Undo(w.area));
    QCoreApplication::processEvents();
    EXPECT_EQ(ring.Args[2], "-1");
    EXPECT_TRUE(f.objlimits->isVisible());
    EXPECT_EQ(f.Elist->currentRow(), 0);
    EXPECT_EQ(f.Elimit->text(), QStringLiteral("-1"));
    EXPECT_EQ(f.Elist->item(0)->text(), QStringLiteral("a ring (right finger)"));
    ASSERT_TRUE(Redo(w.area));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Elimit->text(), QStringLiteral("60"));

    // What a shopkeeper is given is his stock, made whatever its limit.
    {
        Change edit(w.area, "new shop");
        edit.TouchTable(w.area.Shops);
        w.area.Shops.AppendNew()->Keeper = "3000";
    }
    QCoreApplication::processEvents();
    w.Click(*f.IList, 0);
    EXPECT_EQ(f.Elimit->text(), QStringLiteral("-1"));
    EXPECT_EQ(f.lbLimitNote->text(), QStringLiteral("shop stock: no limit"));

    // The bag's gems: their limit and their count.
    f.RListDblClick(1);
    EXPECT_FALSE(f.objlimits->isVisible());
    w.Drop(ResetListKind::Contents, 1, "3014");
    w.Drop(ResetListKind::Contents, 1, "3014");
    w.Click(*f.CList, 0);
    ASSERT_TRUE(f.Ecount->isVisible());
    EXPECT_EQ(f.Ecount->text(), QStringLiteral("2"));
    EXPECT_EQ(f.Elimit->text(), QStringLiteral("2"));
    TResetNode& gems = *w.hall().Resets[1]->Contents[0];
    f.Ecount->selectAll();
    QTest::keyClicks(f.Ecount, "5");
    EXPECT_EQ(gems.Args[4], "5");
    EXPECT_EQ(f.CList->item(0)->text(), QStringLiteral("a gem (5x) [limit 2]"));
    EXPECT_EQ(f.lbLimitNote->text(), QStringLiteral("at most 2 put, not 5"));
    f.Elimit->selectAll();
    QTest::keyClicks(f.Elimit, "0");
    EXPECT_EQ(f.lbLimitNote->text(), QStringLiteral("four resets in five put nothing, the fifth one"));
    ASSERT_TRUE(Undo(w.area));
    ASSERT_TRUE(Undo(w.area));
    QCoreApplication::processEvents();
    EXPECT_EQ(gems.Args[4], "2");
    EXPECT_EQ(f.Ecount->text(), QStringLiteral("2"));
    EXPECT_EQ(f.CList->item(0)->text(), QStringLiteral("a gem (2x) [limit 2]"));
}

// Tab takes the focus through the lists and fields as they stand: the room's lines and the
// mobile's lists, the limits below them, then the object's limit and "Preview" along the bottom.
TEST(ResetForm, TabFollowsTheControlsAsTheyStand)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    w.Drop(ResetListKind::Room, 0, "3000");
    w.Click(*f.RList, 0);
    w.Drop(ResetListKind::Equipment, 1, "3010");
    w.Drop(ResetListKind::Inventory, 1, "3012");
    w.Click(*f.Elist, 0);
    ASSERT_TRUE(f.objlimits->isVisible());
    const QStringList order = {"RList", "Elist", "IList", "Eglobal", "Elocal", "Elimit", "BPreview"};
    EXPECT_EQ(test::TabWalk(f, *f.RList, int(order.size())), order);
}

// The guard's rings in another order by drag: the list, the saved file and the first reset
// follow it (limit 1 before limit 6 places both; the other way round the second is left to
// chance). An order a server cannot run is refused with a warning.
TEST(ResetForm, EquipmentMovedByDragIsSavedAndRunInItsOrder)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    w.Drop(ResetListKind::Room, 0, "3000");
    w.Click(*f.RList, 0);
    w.Drop(ResetListKind::Equipment, 1, "3010");
    w.Drop(ResetListKind::Equipment, 1, "3010");
    w.Click(*f.Elist, 0);
    f.Elimit->selectAll();
    QTest::keyClicks(f.Elimit, "6");
    w.Click(*f.Elist, 1);
    f.Elimit->selectAll();
    QTest::keyClicks(f.Elimit, "1");
    EXPECT_EQ(Texts(*f.Elist),
              (QStringList{"a ring (right finger) [limit 6]", "a ring (left finger) [limit 1]"}));
    const auto worn = [](const AreaModel& area) {
        std::vector<int> wear;
        for (const spawn::Thing& t : spawn::FirstReset(area).things)
            if (!t.chance)
                wear.push_back(t.wear);
        return wear;
    };
    EXPECT_EQ(worn(w.area), (std::vector<int>{2}));

    ASSERT_TRUE(f.ListMouseDown(ResetListKind::Equipment, 1));
    f.DropRow = 0;
    f.ListDrop(ResetListKind::Equipment);
    EXPECT_EQ(Texts(*f.Elist),
              (QStringList{"a ring (left finger) [limit 1]", "a ring (right finger) [limit 6]"}));
    EXPECT_EQ(f.Elist->currentRow(), 0);
    EXPECT_EQ(w.area.Drag.DragKind, 3);
    EXPECT_EQ(worn(w.area), (std::vector<int>{1, 2}));
    NoStatus quiet;
    const std::string saved = AreaText(w.area, FileForm::Rom24, quiet);
    AreaModel back;
    test::Recorder rec;
    ASSERT_EQ(ReadAreaText(back, saved, "t.are", rec, rec), ReadResult::Complete);
    ASSERT_EQ(back.Rooms[1].Resets.size(), 1u);
    ASSERT_EQ(back.Rooms[1].Resets[0]->Equipment.size(), 2u);
    EXPECT_EQ(back.Rooms[1].Resets[0]->Equipment[0]->Args[3], "1");
    EXPECT_EQ(worn(back), (std::vector<int>{1, 2}));
    // Below the last line: to the end. An undo puts it back.
    ASSERT_TRUE(f.ListMouseDown(ResetListKind::Equipment, 0));
    f.DropRow = -1;
    f.ListDrop(ResetListKind::Equipment);
    EXPECT_EQ(worn(w.area), (std::vector<int>{2}));
    ASSERT_TRUE(Undo(w.area));
    QCoreApplication::processEvents();
    EXPECT_EQ(Texts(*f.Elist),
              (QStringList{"a ring (left finger) [limit 1]", "a ring (right finger) [limit 6]"}));

    // A bag given to the guard with a gem put into it: the bag after the stone would leave the
    // gem's line before any bag is made.
    test::Recorder again;
    std::string text = test::ResetFixture;
    text.replace(text.find("#RESETS\nS\n"), 10,
                 "#RESETS\nM 0 3000 1 3050 1\nG 1 3013 -1\nP 1 3014 -1 3013 1\nG 1 3012 -1\nS\n");
    ASSERT_EQ(ReadAreaText(w.area, text, "t.are", again, again), ReadResult::Complete);
    AreaReplaced(w.area);
    f.RefreshRoomList();
    w.Click(*f.RList, 0);
    ASSERT_EQ(Texts(*f.IList), (QStringList{"a bag", "a stone"}));
    ASSERT_TRUE(f.ListMouseDown(ResetListKind::Inventory, 0));
    f.DropRow = 1;
    f.ListDrop(ResetListKind::Inventory);
    EXPECT_EQ(w.dialogs.Log.last(),
              QStringLiteral("warning:This order cannot run on a server: a gem would go into a bag before a bag is made."));
    EXPECT_EQ(Texts(*f.IList), (QStringList{"a bag", "a stone"}));
    EXPECT_FALSE(w.area.AreaModified);
    // The stone before the bag is an order a server runs.
    ASSERT_TRUE(f.ListMouseDown(ResetListKind::Inventory, 1));
    f.DropRow = 0;
    f.ListDrop(ResetListKind::Inventory);
    EXPECT_EQ(Texts(*f.IList), (QStringList{"a stone", "a bag"}));
}

// The program's wiring: "Resets" shows the editor and the pick lists on the map's room, a room
// made current refills it, hiding it hides the lists, hiding the map hides it.
TEST(ResetForm, LinesMoveByDragAndTheDoorResetsShow)
{
    ResetWindow w;
    TResetForm& f = *w.form;
    w.Drop(ResetListKind::Room, 0, "3000");
    w.Drop(ResetListKind::Room, 1, "3013");
    w.Drop(ResetListKind::Room, 0, "3001");
    TExitRec* north = w.hall().Exits.Add();
    north->Direction = 0;
    north->Locks = "1";
    north->DoorState = "2";
    f.RefreshRoomList();
    EXPECT_EQ(Texts(*f.RList), (QStringList{"3000: the guard [world 1, room 1]", "3013: A bag lies here.",
                                            "3001: the cat [world 1, room 1]", "door north: locked"}));
    // The cat onto the guard's line: first in the list and in the order of the lines.
    ASSERT_TRUE(f.ListMouseDown(ResetListKind::Room, 2));
    f.DropRow = 0;
    w.area.AreaModified = false;
    f.ListDrop(ResetListKind::Room);
    EXPECT_EQ(Texts(*f.RList), (QStringList{"3001: the cat [world 1, room 1]", "3000: the guard [world 1, room 1]",
                                            "3013: A bag lies here.", "door north: locked"}));
    EXPECT_TRUE(w.area.AreaModified);
    EXPECT_EQ(w.area.Drag.DragKind, 3);
    EXPECT_LT(w.hall().Resets[0]->Order, w.hall().Resets[1]->Order);
    // The bag below the last line: to the end. A door line cannot be dragged.
    ASSERT_TRUE(f.ListMouseDown(ResetListKind::Room, 2));
    f.DropRow = -1;
    f.ListDrop(ResetListKind::Room);
    EXPECT_EQ(f.RList->item(2)->text(), QStringLiteral("3013: A bag lies here."));
    ASSERT_TRUE(f.ListMouseDown(ResetListKind::Room, 0));
    f.DropRow = 2;
    f.ListDrop(ResetListKind::Room);
    EXPECT_EQ(Texts(*f.RList), (QStringList{"3000: the guard [world 1, room 1]", "3013: A bag lies here.",
                                            "3001: the cat [world 1, room 1]", "door north: locked"}));
    EXPECT_FALSE(f.ListMouseDown(ResetListKind::Room, 3));
    // A mobile's drag is taken by no other list.
    ASSERT_TRUE(f.ListMouseDown(ResetListKind::Room, 0));
    f.RListDblClick(0);
    EXPECT_FALSE(f.ListAccepts(ResetListKind::Inventory));
    EXPECT_FALSE(f.ListAccepts(ResetListKind::Equipment));
}

TEST(ResetForm, FollowsTheMapAndTakesThePickListsAlong)
{
    test::Program p;
    const WindowSet& w = p.set();
    test::Recorder rec;
    ASSERT_EQ(ReadAreaText(p.area, test::ResetFixture, "t.are", rec, rec), ReadResult::Complete);
    auto& map = *w.Get<TMapEd>();
    auto& resets = *w.Get<TResetForm>();
    auto& mobs = *w.Get<TMobListForm>();
    auto& objs = *w.Get<TObjListForm>();
    map.show();
    map.SelectRoom(1);
    map.Fields->BResets->click();
    EXPECT_TRUE(resets.isVisible() && mobs.isVisible() && objs.isVisible());
    EXPECT_EQ(resets.LbReset->text(), QStringLiteral("The Hall (3050)"));
    EXPECT_EQ(mobs.List->count(), 2);

    p.area.Drag = {0, 1, "3000", nullptr};
    resets.ListDrop(ResetListKind::Room);
    EXPECT_EQ(resets.RList->count(), 1);
    map.SelectRoom(2);
    EXPECT_EQ(resets.LbReset->text(), QStringLiteral("The Yard (3051)"));
    EXPECT_EQ(resets.RList->count(), 0);

    resets.hide();
    EXPECT_FALSE(mobs.isVisible() || objs.isVisible());
    map.Fields->BResets->click();
    EXPECT_TRUE(resets.isVisible());
    map.hide();
    EXPECT_FALSE(resets.isVisible() || mobs.isVisible() || objs.isVisible());
}

}  // namespace
}  // namespace tirnel

namespace tirnel {
namespace {

// Pictures to look at: a stock shopkeeper with his wares and sword, and a bag with its contents.
TEST(ResetForm, Gallery)
{
    const QDir folder(QStringLiteral(TIRNEL_GALLERY_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const std::filesystem::path midgaard = test::CorpusDir() / "midgaard.are";
    if (std::filesystem::exists(midgaard)) {
        test::OneWindow w;
        MapState state;
        w.context.map = &state;
        test::Recorder rec;
        ASSERT_EQ(ReadArea(w.area, midgaard.string(), rec, rec), ReadResult::Complete);
        TResetForm form(w.context);
        form.show();
        state.CurrentRoom = static_cast<std::int16_t>(FindRoom(w.area, "3011"));
        form.RefreshRoomList();
        form.RList->setCurrentRow(0);
        form.RListClick();
        EXPECT_GT(form.IList->count(), 5);
        EXPECT_TRUE(form.grab().save(folder.filePath(QStringLiteral("ResetForm-shopkeeper.png"))));
    }
    // The bag, and the guard's lists at the sizes of the usual desktop fonts.
    const QFont original = QApplication::font();
    const std::pair<const char*, QFont> fonts[] = {
        {"default", original},
        {"dejavu11", QFont(QStringLiteral("DejaVu Sans"), 11)},
    };
    for (const auto& [name, font] : fonts) {
        QApplication::setFont(font);
        ResetWindow w;
        w.Drop(ResetListKind::Room, 0, "3000");
        w.Drop(ResetListKind::Room, 1, "3013");
        w.form->RListDblClick(1);
        w.Drop(ResetListKind::Contents, 1, "3014");
        w.Drop(ResetListKind::Contents, 1, "3014");
        w.Drop(ResetListKind::Contents, 1, "3010");
        w.form->CList->setCurrentRow(0);
        EXPECT_TRUE(w.form->grab().save(folder.filePath(QStringLiteral("ResetForm-%1-bag.png").arg(QLatin1String(name)))));
        w.form->RListDblClick(0);
        w.Drop(ResetListKind::Equipment, 1, "3010");
        w.Drop(ResetListKind::Inventory, 1, "3015");
        // The ring's limit typed beneath the lists.
        w.form->Elist->setCurrentRow(0);
        w.form->Elimit->selectAll();
        QTest::keyClicks(w.form->Elimit, "60");
        EXPECT_TRUE(w.form->objlimits->isVisible());
        EXPECT_EQ(w.form->lbLimitNote->toolTip(), QString()) << "the note shows whole";
        EXPECT_TRUE(w.form->grab().save(folder.filePath(QStringLiteral("ResetForm-%1-guard.png").arg(QLatin1String(name)))));
    }
    QApplication::setFont(original);
}

}  // namespace
}  // namespace tirnel
