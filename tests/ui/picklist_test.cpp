/*
 * Checks that the mobile and object lists stay in step with the area's tables, fill the shared
 * drag state and open the editors. List rows count from 0 and records from 1, so row 2 stands for
 * record 3. A shown list updates itself when a Change or an Undo runs; a hidden one catches up
 * when next shown. A press on an entry also stores what the open editor holds, so area.Drag gets
 * the typed vnum; the editor's own vnum field does the same.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "mobobj/mobform.h"
#include "mobobj/moblistform.h"
#include "mobobj/objform.h"
#include "mobobj/objlistform.h"
#include "shell/mainform.h"
#include "document/document.h"
#include "mobobj_support.h"

namespace tirnel {
namespace {

using test::Texts;

// Sends press and release to the viewport, where a list widget takes its mouse events and whose
// coordinates visualItemRect uses. The button is a parameter because left and right presses must
// act differently.
void Press(QListWidget& list, int row, Qt::MouseButton button)
{
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &release);
}

TEST(PickLists, FollowTheAreasNoticesWhileShown)
{
    test::Program p;
    p.area.Mobs.AppendNew()->ShortDesc = "the wizard";
    p.area.Mobs[1].Vnum = "3000";
    // With 3000 taken, the new mobile gets 3001 from this range.
    p.area.AreaHeader.Vnums = "3000 3099";
    auto& list = *p.set().Get<TMobListForm>();
    auto& editor = *p.set().Get<TMobform>();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Mobs"));
    list.show();
    EXPECT_EQ(Texts(*list.List), QStringList{QStringLiteral("3000: the wizard")});

    // A new record, and its undo, show at once, without a click in the list.
    editor.show();
    editor.New1->trigger();
    EXPECT_EQ(Texts(*list.List), (QStringList{QStringLiteral("3000: the wizard"), QStringLiteral("3001: an undescribt mobile")}));
    ASSERT_TRUE(Undo(p.area));
    EXPECT_EQ(Texts(*list.List), QStringList{QStringLiteral("3000: the wizard")});

    // A hidden list hears nothing and is filled when it is shown again.
    list.hide();
    {
        // The block ends the edit before the list is read, so the old text seen below comes from
        // the list being hidden, not from a change still open.
        Change edit(p.area, "edit mobile");
        edit.Touch(p.area.Mobs[1]);
        p.area.Mobs[1].ShortDesc = "the old wizard";
    }
    EXPECT_EQ(Texts(*list.List), QStringList{QStringLiteral("3000: the wizard")});
    list.show();
    EXPECT_EQ(Texts(*list.List), QStringList{QStringLiteral("3000: the old wizard")});
}

TEST(PickLists, AChangeKeepsWhereTheBuilderStoodInTheList)
{
    test::OneWindowOnStock w;
    for (int i = 0; i < 80; ++i) {
        TObjRec& o = *w.area.Objs.AppendNew();
        o.Vnum = std::to_string(3000 + i);
        o.ShortDesc = "an object";
    }
    TObjListForm list(w.context);
    // Small enough that 80 entries cannot fit, so there is a scroll position to lose.
    list.resize(238, 200);
    list.show();
    // The current row and the top row are set apart, 50 and 40, so that each is checked on its
    // own.
    list.List->setCurrentRow(50);
    list.List->scrollToItem(list.List->item(40), QAbstractItemView::PositionAtTop);
    const int scrolled = list.List->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // Kept to compare by address: changing one entry must leave this item in place, not replace it
    // with a new one.
    QListWidgetItem* const first = list.List->item(0);

    // A record's fields: only its entry changes.
    {
        Change edit(w.area, "edit object");
        edit.Touch(w.area.Objs[3]);
        w.area.Objs[3].ShortDesc = "a lamp";
    }
    EXPECT_EQ(list.List->item(2)->text(), QStringLiteral("3002: a lamp"));
    EXPECT_EQ(list.List->item(0), first) << "the other entries stay as they were";
    // A record taken out of the table: the list is filled again, still where it stood.
    {
        Change edit(w.area, "delete object");
        edit.Remove(w.area.Objs, 1);
    }
    ASSERT_EQ(list.List->count(), 79);
    EXPECT_EQ(list.List->item(0)->text(), QStringLiteral("3001: an object"));
    // The row number is kept, not the record: row 50 stood for 3050 and now stands for 3051.
    EXPECT_EQ(list.List->currentRow(), 50);
    EXPECT_EQ(list.List->verticalScrollBar()->value(), scrolled);
}

TEST(PickLists, TextsTypedInTheEditorShowAndGoWithTheDrag)
{
    // A new mobile described in the editor, not yet committed: the list and a drag from it take the
    // typed texts, not "an undescribt mobile".
    test::Program p;
    p.area.Mobs.AppendNew()->ShortDesc = "the wizard";
    auto& list = *p.set().Get<TMobListForm>();
    auto& editor = *p.set().Get<TMobform>();
    list.show();
    editor.show();
    editor.New1->trigger();
    editor.Sdesc->setText(QStringLiteral("the old miller"));
    editor.vnum->setText(QStringLiteral("4810"));
    // Row 1 is the new mobile. True means the row names a record; the same call has the editor's
    // typed texts stored.
    ASSERT_TRUE(list.ListMouseDown(1));
    EXPECT_EQ(Texts(*list.List), (QStringList{QStringLiteral("the wizard"), QStringLiteral("4810: the old miller")}));
    EXPECT_EQ(p.area.Drag.DragVnum, "4810");
    EXPECT_EQ(p.area.Mobs[2].ShortDesc, "the old miller");
    EXPECT_EQ(editor.Sdesc->text(), QStringLiteral("the old miller")) << "the editor goes on showing it";
    // The same from the editor's own vnum field.
    editor.Sdesc->setText(QStringLiteral("the young miller"));
    editor.vnum->setText(QStringLiteral("4811"));
    QTest::mousePress(editor.vnum, Qt::LeftButton);
    EXPECT_EQ(p.area.Drag.DragVnum, "4811");
    EXPECT_EQ(p.area.Mobs[2].ShortDesc, "the young miller");
    QTest::mouseRelease(editor.vnum, Qt::LeftButton);
}

TEST(PickLists, PressingAnEntryFillsTheDragStateCutToEight)
{
    test::OneWindowOnStock w;
    w.area.Objs.AppendNew()->Vnum = "1234567890";
    w.area.Objs.AppendNew()->Vnum = "3001";
    TObjListForm list(w.context);
    list.show();
    // A right press leaves DragKind at 3, the value it also has when nothing was pressed.
    Press(*list.List, 1, Qt::RightButton);
    EXPECT_EQ(w.area.Drag.DragKind, 3);
    Press(*list.List, 0, Qt::LeftButton);
    EXPECT_EQ(w.area.Drag.DragKind, 1);
    EXPECT_EQ(w.area.Drag.DragSource, 1);
    EXPECT_EQ(w.area.Drag.DragVnum, "12345678");

    // A record taken out behind the list's back (no editor does): the entry names nothing.
    w.area.Drag = DragState{};
    w.area.Objs.Remove(2);
    // Row 1 is still displayed but stands for record 2, which was removed with no Change to
    // announce it. The press must leave DragKind at 3, and row -1 is refused likewise.
    Press(*list.List, 1, Qt::LeftButton);
    EXPECT_EQ(w.area.Drag.DragKind, 3);
    EXPECT_FALSE(list.ListMouseDown(-1));
}

TEST(PickLists, DoubleClickOpensTheEditorOnTheEntry)
{
    test::Program p;
    for (const char* s : {"a sword", "a shield", "a helmet"})
        p.area.Objs.AppendNew()->ShortDesc = s;
    auto& list = *p.set().Get<TObjListForm>();
    auto& editor = *p.set().Get<TObjForm>();
    list.show();
    const QPoint third = list.List->visualItemRect(list.List->item(2)).center();
    // A real double click begins with a single one, so both are sent.
    QTest::mouseClick(list.List->viewport(), Qt::LeftButton, {}, third);
    QTest::mouseDClick(list.List->viewport(), Qt::LeftButton, {}, third);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.Short->text(), QStringLiteral("a helmet"));
    EXPECT_EQ(editor.actnum->text(), QStringLiteral("3"));
}

TEST(PickLists, AListOnShowFollowsNewAndOpen)
{
    test::Program p;
    p.set().MainForm->DNeu->trigger();
    p.area.Mobs.AppendNew()->ShortDesc = "the wizard";
    auto& list = *p.set().Get<TMobListForm>();
    list.show();
    ASSERT_EQ(list.List->count(), 1);
    // Triggered while the list is visible: it must empty itself without being shown again.
    p.set().MainForm->DNeu->trigger();
    EXPECT_EQ(list.List->count(), 0);
}

TEST(PickLists, AnEmptyTableGivesAnEmptyListThatDoesNothing)
{
    test::Program p;
    auto& list = *p.set().Get<TMobListForm>();
    list.show();
    EXPECT_EQ(list.List->count(), 0);
    // With no entries the point hits none, so there is no record to open and the editor stays
    // hidden.
    QTest::mouseDClick(list.List->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(p.set().Get<TMobform>()->isVisible());
    EXPECT_EQ(p.area.Drag.DragKind, 3);
}

}  // namespace
}  // namespace tirnel
