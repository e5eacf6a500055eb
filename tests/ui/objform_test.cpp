/*
 * Drives the object form through its widgets and checks the area model beneath it. The form keeps
 * typed text in its fields and writes it to the record when another record is selected, so several
 * tests edit, move on and then look at the table. Record numbers count from 1 for SelectRecord,
 * Hscroll and Objs alike. The flag buttons differ: their answer reaches the record at once. The
 * help text follows the pointer and the focus.
 */
#include <QCheckBox>
#include <QTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "document/document.h"
#include "mobobj/objform.h"
#include "mobobj_support.h"
#include "platform/convert.h"

namespace tirnel {
namespace {

using test::OneWindowOnStock;

int FindObjByVnum(const AreaModel& area, const char* vnum) { return FindObj(area, vnum); }

TEST(ObjForm, WalkEditSaveFindsTheEditsAndNothingElse)
{
    OneWindowOnStock w("midgaard.are");
    if (!w.loaded)
        GTEST_SKIP() << "no stock areas";
    // A second copy of the same file, never shown in a form. The same edits are made to it by
    // hand, so comparing the two saved texts shows a stray change in any record, while whatever
    // reading and writing do to the text is the same on both sides.
    OneWindowOnStock expected("midgaard.are");
    TObjForm form(w.context);
    form.show();
    const int count = w.area.Objs.Count();
    // Starts at 2 because the form already shows record 1. Nothing is typed on the way, so the
    // comparison at the end would reveal a record altered by merely being looked at.
    for (int i = 2; i <= count; ++i)
        form.Hscroll->setValue(i);
    EXPECT_EQ(form.actnum->text(), QString::number(count));

    const int sword = FindObjByVnum(w.area, "3022");
    ASSERT_GT(sword, 0);
    form.Hscroll->setValue(sword);
    form.Name->setText(QString(90, u'n'));  // cut to 80
    form.V[3]->clear();                     // stored as "0"
    form.Timer->clear();                    // stored empty
    form.Level->clear();                    // stored as "0"
    form.Typ->setEditText(QStringLiteral("weapon of old"));
    form.LR->setChecked(true);
    form.LRTyp->setEditText(QStringLiteral("longbow"));
    form.LRd1->setText(QStringLiteral("2"));
    form.LRrange->setText(QStringLiteral("123456789"));  // cut to 8
    // Moving to the next record commits what was typed for the sword.
    form.Hscroll->setValue(sword + 1);
    form.hide();

    TObjRec& o = expected.area.Objs[sword];
    o.Keywords = std::string(80, 'n');
    o.Values[3] = "0";
    o.Condition = "";
    o.Level = "0";
    o.ItemType = "weapon of old";
    o.HasLine = true;
    o.Line.Type = "longbow";
    o.Line.Dice1 = "2";
    o.Line.Range = "12345678";
    const std::string saved = w.Saved();
    EXPECT_EQ(saved, expected.Saved());

    // Reading the saved text back shows that the cut and defaulted values also survive the file
    // format, the empty condition included.
    AreaModel back;
    test::Recorder rec;
    ASSERT_EQ(ReadAreaText(back, saved, "back.are", rec, rec), ReadResult::Complete);
    const TObjRec& b = back.Objs[sword];
    EXPECT_EQ(b.Keywords, std::string(80, 'n'));
    EXPECT_EQ(b.Values[3], "0");
    EXPECT_EQ(b.Condition, "");
    EXPECT_TRUE(b.HasLine);
    EXPECT_EQ(b.Line.Range, "12345678");
    EXPECT_TRUE(w.area.AreaModified);
}

TEST(ObjForm, WeaponAverageOnlyForAWeapon)
{
    OneWindowOnStock w;
    const auto add = [&](const char* type, const char* v1, const char* v2) {
        TObjRec& o = *w.area.Objs.AppendNew();
        o.ItemType = type;
        o.Values[1] = v1;
        o.Values[2] = v2;
    };
    add("weapon", "2", "5");
    add("weapon", "3", "8");
    add("weapon", "many", "8");
    add("Weapon", "2", "5");
    TObjForm form(w.context);
    form.show();
    // The average is count * (sides + 1) / 2, from values 1 and 2: 2 and 5 give 2 * 6 / 2 = 6.0, 3
    // and 8 give 3 * 9 / 2 = 13.5. A count that is no number gives 0.0. The null stands for a
    // hidden label: the type is compared with case, so "Weapon" does not qualify.
    const char* labels[] = {"Average:  6.0", "Average: 13.5", "Average:  0.0", nullptr};
    for (int i = 1; i <= 4; ++i) {
        form.SelectRecord(i);
        EXPECT_EQ(form.lbAverage->isVisibleTo(&form), labels[i - 1] != nullptr) << i;
        if (labels[i - 1]) {
            EXPECT_EQ(form.lbAverage->text(), QLatin1String(labels[i - 1]));
        }
    }
}

TEST(ObjForm, TheAverageFollowsTheTypedTypeAndDice)
{
    OneWindowOnStock w;
    TObjRec& o = *w.area.Objs.AppendNew();
    o.ItemType = "weapon";
    o.Values[1] = "2";
    o.Values[2] = "5";
    TObjForm form(w.context);
    form.show();
    form.SelectRecord(1);
    EXPECT_EQ(form.lbAverage->text(), QStringLiteral("Average:  6.0"));
    form.V[2]->selectAll();
    // The key replaces the selected 5, and 2 * (7 + 1) / 2 = 8.0 comes from the field's text,
    // while the record still holds 5.
    QTest::keyClicks(form.V[2], "7");
    EXPECT_EQ(form.lbAverage->text(), QStringLiteral("Average:  8.0")) << "before the object is shown again";
    form.Typ->setCurrentText(QStringLiteral("armor"));
    EXPECT_FALSE(form.lbAverage->isVisibleTo(&form));
    form.Typ->setCurrentText(QStringLiteral("weapon"));
    EXPECT_TRUE(form.lbAverage->isVisibleTo(&form));
    EXPECT_EQ(o.Values[2], "5") << "nothing stored before the commit";
}

TEST(ObjForm, LongRangeControlsFollowTheBoxAndUncheckingRemovesTheLine)
{
    OneWindowOnStock w;
    TObjRec& bow = *w.area.Objs.AppendNew();
    bow.HasLine = true;
    bow.Line.Type = "shortbow";
    bow.Line.Range = "3";
    w.area.Objs.AppendNew();
    TObjForm form(w.context);
    form.show();
    EXPECT_TRUE(form.LR->isChecked());
    EXPECT_TRUE(form.LRrange->isVisibleTo(&form));
    EXPECT_EQ(form.LRTyp->currentText(), QStringLiteral("shortbow"));
    form.SelectRecord(2);
    EXPECT_FALSE(form.LR->isChecked());
    EXPECT_FALSE(form.LRrange->isVisibleTo(&form));
    EXPECT_TRUE(form.LRrange->text().isEmpty());
    // Going back and forth without an edit must leave the area unmodified, although the controls
    // were hidden, emptied and filled again on the way.
    form.SelectRecord(1);
    EXPECT_FALSE(w.area.AreaModified);

    form.LR->setChecked(false);
    // The move to record 2 commits the unchecked box, which clears the line's type along with
    // HasLine.
    form.SelectRecord(2);
    EXPECT_FALSE(w.area.Objs[1].HasLine);
    EXPECT_TRUE(w.area.Objs[1].Line.Type.empty());
    EXPECT_TRUE(w.area.AreaModified);
}

TEST(ObjForm, NewDeleteAndTheRecordButtons)
{
    OneWindowOnStock w;
    TObjForm form(w.context);
    form.show();
    for (QPushButton* b : {form.BXtra, form.BWear, form.BApplies, form.BFlags, form.BExtras})
        EXPECT_FALSE(b->isEnabled());
    w.area.AreaHeader.Vnums = "3000 3099";
    form.New1->trigger();
    EXPECT_EQ(form.Vnum->text(), QStringLiteral("3000"));
    EXPECT_EQ(form.Timer->text(), QStringLiteral("P"));
    EXPECT_EQ(form.V[6]->text(), QStringLiteral("0"));
    for (QPushButton* b : {form.BXtra, form.BWear, form.BApplies, form.BFlags, form.BExtras})
        EXPECT_TRUE(b->isEnabled());
    // Renaming 3000 to 3009 frees 3000 again. The second New then proposes 3000, not 3010, so it
    // searches from the low end of the range instead of counting on from the highest vnum.
    form.Vnum->setText(QStringLiteral("3009"));
    form.New1->trigger();
    EXPECT_EQ(form.Vnum->text(), QStringLiteral("3000"));

    // Clears the modified mark left by the two New actions, so that a refused delete can be seen
    // to leave it unset.
    MarkSaved(w.area);
    w.dialogs.Answer(false);
    form.Delete1->trigger();
    EXPECT_EQ(w.area.Objs.Count(), 2);
    EXPECT_FALSE(w.area.AreaModified);
    w.dialogs.Answer(true);
    form.Delete1->trigger();
    w.dialogs.Answer(true);
    form.Delete1->trigger();
    EXPECT_EQ(w.area.Objs.Count(), 0);
    for (QPushButton* b : {form.BXtra, form.BWear, form.BApplies, form.BFlags, form.BExtras})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(w.dialogs.Log, QStringList(3, QStringLiteral("yesno:Do you really want to delete this object ?")));
}

TEST(ObjForm, FlagButtonsAndVnumDrag)
{
    OneWindowOnStock w;
    w.area.Objs.AppendNew()->Vnum = "123456789012";
    TObjForm form(w.context);
    form.show();
    // ScriptedFlags hands these out in order: the first click takes ANX, the second AB.
    w.flags.Answers = {"ANX", "AB"};
    form.BXtra->click();
    form.BWear->click();
    ASSERT_EQ(w.flags.Asked.size(), 2u);
    EXPECT_EQ(w.flags.Asked[0].Caption, QStringLiteral("Extra Flags"));
    EXPECT_EQ(w.flags.Asked[0].Table, &w.tables.ExtraFlags);
    EXPECT_EQ(w.flags.Asked[1].Caption, QStringLiteral("Wear Flags"));
    EXPECT_EQ(w.area.Objs[1].ExtraFlags, "ANX");
    EXPECT_EQ(w.area.Objs[1].WearFlags, "AB");

    const QPointF at(4, 4);
    QMouseEvent press(QEvent::MouseButtonPress, at, form.Vnum->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(form.Vnum, &press);
    QMouseEvent move(QEvent::MouseMove, at + QPointF(6, 0), form.Vnum->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form.Vnum, &move);
    EXPECT_EQ(w.area.Drag.DragKind, 1);
    EXPECT_EQ(w.area.Drag.DragSource, 1);
    EXPECT_EQ(w.area.Drag.DragVnum, "12345678");
}

TEST(ObjForm, ValueSlotHelpOnTheWayInFromAnotherField)
{
    OneWindowOnStock w;
    w.area.Objs.AppendNew()->ItemType = "weapon";
    TObjForm form(w.context);
    form.show();
    // No button is held, so this is plain hovering. The event goes straight to the widget and does
    // not depend on where the real pointer is.
    const auto move = [](QWidget* target) {
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    const LongText* valueHelp = w.tables.ValueSlotHelp.Find("weapon");
    ASSERT_TRUE(valueHelp);
    move(form.Name);
    EXPECT_EQ(form.Helptxt->toPlainText(), MemoFromModel(w.tables.ScreenHelp.Text(35)));
    move(form.V[2]);
    EXPECT_EQ(form.Helptxt->toPlainText(), MemoFromModel(valueHelp->view()));
    // An emptied box makes a repeat visible: if moving from slot 2 to slot 3 showed the help
    // again, the text would be back.
    form.Helptxt->clear();
    move(form.V[3]);  // still among the value slots: not shown again
    EXPECT_TRUE(form.Helptxt->toPlainText().isEmpty());
    move(form.Timer);
    EXPECT_EQ(form.Helptxt->toPlainText(), MemoFromModel(w.tables.ScreenHelp.Text(41)));
}

// Tabbing into a field shows its help as the pointer does; the value slots show their item type's
// help each time the focus comes to one.
TEST(ObjForm, ScreenHelpFollowsTheFocus)
{
    OneWindowOnStock w;
    w.area.Objs.AppendNew()->ItemType = "weapon";
    TObjForm form(w.context);
    form.show();
    // Sends FocusIn directly, so the test does not need the window system to make the form active.
    const auto focus = [](QWidget* target) {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(target, &e);
    };
    const QString valueHelp = MemoFromModel(w.tables.ValueSlotHelp.Find("weapon")->view());
    focus(form.V[0]);  // first, before any other field
    EXPECT_EQ(form.Helptxt->toPlainText(), valueHelp);
    focus(form.Level);
    EXPECT_EQ(form.Helptxt->toPlainText(), MemoFromModel(w.tables.ScreenHelp.Text(38)));
    focus(form.V[1]);
    EXPECT_EQ(form.Helptxt->toPlainText(), valueHelp);
    // Not committed yet: the slot help goes by the type now in the form, so V[2] gets the help for
    // light, not weapon.
    form.Typ->setCurrentText(QStringLiteral("light"));
    focus(form.V[2]);
    EXPECT_EQ(form.Helptxt->toPlainText(), MemoFromModel(w.tables.ValueSlotHelp.Find("light")->view()));
    focus(form.Timer);
    EXPECT_EQ(form.Helptxt->toPlainText(), MemoFromModel(w.tables.ScreenHelp.Text(41)));
}

}  // namespace
}  // namespace tirnel
