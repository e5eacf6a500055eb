// The windows for what the file holds beyond the first editors' fields: the town window, the
// header's own lines in the main window, the room window.

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "document/document.h"
#include "editors/townform.h"
#include "platform/convert.h"
#include "shell/intro.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"
#include "ui_support.h"

namespace tirnel {
namespace {

using test::Program;

const QString Filter = QStringLiteral("Area files (*.are)|*.are|All files (*.*)|*.*");
const QString SaveAsked = QStringLiteral("save:|") + Filter;

// Saves the area under `name` in `dir` by Save As; the file's text.
std::string SaveAs(Program& p, const test::TempDir& dir, const char* name)
{
    const std::filesystem::path file = dir.path() / name;
    p.dialogs.ChooseFile(QString::fromStdString(file.string()));
    p.set().MainForm->Speicher1->trigger();
    return test::ReadFile(file);
}

// The main window up, its intro box closed: an undo brings the window of the change to the front.
void ShowMain(Program& p)
{
    test::WhenModal([&p](QWidget&) { p.set().Intro->accept(); });
    p.set().MainForm->show();
    ASSERT_TRUE(test::ProcessUntil([&p] { return p.set().ToolBar->isVisible(); }));
}

void Open(Program& p, const std::filesystem::path& file)
{
    p.dialogs.ChooseFile(QString::fromStdString(file.string()));
    p.set().MainForm->ffnen1->trigger();
}

// The sample's town, shown and hidden without an edit, saves as it was; typed, it is saved and
// reads back, an undo puts the memo back, and a memo typed into is unsaved work Open asks about.
TEST(TownWindow, ShownUntouchedTypedSavedAndUndone)
{
    test::TempDir dir;
    Program p;
    ShowMain(p);
    TMainForm& main = *p.set().MainForm;
    Open(p, test::SamplePath());
    ASSERT_TRUE(p.area.TownPresent);
    const std::string plain = SaveAs(p, dir, "plain.are");
    auto* town = p.set().Get<TTownForm>();
    ASSERT_TRUE(town);
    QAction* item = main.Edit1->findChild<QAction*>(QStringLiteral("Town1"));
    ASSERT_TRUE(item);
    item->trigger();
    ASSERT_TRUE(town->isVisible());
    EXPECT_EQ(town->windowTitle(), QStringLiteral("Town"));
    EXPECT_EQ(MemoToModel(town->text->toPlainText()), p.area.TownText.str());
    town->hide();
    EXPECT_EQ(SaveAs(p, dir, "shown.are"), plain);
    EXPECT_FALSE(p.area.AreaModified);

    town->show();
    town->text->moveCursor(QTextCursor::End);
    QTest::keyClicks(town->text, QStringLiteral("*north gate"));
    EXPECT_FALSE(town->lbNote->text().isEmpty()) << "a leading star is named";
    EXPECT_TRUE(town->HoldsEdits());
    p.dialogs.Answer(false);
    main.ffnen1->trigger();
    EXPECT_EQ(p.dialogs.Log.last().left(9), QStringLiteral("okcancel:"));
    const std::string typed = SaveAs(p, dir, "typed.are");
    EXPECT_NE(typed.find(" *north gate"), std::string::npos);
    EXPECT_TRUE(town->isVisible()) << "a save commits and leaves the window open";

    ASSERT_TRUE(Undo(p.area));
    EXPECT_EQ(MemoToModel(town->text->toPlainText()), p.area.TownText.str());
    EXPECT_EQ(town->text->toPlainText().indexOf(QStringLiteral("north gate")), -1);
    town->hide();
}

// A town typed into an area without one makes the section; emptied, the section goes.
TEST(TownWindow, TypedIntoANewAreaMakesTheSection)
{
    test::TempDir dir;
    Program p;
    p.set().MainForm->DNeu->trigger();
    auto* town = p.set().Get<TTownForm>();
    town->show();
    EXPECT_TRUE(town->text->toPlainText().isEmpty());
    QTest::keyClicks(town->text, QStringLiteral("Midtown"));
    town->hide();
    EXPECT_TRUE(p.area.TownPresent);
    EXPECT_TRUE(p.area.AreaModified);
    EXPECT_NE(SaveAs(p, dir, "town.are").find("#TOWN\r\nMidtown*"), std::string::npos);
    town->show();
    town->text->clear();
    town->hide();
    EXPECT_FALSE(p.area.TownPresent);
    EXPECT_EQ(SaveAs(p, dir, "none.are").find("#TOWN"), std::string::npos);
}

const std::string AreaData = test::Crlf({"#AREADATA", "Name        In the Air~", "Builders    None~",
                                         "VNUMs       1000 1099", "Security    9", "Credits     Copper~", "End", "",
                                         "#ROOMS", "#1000", "Sky~", "Blue.", "~", "0 0 9", "S", "#0", "", "#$", ""});

// An "#AREADATA" header's own lines are edited in the main window: shown untouched they save as
// they were; typed, they are saved, an End line typed among them is refused with a message.
TEST(HeaderLines, AreaDataLinesEditedInTheMainWindow)
{
    test::TempDir dir;
    test::WriteFile(dir.path() / "air.are", AreaData);
    Program p;
    ShowMain(p);
    TMainForm& main = *p.set().MainForm;
    Open(p, dir.path() / "air.are");
    // Read as a stock server's file, it would be saved in the Rom 2.4 form, which has no such block.
    if (main.SavetoRom241->isChecked())
        main.SavetoRom241->trigger();
    EXPECT_TRUE(main.alines->isVisibleTo(&main));
    EXPECT_FALSE(main.alines->isReadOnly());
    EXPECT_EQ(main.alines->toPlainText(), QStringLiteral("Builders    None~\nSecurity    9"));
    const std::string plain = SaveAs(p, dir, "plain.are");

    main.alines->setPlainText(QStringLiteral("Builders    Ann~\nSecurity    9\nEnd\nFlags 1"));
    p.dialogs.Answer(false);
    main.ffnen1->trigger();  // typed lines are asked about
    p.dialogs.Log.clear();
    const std::string typed = SaveAs(p, dir, "typed.are");
    EXPECT_EQ(p.dialogs.Log,
              (QStringList{SaveAsked, QStringLiteral("warning:The line \"End\" was not taken into the #AREADATA header: "
                                                     "an End line would end the header there.")}));
    EXPECT_EQ(typed.substr(0, typed.find("#HELPS")),
              test::Crlf({"#AREADATA", "Name        In the Air~", "Builders    Ann~", "VNUMs       1000 1099",
                          "Security    9", "Flags 1", "Credits     Copper~", "End", ""}));
    EXPECT_EQ(main.alines->toPlainText(), QStringLiteral("Builders    Ann~\nSecurity    9\nFlags 1"));
    ASSERT_TRUE(Undo(p.area));
    EXPECT_EQ(main.alines->toPlainText(), QStringLiteral("Builders    None~\nSecurity    9"));
    EXPECT_EQ(SaveAs(p, dir, "undone.are"), plain);
}

// An "#AREA" header shows the lines it keeps read-only, and none at all when it has none.
TEST(HeaderLines, AnAreaHeaderShowsItsKeptLinesReadOnly)
{
    test::TempDir dir;
    test::WriteFile(dir.path() / "rot.are",
                    test::Crlf({"#AREA", "ROT v1.2 format~", "rot.are~", "Rot~", "{ 1 5} Me~", "1000 1099", "",
                                "#$", ""}));
    Program p;
    TMainForm& main = *p.set().MainForm;
    main.DNeu->trigger();
    EXPECT_FALSE(main.alines->isVisibleTo(&main));
    Open(p, dir.path() / "rot.are");
    ASSERT_EQ(p.area.AreaHeader.LeadLines.size(), 1u);
    EXPECT_TRUE(main.alines->isVisibleTo(&main));
    EXPECT_TRUE(main.alines->isReadOnly());
    EXPECT_EQ(main.alines->toPlainText(), QStringLiteral("ROT v1.2 format~"));
}

}  // namespace
}  // namespace tirnel
