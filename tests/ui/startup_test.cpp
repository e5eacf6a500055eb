#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include "mobobj/flagform.h"
#include "shell/aboutform.h"
#include "shell/intro.h"
#include "shell/iostatus.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"
#include "ui_support.h"

namespace tirnel {
namespace {

using test::Program;

TEST(TableFolders, CurrentFolderFirstThenBesideTheProgramThenTheSourceTree)
{
    const std::vector<std::string> folders = TableFolders(QStringLiteral("/opt/tirnel/bin"));
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(folders[0], QDir::currentPath().toStdString());
    EXPECT_EQ(folders[1], "/opt/tirnel/bin/data");
    EXPECT_EQ(folders[2], "/opt/tirnel/share/tirnel/data");
    EXPECT_EQ(folders[3], (test::SourceDir() / "data").string());
    // A program started from the source folder does not search it twice.
    EXPECT_EQ(TableFolders(QString::fromStdString(test::SourceDir().string())).size(), 3u);
}

TEST(StartAreaModel, AMissingTableFileStopsWithTheFileAndTheFoldersSearched)
{
    test::TempDir empty;
    AreaModel area;
    TableFiles tables;
    ScriptedDialogs dialogs;
    EXPECT_FALSE(StartAreaModel(area, tables, dialogs, {empty.path().string(), "/nonexistent/tirnel"}));
    ASSERT_EQ(dialogs.Log.size(), 1);
    const QString& message = dialogs.Log[0];
    EXPECT_TRUE(message.startsWith(QStringLiteral("error:"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("actflg.dat"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromStdString(empty.path().string()))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("/nonexistent/tirnel"))) << message.toStdString();
}

TEST(StartAreaModel, AFileLargerThanItsTableIsAWarningAndTheProgramStarts)
{
    test::TempDir folder;
    for (const std::string_view name : TableFileNames())
        std::filesystem::copy_file(test::SourceDir() / "data" / name, folder.path() / name);
    std::string eight;
    for (const char code : std::string("ABCDEFGH"))
        eight += std::string(1, code) + "sensor|help\r\n";
    std::filesystem::remove(folder.path() / "tsflags.dat");
    test::WriteFile(folder.path() / "tsflags.dat", eight);

    AreaModel area;
    TableFiles tables;
    ScriptedDialogs dialogs;
    EXPECT_TRUE(StartAreaModel(area, tables, dialogs, {folder.path().string()}));
    ASSERT_EQ(dialogs.Log.size(), 1);
    EXPECT_TRUE(dialogs.Log[0].startsWith(QStringLiteral("warning:"))) << dialogs.Log[0].toStdString();
    EXPECT_TRUE(dialogs.Log[0].contains(QStringLiteral("tsflags.dat"))) << dialogs.Log[0].toStdString();
    EXPECT_EQ(tables.SensorFlags.Count(), 7);
}

TEST(StartUp, WindowsAreCreatedHiddenWithNoAreaAndTheFlagsAtTheirStartValues)
{
    Program p;
    const WindowSet& w = p.set();
    ASSERT_TRUE(w.MainForm && w.iostatus && w.FlagForm && w.Intro && w.AboutForm && w.ToolBar);
    for (const QWidget* window : std::initializer_list<const QWidget*>{w.MainForm, w.iostatus, w.FlagForm, w.Intro,
                                                                         w.AboutForm, w.ToolBar})
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    EXPECT_EQ(w.MainForm->windowTitle(), QStringLiteral("Tirnel"));
    EXPECT_TRUE(p.area.SaveWithCoords);
    EXPECT_FALSE(p.area.SaveRom24);
    EXPECT_FALSE(p.area.AreaModified);
    EXPECT_FALSE(p.area.Terminating);
    EXPECT_TRUE(p.area.AreaPath.empty());
    EXPECT_GT(p.tables.ActFlags.Count(), 0);
    EXPECT_TRUE(p.dialogs.Log.isEmpty());

    // No area: nothing to edit, empty header fields, every count "0".
    for (const QAction* item : w.MainForm->Edit1->actions())
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    for (const QToolButton* button : w.ToolBar->findChildren<QToolButton*>())
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    for (const QLineEdit* field : {w.MainForm->afname, w.MainForm->aname, w.MainForm->acommand, w.MainForm->avnum})
        EXPECT_TRUE(field->text().isEmpty());
    for (const char* box : {"helps", "mobs", "objects", "rooms", "resets", "specials", "shops", "triggers"})
        EXPECT_EQ(w.MainForm->findChild<QLabel*>(box)->text(), QStringLiteral("0")) << box;
}

TEST(StartUp, FirstShowingRunsTheIntroThenShowsTheToolbarThenSetsTheCheckMarks)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    bool introSeen = false;
    test::WhenModal([&](QWidget& modal) {
        introSeen = true;
        EXPECT_EQ(qobject_cast<TIntro*>(&modal), p.set().Intro);
        EXPECT_TRUE(main.isVisible());
        EXPECT_FALSE(p.set().ToolBar->isVisible());
        EXPECT_FALSE(main.Savewithoutcoords1->isChecked());
        EXPECT_FALSE(main.SavetoRom241->isChecked());
        p.set().Intro->BOk->click();
    });
    main.show();
    ASSERT_TRUE(test::ProcessUntil([&] { return p.set().ToolBar->isVisible(); }));
    EXPECT_TRUE(introSeen);
    EXPECT_FALSE(p.set().Intro->isVisible());
    EXPECT_TRUE(main.Savewithoutcoords1->isChecked());
    EXPECT_FALSE(main.SavetoRom241->isChecked());

    // Later showings do not bring the intro back.
    main.hide();
    main.show();
    test::ProcessUntil([] { return false; });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    main.hide();
}

}  // namespace
}  // namespace tirnel
