#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include "document/document.h"
#include "editors/resetform.h"
#include "map/maped.h"
#include "map/previewform.h"
#include "map/roomfields.h"
#include "ui_support.h"

namespace tirnel {
namespace {

// The hall 3050, a door south (closed by a reset) to the yard 3051. In the hall a guard wearing a
// ring, and a bag with a gem on the floor; in the yard a cat.
const std::string PreviewArea =
    "#AREA\nt.are~\nTest~\n{ 1 50} Test~\n3000 3099\n\n#MOBILES\n"
    "#3000\nguard~\nthe guard~\nA guard stands here.\n~\nBig.\n~\nhuman~\n"
    "0 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 punch\n0 0 0 0\n0 0 0 0\nstand stand male 0\n0 0 medium 0\n"
    "#3001\ncat~\nthe cat~\nA cat purrs here.\n~\nSmall.\n~\nhuman~\n"
    "0 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 punch\n0 0 0 0\n0 0 0 0\nstand stand male 0\n0 0 medium 0\n"
    "#0\n\n#OBJECTS\n"
    "#3010\nring~\na ring~\nA ring lies here.~\ngold~\njewelry 0 AB\n0 0 0 0 0\n1 1 1 P\n"
    "#3013\nbag~\na bag~\nA bag lies here.~\ncloth~\ncontainer 0 A\n0 0 0 0 0\n1 1 1 P\n"
    "#3014\ngem~\na gem~\nA gem.~\nstone~\ngem 0 A\n0 0 0 0 0\n1 1 1 P\n"
    "#0\n\n#ROOMS\n#3050\nThe Hall~\nA hall.\n~\n0 0 0\nD2\n~\ndoor~\n1 -1 3051\nS\n"
    "#3051\nThe Yard~\nA yard.\n~\n0 0 0\nD0\n~\ndoor~\n1 -1 3050\nS\n"
    "#0\n\n#RESETS\nM 0 3000 1 3050 1\nE 1 3010 -1 2\nO 0 3013 0 3050\nP 1 3014 -1 3013 1\n"
    "M 0 3001 1 3051 1\nD 0 3050 2 1\nS\n\n#$\n";

TEST(PreviewForm, ShowsTheRoomAfterTheFirstResetAndWalksWithTheMap)
{
    test::Program p;
    const WindowSet& w = p.set();
    test::Recorder rec;
    ASSERT_EQ(ReadAreaText(p.area, PreviewArea, "t.are", rec, rec), ReadResult::Complete);
    auto& map = *w.Get<TMapEd>();
    auto& preview = *w.Get<TPreviewForm>();
    map.show();
    map.SelectRoom(1);
    map.Preview1->trigger();
    ASSERT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Preview"));
    const QString text = preview.Text->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("The Hall"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[Exits: south (closed)]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("A bag lies here.\nA guard stands here."))) << text.toStdString();
    const int runs = preview.Runs();

    // What the guard wears, and what the bag holds.
    ASSERT_EQ(preview.View().mobiles.size(), 1u);
    preview.LinkClicked(QUrl(QStringLiteral("mob:%1").arg(preview.View().mobiles[0].mobile)));
    ASSERT_TRUE(preview.Held->isVisible());
    ASSERT_EQ(preview.Held->count(), 1);
    EXPECT_EQ(preview.Held->item(0)->text(), QStringLiteral("right finger: a ring"));
    preview.LinkClicked(QUrl(QStringLiteral("obj:%1").arg(preview.View().objects[0].thing)));
    ASSERT_EQ(preview.Held->count(), 1);
    EXPECT_EQ(preview.Held->item(0)->text(), QStringLiteral("a gem"));

    // The down arrow walks south, through the closed door: the yard is current here and on the
    // map, without the first reset running again.
    QTest::keyClick(preview.Text, Qt::Key_Down);
    EXPECT_EQ(preview.Room(), 2);
    EXPECT_EQ(map.State().CurrentRoom, 2);
    EXPECT_TRUE(preview.Text->toPlainText().contains(QStringLiteral("A cat purrs here.")));
    EXPECT_FALSE(preview.Held->isVisible());
    EXPECT_EQ(preview.Runs(), runs);
    // No way east: nothing moves.
    EXPECT_FALSE(preview.Walk(1));
    EXPECT_EQ(map.State().CurrentRoom, 2);
    // An exit clicked in the text walks back.
    preview.LinkClicked(QUrl(QStringLiteral("exit:0")));
    EXPECT_EQ(map.State().CurrentRoom, 1);

    // A room made current on the map is followed; nothing changed, so the reset does not run.
    map.SelectRoom(2);
    EXPECT_EQ(preview.Room(), 2);
    EXPECT_EQ(preview.Runs(), runs);
    // The map closed leaves the room shown.
    map.hide();
    EXPECT_EQ(preview.Room(), 2);
    map.show();
    map.SelectRoom(2);

    // The reset editor's button shows it too.
    preview.hide();
    map.Fields->BResets->click();
    w.Get<TResetForm>()->BPreview->click();
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(preview.Room(), 2);
}

// Every change through the door, its undo and its redo: the first reset runs once more, when the
// event loop is free, whoever made the change; what was opened of the room stays open.
TEST(PreviewForm, RunsAgainOnceAfterEachEditUndoAndRedo)
{
    test::Program p;
    const WindowSet& w = p.set();
    test::Recorder rec;
    ASSERT_EQ(ReadAreaText(p.area, PreviewArea, "t.are", rec, rec), ReadResult::Complete);
    auto& map = *w.Get<TMapEd>();
    auto& resets = *w.Get<TResetForm>();
    auto& preview = *w.Get<TPreviewForm>();
    map.show();
    map.SelectRoom(1);
    map.Fields->BResets->click();
    map.Preview1->trigger();
    QCoreApplication::processEvents();
    preview.LinkClicked(QUrl(QStringLiteral("mob:%1").arg(preview.View().mobiles[0].mobile)));
    ASSERT_EQ(preview.Held->count(), 1);
    int runs = preview.Runs();

    // A gem given to the guard in the reset editor: two changes of the area (the drop and the
    // line's place), one run, after the drop.
    resets.RList->setCurrentRow(0);
    resets.RListClick();
    p.area.Drag = {1, 1, "3014", nullptr};
    resets.ListDrop(ResetListKind::Inventory);
    EXPECT_EQ(preview.Runs(), runs) << "not while the change is under way";
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.Runs(), ++runs);
    ASSERT_TRUE(preview.Held->isVisible());
    EXPECT_EQ(preview.Held->count(), 2) << "the guard's things, the gem among them";
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.Runs(), runs) << "once";

    // The bag's long description changed elsewhere: the area's records count, not only its resets.
    {
        Change edit(p.area, "long description");
        edit.Touch(p.area.Objs[2]);
        p.area.Objs[2].LongDesc = "A torn bag lies here.";
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.Runs(), ++runs);
    EXPECT_TRUE(preview.Text->toPlainText().contains(QStringLiteral("A torn bag lies here."))) << preview.Text->toPlainText().toStdString();

    ASSERT_TRUE(Undo(p.area));
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.Runs(), ++runs);
    EXPECT_TRUE(preview.Text->toPlainText().contains(QStringLiteral("A bag lies here.")));
    ASSERT_TRUE(Undo(p.area));
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.Runs(), ++runs);
    EXPECT_EQ(preview.Held->count(), 1) << "the gem taken back";
    ASSERT_TRUE(Redo(p.area));
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.Runs(), ++runs);
    EXPECT_EQ(preview.Held->count(), 2);

    // A save changes nothing placed; a help is nothing the reset places.
    MarkSaved(p.area);
    {
        Change edit(p.area, "new help");
        edit.TouchTable(p.area.Helps);
        p.area.Helps.AppendNew();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.Runs(), runs);

    // Hidden, it waits: shown again, it runs once for all the changes made meanwhile.
    preview.hide();
    ASSERT_TRUE(Undo(p.area));
    ASSERT_TRUE(Undo(p.area));
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.Runs(), runs);
    map.Preview1->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.Runs(), ++runs);
    preview.LinkClicked(QUrl(QStringLiteral("mob:%1").arg(preview.View().mobiles[0].mobile)));
    EXPECT_EQ(preview.Held->count(), 1);
}

// A picture to look at: a room of a stock area after its first reset, its keeper's goods listed.
TEST(PreviewForm, Gallery)
{
    test::Program p;
    const WindowSet& w = p.set();
    test::Recorder rec;
    if (ReadArea(p.area, (test::CorpusDir() / "midgaard.are").string(), rec, rec) != ReadResult::Complete)
        GTEST_SKIP() << "no stock areas";
    auto& map = *w.Get<TMapEd>();
    auto& preview = *w.Get<TPreviewForm>();
    map.show();
    map.SelectRoom(FindRoom(p.area, "3003"));
    map.Preview1->trigger();
    ASSERT_EQ(preview.View().mobiles.size(), 1u);
    preview.LinkClicked(QUrl(QStringLiteral("mob:%1").arg(preview.View().mobiles[0].mobile)));
    EXPECT_EQ(preview.Held->count(), 3);
    const QDir folder(QStringLiteral(TIRNEL_GALLERY_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(preview.grab().save(folder.filePath(QStringLiteral("PreviewForm-midgaard.png"))));
}

}  // namespace
}  // namespace tirnel
