#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "document/document.h"
#include "mobobj/mobform.h"
#include "mobobj/objform.h"
#include "mobobj_support.h"
#include "platform/convert.h"
#include "shell/mainform.h"

namespace tirnel {
namespace {

using test::OneWindowOnStock;

// Walks the stock mobiles with the scroll bar, edits fields of every kind on one of them, and
// finds exactly those edits in the saved file.
TEST(Mobform, WalkEditSaveFindsTheEditsAndNothingElse)
{
    OneWindowOnStock w("midgaard.are");
    if (!w.loaded)
        GTEST_SKIP() << "no stock areas";
    // A second copy of the same area takes the same edits directly in its model. Comparing the two
    // saved texts then shows a missing edit as well as a stray change in another record.
    OneWindowOnStock expected("midgaard.are");
    TMobform form(w.context);
    form.show();
    const int count = w.area.Mobs.Count();
    // The steps below use records 3 and 4, so a shorter area would make them meaningless.
    ASSERT_GT(count, 5);
    EXPECT_EQ(form.actnum->text(), QStringLiteral("1"));
    EXPECT_EQ(form.MaxNum->text(), QString::number(count));

    // Each step leaves one record and shows the next. Leaving a record stores its fields, so a
    // field that does not survive being shown would change the saved text compared at the end.
    for (int i = 2; i <= count; ++i)
        form.Hscroll->setValue(i);
    EXPECT_EQ(form.vnum->text(), FromModel(w.area.Mobs[count].Vnum));
    form.Hscroll->setValue(3);
    form.mname->setText(QStringLiteral("grocer shopkeeper"));
    // The text box separates lines with a bare line feed, while the model holds carriage return
    // and line feed. The expected copy below is therefore set with "\r\n".
    form.Ldesc->setPlainText(QStringLiteral("A grocer waits.\nHe smiles."));
    form.race->setEditText(QStringLiteral("martian"));
    form.DamType->setCurrentIndex(form.DamType->findText(QStringLiteral("claw")));
    // Entry 0 stands for no town and the letters start at entry 1, so entry 13 stores the
    // thirteenth letter, "M".
    form.hometown->setCurrentIndex(13);
    // Longer than the field can keep: of the 300 characters typed, 255 are expected in the model.
    form.Sdesc->setText(QString(300, u'x'));
    w.flags.Answers = {"ABT"};
    form.Action->click();
    // Moving on to record 4 is what stores the edits of record 3. The modified flag is checked
    // straight after it, before hiding the form stores anything more.
    form.Hscroll->setValue(4);
    EXPECT_TRUE(w.area.AreaModified) << "a commit with edits marks the area modified";
    form.hide();

    TMobRec& m = expected.area.Mobs[3];
    m.Keywords = "grocer shopkeeper";
    m.LongDesc.set("A grocer waits.\r\nHe smiles.");
    m.Race = "martian";
    m.DamageType = "claw";
    m.Hometown = "M";
    m.ShortDesc = std::string(255, 'x');
    m.ActFlags = "ABT";
    const std::string saved = w.Saved();
    EXPECT_EQ(saved, expected.Saved());

    // The comparison above would also pass if both copies were saved in the same wrong way.
    // Reading the text into an empty area shows that the values survive the file format.
    AreaModel back;
    test::Recorder rec;
    ASSERT_EQ(ReadAreaText(back, saved, "back.are", rec, rec), ReadResult::Complete);
    const TMobRec& b = back.Mobs[3];
    EXPECT_EQ(b.Keywords, "grocer shopkeeper");
    EXPECT_EQ(b.LongDesc.str(), "A grocer waits.\r\nHe smiles.\r\n");  // a text read back ends its last line
    EXPECT_EQ(b.Race, "martian");
    EXPECT_EQ(b.DamageType, "claw");
    EXPECT_EQ(b.Hometown, "M");
    EXPECT_EQ(b.ActFlags, "ABT");
}

// Selecting a record and leaving it must not write back what the lists happen to show. If it did,
// a value missing from a list would be lost just by looking at the record.
TEST(Mobform, ValuesTheListsCannotShowStayWhenUntouched)
{
    OneWindowOnStock w;
    // Each town misses the single capital letters of the list in its own way: no entry for the
    // letter, lower case, two letters, and "@". That last one comes just before "A" in ASCII, so
    // plain letter arithmetic would give 64 - 65 + 1 = 0, the entry that stores an empty town.
    for (const char* town : {"Z", "a", "AB", "@"}) {
        TMobRec& m = *w.area.Mobs.AppendNew();
        m.Hometown = town;
        m.Race = "Martian";
        m.DamageType = "zap";
        m.Size = "enormous";
    }
    TMobform form(w.context);
    form.show();
    for (int i = 1; i <= 4; ++i)
        form.SelectRecord(i);
    // Record 4 has no successor in the loop, so selecting none is what makes the form leave it.
    form.SelectRecord(0);
    const char* towns[] = {"Z", "a", "AB", "@"};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(w.area.Mobs[i].Hometown, towns[i - 1]);
        EXPECT_EQ(w.area.Mobs[i].Race, "Martian");
        EXPECT_EQ(w.area.Mobs[i].DamageType, "zap");
        EXPECT_EQ(w.area.Mobs[i].Size, "enormous");
    }
    EXPECT_FALSE(w.area.AreaModified);

    // "AB" shows Ashkitosh; an unknown letter shows no entry. Choosing one stores its letter.
    form.SelectRecord(3);
    EXPECT_EQ(form.hometown->currentText(), QStringLiteral("Ashkitosh"));
    form.SelectRecord(1);
    EXPECT_EQ(form.hometown->currentIndex(), -1);
    // Going from no entry (-1) to entry 0 counts as a choice, so the "Z" is replaced by an empty
    // town once the record is left.
    form.hometown->setCurrentIndex(0);
    form.SelectRecord(2);
    EXPECT_EQ(w.area.Mobs[1].Hometown, "");
    // Entry 16 stores the sixteenth letter: "A" plus 15 is "P". The old value "a" does not affect
    // the result.
    form.hometown->setCurrentIndex(16);
    form.SelectRecord(1);
    EXPECT_EQ(w.area.Mobs[2].Hometown, "P");
}

TEST(Mobform, FitToLevelFillsTheSixEditsOnly)
{
    // Levels 1 to 60 have values, as the two ends and one in the middle show. The numbers just
    // outside, 0 and 61, empty the six fields. Text that is no number changes nothing, so the last
    // row repeats the values typed in before the command.
    struct Case {
        const char* level;
        const char* hit;
        const char* armour;
        const char* damage;
    } cases[] = {
        {"1", "2d6+10", "9", "1d4+0"},    {"12", "2d10+150", "0", "1d10+3"}, {"60", "50d10+9500", "-30", "8d6+28"},
        {"0", "", "", ""},                {"61", "", "", ""},                 {"many", "1d1", "5", "2d2"},
    };
    OneWindowOnStock w;
    w.area.Mobs.AppendNew();
    TMobform form(w.context);
    form.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The fields are set again for each case, so that no case can pass on values left by the
        // one before.
        for (QLineEdit* e : {form.HitDice, form.Damage})
            e->setText(QStringLiteral("1d1"));
        // Differs from the hit dice, so the row that changes nothing can tell the two fields
        // apart.
        form.Damage->setText(QStringLiteral("2d2"));
        for (QLineEdit* e : {form.AcPierce, form.AcBash, form.AcSlash, form.AcMagic})
            e->setText(QStringLiteral("5"));
        // To-hit and mana lie outside the six fields. Their values must come through each case,
        // including those that empty the others.
        form.ToHit->setText(QStringLiteral("7"));
        form.Mana->setText(QStringLiteral("3d3"));
        form.Level->setText(QLatin1String(c.level));
        form.Fittolevel1->trigger();
        EXPECT_EQ(form.HitDice->text(), QLatin1String(c.hit));
        for (QLineEdit* e : {form.AcPierce, form.AcBash, form.AcSlash, form.AcMagic})
            EXPECT_EQ(e->text(), QLatin1String(c.armour));
        EXPECT_EQ(form.Damage->text(), QLatin1String(c.damage));
        EXPECT_EQ(form.ToHit->text(), QStringLiteral("7"));
        EXPECT_EQ(form.Mana->text(), QStringLiteral("3d3"));
    }
}

// Follows one form from an empty table through adding, refusing and confirming a delete, up to a
// full table. The steps build on each other, so their order matters.
TEST(Mobform, NewAndDelete)
{
    OneWindowOnStock w;
    TMobform form(w.context);
    form.show();
    EXPECT_FALSE(form.Delete1->isEnabled());

    // Without a range of vnums in the header the builder is told, and types one.
    form.New1->trigger();
    EXPECT_EQ(form.vnum->text(), QString());
    EXPECT_EQ(w.dialogs.Log, QStringList{QStringLiteral("warning:The header gives no vnums, so the new mobile has "
                                                        "none: type its vnum into its vnum field.")});
    w.dialogs.Log.clear();
    // The table is emptied directly, behind the form's back. Selecting 0 brings the form back to
    // showing no record before New is used again.
    w.area.Mobs.Clear();
    form.SelectRecord(0);

    w.area.AreaHeader.Vnums = "3000 3099";
    form.New1->trigger();
    EXPECT_EQ(w.area.Mobs.Count(), 1);
    EXPECT_EQ(form.vnum->text(), QStringLiteral("3000"));
    EXPECT_EQ(form.mname->text(), QStringLiteral("nobody"));
    EXPECT_EQ(form.race->currentText(), QStringLiteral("human"));
    EXPECT_TRUE(w.area.AreaModified);
    // This vnum is only typed so far. New has to store it before it looks for a free one: record 1
    // then holds 3009, which leaves 3000 free for record 2. Otherwise 3000 would still be taken.
    form.vnum->setText(QStringLiteral("3009"));
    form.New1->trigger();
    EXPECT_EQ(w.area.Mobs[1].Vnum, "3009");
    EXPECT_EQ(form.vnum->text(), QStringLiteral("3000")) << "the first free vnum of the range";
    EXPECT_EQ(form.Hscroll->maximum(), 2);
    EXPECT_EQ(form.actnum->text(), QStringLiteral("2"));

    // No: the mobile stays and the area is as it was.
    MarkSaved(w.area);
    w.dialogs.Answer(false);
    form.Delete1->trigger();
    EXPECT_EQ(w.area.Mobs.Count(), 2);
    EXPECT_FALSE(w.area.AreaModified);
    // The text belongs to record 2, which is shown and about to go. After the delete the form
    // falls back to record 1, recognised by its vnum 3009.
    form.Sdesc->setText(QStringLiteral("typed before deleting"));
    w.dialogs.Answer(true);
    form.Delete1->trigger();
    ASSERT_EQ(w.area.Mobs.Count(), 1);
    EXPECT_EQ(form.vnum->text(), QStringLiteral("3009"));
    w.dialogs.Answer(true);
    form.Delete1->trigger();
    EXPECT_EQ(w.area.Mobs.Count(), 0);
    EXPECT_FALSE(form.Delete1->isEnabled());
    // One question was refused and two were accepted. The log was cleared earlier, so this also
    // shows that New gave no warning once the header had a range.
    EXPECT_EQ(w.dialogs.Log, QStringList(3, QStringLiteral("yesno:Do you really want to delete this mob ?")));

    // A full table takes no more.
    while (!w.area.Mobs.Full())
        w.area.Mobs.AppendNew();
    // Sets the flag back after the table was filled, so that only the refused New could set it
    // again.
    MarkSaved(w.area);
    form.New1->trigger();
    EXPECT_EQ(w.area.Mobs.Count(), 512);
    EXPECT_FALSE(w.area.AreaModified);
}

TEST(Mobform, FlagButtonsRunThePickerOnTheirFields)
{
    // Starts without a record, to show that a flag button then does not open the picker.
    OneWindowOnStock w;
    TMobform form(w.context);
    form.show();
    form.Vulnerable->click();
    EXPECT_TRUE(w.flags.Asked.empty()) << "no mobile, no picker";

    form.New1->trigger();
    // The picker hands out its answers in click order: "AB" to the action flags, "CD" to the
    // vulnerabilities.
    w.flags.Answers = {"AB", "CD"};
    form.Action->click();
    form.Vulnerable->click();
    ASSERT_EQ(w.flags.Asked.size(), 2u);
    EXPECT_EQ(w.flags.Asked[0].Caption, QStringLiteral("Action Flags"));
    EXPECT_EQ(w.flags.Asked[0].Table, &w.tables.ActFlags);
    EXPECT_EQ(w.flags.Asked[0].Current, "0");
    EXPECT_EQ(w.flags.Asked[1].Caption, QStringLiteral("Vulnerability Flags"));
    // There is no table of its own for vulnerabilities; the button passes the resistance table
    // under a different caption.
    EXPECT_EQ(w.flags.Asked[1].Table, &w.tables.ResistFlags);
    EXPECT_EQ(w.flags.Asked[1].Count, w.tables.ResistFlags.Count());
    // No other record has been selected since the clicks, so a picked value goes into the model at
    // once, unlike typed text.
    EXPECT_EQ(w.area.Mobs[1].ActFlags, "AB");
    EXPECT_EQ(w.area.Mobs[1].VulnFlags, "CD");
}

TEST(Mobform, VnumDragCarriesTheVnumCutToEight)
{
    OneWindowOnStock w;
    TMobform form(w.context);
    form.show();
    // Sends a full press, move and release to the vnum field. The move names no button as its
    // cause but lists the held one, as Qt does for real moves, and the release ends the gesture so
    // that the next call starts afresh.
    const auto pressAndMove = [&](Qt::MouseButton button) {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, form.vnum->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(form.vnum, &press);
        QMouseEvent move(QEvent::MouseMove, at + QPointF(8, 0), form.vnum->mapToGlobal(at), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(form.vnum, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, at, form.vnum->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(form.vnum, &release);
    };
    pressAndMove(Qt::LeftButton);
    EXPECT_EQ(w.area.Drag.DragKind, 3) << "no mobile, nothing to drag";

    form.New1->trigger();
    // The model is changed directly, so the record is selected again to bring the long vnum into
    // the form. Of its ten characters the drag carries the first eight.
    w.area.Mobs[1].Vnum = "1234567890";
    form.SelectRecord(1);
    // The right button must not start a drag, so the drag kind stays as it was.
    pressAndMove(Qt::RightButton);
    EXPECT_EQ(w.area.Drag.DragKind, 3);
    pressAndMove(Qt::LeftButton);
    EXPECT_EQ(w.area.Drag.DragKind, 0);
    EXPECT_EQ(w.area.Drag.DragSource, 1);
    EXPECT_EQ(w.area.Drag.DragVnum, "12345678");
}

TEST(Mobform, ScreenHelpFollowsPointerAndFocus)
{
    OneWindowOnStock w;
    w.area.Mobs.AppendNew();
    TMobform form(w.context);
    form.show();
    const auto help = [&](int n) { return MemoFromModel(w.tables.ScreenHelp.Text(n)); };
    // If both texts were equal, the check that the combo box leaves the help alone under the
    // pointer would prove nothing.
    ASSERT_NE(help(6), help(25));
    const auto move = [](QWidget* target) {
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    // The event is sent straight to the widget, so the result does not depend on whether the test
    // window is active.
    const auto focus = [](QWidget* target) {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(target, &e);
    };
    move(form.Action);
    EXPECT_EQ(form.Helptxt->toPlainText(), help(25));
    move(form.race);  // a combo box has its help on focus only
    EXPECT_EQ(form.Helptxt->toPlainText(), help(25));
    focus(form.race);
    EXPECT_EQ(form.Helptxt->toPlainText(), help(6));
    move(form.DtypeLabel);
    EXPECT_EQ(form.Helptxt->toPlainText(), help(14));
    // Mouse events of a text box arrive at its viewport, not at the box itself, so the form has to
    // watch the viewport.
    move(form.Look->viewport());
    EXPECT_EQ(form.Helptxt->toPlainText(), help(5));
    move(form.aggimm);
    EXPECT_EQ(form.Helptxt->toPlainText(), help(5));
}

TEST(Mobform, OkAndHidingCommitAndShowNone)
{
    OneWindowOnStock w;
    w.area.Mobs.AppendNew()->ShortDesc = "before";
    TMobform form(w.context);
    int selections = 0;
    // Connected before the form is shown, so that the selection made on showing is counted too.
    // The check below sets a lower bound and allows further signals.
    QObject::connect(&form, &TMobform::RecordSelected, [&] { ++selections; });
    form.show();
    form.Sdesc->setText(QStringLiteral("after"));
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(w.area.Mobs[1].ShortDesc, "after");
    EXPECT_GE(selections, 2);

    // Showing the form again must also select the record again, or the text typed next would have
    // no record to go to.
    form.show();
    form.Sdesc->setText(QStringLiteral("closed"));
    form.close();
    EXPECT_EQ(w.area.Mobs[1].ShortDesc, "closed");
}

// The main window's Save As commits what both editors show, and they go on showing it; New hides
// them, committing first.
TEST(Mobform, SaveAsCommitsBothEditorsAndNewHidesThem)
{
    test::Program p;
    TMainForm& main = *p.set().MainForm;
    // Runs before the records are added, so that they go into the new area.
    main.DNeu->trigger();
    p.area.Mobs.AppendNew()->ShortDesc = "a guard";
    p.area.Objs.AppendNew()->ShortDesc = "a torch";
    main.Mobiles1->trigger();
    main.Objects1->trigger();
    auto& mobs = *p.set().Get<TMobform>();
    auto& objs = *p.set().Get<TObjForm>();
    ASSERT_TRUE(mobs.isVisible() && objs.isVisible());
    mobs.Sdesc->setText(QStringLiteral("a tall guard"));
    objs.Short->setText(QStringLiteral("a burning torch"));
    test::TempDir dir;
    // The file name is queued first, because Save As asks for it while the trigger is still
    // running.
    p.dialogs.ChooseFile(QString::fromStdString((dir.path() / "out.are").string()));
    main.Speicher1->trigger();
    const std::string saved = test::ReadFile(dir.path() / "out.are");
    // The tilde ends a string in the area file, so the match covers the end of the description and
    // not just a part of it.
    EXPECT_NE(saved.find("a tall guard~"), std::string::npos);
    EXPECT_NE(saved.find("a burning torch~"), std::string::npos);

    // Both go on showing their record, open for typing, and what is typed next goes into it.
    for (QWidget* field : std::initializer_list<QWidget*>{mobs.Sdesc, mobs.Look, mobs.race, objs.Short, objs.Typ, objs.LR})
        EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
    EXPECT_TRUE(mobs.Action->isEnabled());
    EXPECT_EQ(mobs.Sdesc->text(), QStringLiteral("a tall guard"));
    EXPECT_FALSE(p.area.AreaModified);
    // Sent as key presses, because a disabled field would ignore them, whereas setText would
    // change it all the same.
    QTest::keyClicks(mobs.Sdesc, QStringLiteral(" at the gate"));
    // Selecting the record already shown stores its fields as well.
    mobs.SelectRecord(1);
    EXPECT_EQ(p.area.Mobs[1].ShortDesc, "a tall guard at the gate");

    mobs.Sdesc->setText(QStringLiteral("typed, then New"));
    p.dialogs.Answer(true);
    main.DNeu->trigger();
    EXPECT_FALSE(mobs.isVisible());
    EXPECT_FALSE(objs.isVisible());
}

}  // namespace
}  // namespace tirnel
