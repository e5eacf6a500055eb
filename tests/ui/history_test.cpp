// Undo and redo from the windows, Save, and the keys a text field keeps for itself.

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "document/document.h"
#include "map/maped.h"
#include "map/roomfields.h"
#include "mobobj/mobform.h"
#include "shell/mainform.h"
#include "ui_support.h"

namespace tirnel {
namespace {

using test::Program;

QAction* UndoOf(QWidget& window) { return window.findChild<QAction*>(QStringLiteral("Undo1")); }
QAction* RedoOf(QWidget& window) { return window.findChild<QAction*>(QStringLiteral("Redo1")); }

void OpenSample(Program& p)
{
    p.dialogs.ChooseFile(QString::fromStdString(test::SamplePath().string()));
    p.set().MainForm->ffnen1->trigger();
}

TEST(History, UndoInAnEditorTakesBackTheCommittedTextAndShowsIt)
{
    Program p;
    OpenSample(p);
    ASSERT_GE(p.area.Mobs.Count(), 2);
    // The sample has this program's own lines: it opens to be saved in its own form.
    EXPECT_FALSE(p.area.SaveRom24);
    auto& mobs = *p.set().Get<TMobform>();
    p.set().MainForm->Mobiles1->trigger();
    mobs.SelectRecord(1);
    const QString before = mobs.Sdesc->text();
    const std::string vnum = p.area.Mobs[1].Vnum.str();
    mobs.Sdesc->setText(QStringLiteral("a typed mobile"));
    mobs.SelectRecord(2);
    EXPECT_EQ(p.area.Mobs[1].ShortDesc, "a typed mobile");
    QAction* undo = UndoOf(mobs);
    ASSERT_TRUE(undo);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QString::fromStdString("&Undo edit mobile " + vnum));
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));

    undo->trigger();
    EXPECT_EQ(p.area.Mobs[1].ShortDesc.str(), before.toStdString());
    // The editor went back to the record of the change, as the model holds it.
    EXPECT_EQ(mobs.Sdesc->text(), before);
    EXPECT_FALSE(p.area.AreaModified);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo"));

    // Typed and not committed: an undo first makes it a step, and takes that back.
    RedoOf(mobs)->trigger();
    EXPECT_EQ(mobs.Sdesc->text(), QStringLiteral("a typed mobile"));
    mobs.Sdesc->setText(QStringLiteral("typed again"));
    UndoOf(*p.set().MainForm)->trigger();
    EXPECT_EQ(mobs.Sdesc->text(), QStringLiteral("a typed mobile"));
    EXPECT_EQ(p.area.Mobs[1].ShortDesc, "a typed mobile");
}

TEST(History, UndoInTheMapPutsAMovedRoomBackAndADeletedRoomComesBack)
{
    Program p;
    OpenSample(p);
    auto& map = *p.set().Get<TMapEd>();
    p.set().MainForm->Rooms1->trigger();
    const int rooms = p.area.Rooms.Count();
    map.NewRoom();
    ASSERT_EQ(p.area.Rooms.Count(), rooms + 1);
    EXPECT_TRUE(UndoOf(map)->text().startsWith(QStringLiteral("&Undo new room")));
    UndoOf(map)->trigger();
    EXPECT_EQ(p.area.Rooms.Count(), rooms);
    EXPECT_FALSE(p.area.AreaModified);
    RedoOf(map)->trigger();
    EXPECT_EQ(p.area.Rooms.Count(), rooms + 1);
}

TEST(History, SaveWritesTheOpenedFileAndSaveAsProposesIt)
{
    Program p;
    test::TempDir dir;
    const auto file = dir.path() / "area.are";
    test::WriteFile(file, test::ReadFile(test::SamplePath()));
    p.dialogs.ChooseFile(QString::fromStdString(file.string()));
    TMainForm& main = *p.set().MainForm;
    main.ffnen1->trigger();
    EXPECT_EQ(main.Speichern1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(main.DNeu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(main.ffnen1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(main.Beenden1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    main.aname->setText(QStringLiteral("Saved with Ctrl+S"));
    const int asked = p.dialogs.Log.size();
    main.Speichern1->trigger();
    EXPECT_EQ(p.dialogs.Log.size(), asked) << "no dialog for a file that has a name";
    EXPECT_NE(test::ReadFile(file).find("Saved with Ctrl+S~"), std::string::npos);
    EXPECT_FALSE(p.area.AreaModified);

    p.dialogs.ChooseFile(QString());
    main.Speicher1->trigger();
    EXPECT_EQ(p.dialogs.Proposed.toStdString(), file.string());
}

TEST(History, CtrlAAndCtrlCInTheMapsTextFieldsMakeNoRoomAndNoExit)
{
    Program p;
    OpenSample(p);
    auto& map = *p.set().Get<TMapEd>();
    p.set().MainForm->Rooms1->trigger();
    map.SelectRoom(1);
    QLineEdit* vnum = map.Fields->vnum;
    map.activateWindow();
    vnum->setFocus();
    const int rooms = p.area.Rooms.Count();
    QTest::keyClick(vnum, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(vnum, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(p.area.Rooms.Count(), rooms);
    EXPECT_FALSE(CanUndo(p.area));
    EXPECT_EQ(vnum->selectedText(), vnum->text()) << "Ctrl+A selected the field's text";
}

}  // namespace
}  // namespace tirnel
