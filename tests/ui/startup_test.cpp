/*
 * Checks the way from no data to a usable main window: where the table files are looked for, how
 * loading them fails or warns, and what the first showing of the main window sets off.
 * StartAreaModel is called directly with its own model, tables and ScriptedDialogs, whose Log then
 * holds the messages. The tests of the showing go through Program and the sequence of main window,
 * intro and toolbar. That sequence moves on only when the intro is closed, so they arm
 * test::WhenModal before the window is shown.
 */
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QWindow>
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

// With the source folder as the program's folder, the second and the fourth entry are the same
// path, which leaves 3 of the 4.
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
    // One message in all, though no table file exists in either folder; it has to name both
    // folders, so the user can see where the file was expected.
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
    // Starts from a full set of the program's own tables, so that the replaced tsflags.dat is the
    // one cause of the message expected below.
    for (const std::string_view name : TableFileNames())
        std::filesystem::copy_file(test::SourceDir() / "data" / name, folder.path() / name);
    std::string eight;
    // Gives eight lines, from "Asensor|help" to "Hsensor|help", one more than the table keeps; the
    // count of 7 at the end shows that the surplus is left out.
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
    // The main window alone is made at start; the others when first needed, hidden.
    for (const WindowEntry& e : WindowRegistry())
        EXPECT_EQ(w.Built(e.Id) != nullptr, e.Id == WindowId::MainForm) << static_cast<int>(e.Id);
    // Built only looks, while these accessors create a window that is not there yet, so the loop
    // above has to come first.
    ASSERT_TRUE(w.MainForm && w.iostatus() && w.FlagForm() && w.Intro() && w.AboutForm() && w.ToolBar());
    for (const QWidget* window : std::initializer_list<const QWidget*>{w.MainForm, w.iostatus(), w.FlagForm(), w.Intro(),
                                                                         w.AboutForm(), w.ToolBar()})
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
    for (const QToolButton* button : w.ToolBar()->findChildren<QToolButton*>())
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
    // Without this flag a missing intro would go unnoticed, since the checks inside the callback
    // would simply not run.
    bool introSeen = false;
    test::WhenModal([&](QWidget& modal) {
        introSeen = true;
        EXPECT_EQ(qobject_cast<TIntro*>(&modal), p.set().Intro());
        EXPECT_TRUE(main.isVisible());
        EXPECT_FALSE(p.set().ToolBar()->isVisible());
        // Still unchecked here and checked once the intro has closed, which shows that the marks
        // are set late in the sequence.
        EXPECT_FALSE(main.Savewithoutcoords1->isChecked());
        EXPECT_FALSE(main.SavetoRom241->isChecked());
        p.set().Intro()->BOk->click();
    });
    main.show();
    ASSERT_TRUE(test::ProcessUntil([&] { return p.set().ToolBar()->isVisible(); }));
    EXPECT_TRUE(introSeen);
    EXPECT_FALSE(p.set().Intro()->isVisible());
    EXPECT_TRUE(main.Savewithoutcoords1->isChecked());
    EXPECT_FALSE(main.SavetoRom241->isChecked());

    // Later showings do not bring the intro back.
    main.hide();
    main.show();
    // Waits the full time, since a returning intro could also be opened by a later event and not
    // by show() itself.
    test::ProcessUntil([] { return false; });
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    main.hide();
}

// Runs the start-up to the end of FormShow: the intro is closed with Ok, the toolbar is up.
void StartUp(Program& p)
{
    test::WhenModal([&](QWidget&) { p.set().Intro()->BOk->click(); });
    p.set().MainForm->show();
    // ASSERT_TRUE returns only from this function, which therefore has to be void; after a failure
    // here the calling test still goes on.
    ASSERT_TRUE(test::ProcessUntil([&] { return p.set().ToolBar()->isVisible(); }));
    // The window system's answers to the showing and activating.
    test::ProcessUntil([] { return false; });
}

TEST(StartUp, TheKeyboardStaysWithTheMainWindowWhenTheToolbarAppears)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    TToolBar& bar = *p.set().ToolBar();
    StartUp(p);
    const auto altFOpensTheFileMenu = [&] {
        // Focus changes arrive as events, hence the wait. The key then goes to the window the
        // platform reports as focused, not straight to a widget, so the menu opens only if the
        // keyboard is really there.
        ASSERT_TRUE(test::ProcessUntil([&] { return QGuiApplication::focusWindow() == main.windowHandle(); }));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_F, Qt::AltModifier);
        EXPECT_TRUE(test::ProcessUntil([&] { return main.File1->isVisible(); }));
        main.File1->close();
    };
    EXPECT_EQ(QApplication::activeWindow(), &main);
    altFOpensTheFileMenu();

    // Closed by the user and brought back with "show &toolbar", where it was.
    const QPoint where = bar.pos();
    // Closing must hide the bar and not destroy it: the reference is used again below, and the bar
    // has to come back at the position just saved.
    bar.close();
    ASSERT_FALSE(bar.isVisible());
    main.showtoolbar1->trigger();
    // Gives the window system time to activate the bar, so that the checks below would notice a
    // lost focus.
    test::ProcessUntil([] { return false; });
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.pos(), where);
    EXPECT_EQ(QApplication::activeWindow(), &main);
    altFOpensTheFileMenu();
    main.hide();
    bar.hide();
}

TEST(StartUp, AFileNamedOnTheCommandLineOpensAfterTheIntroAsFileOpenWould)
{
    const QString sample = QString::fromStdString(test::SamplePath().string());
    const QString missing = QStringLiteral("/nonexistent/tirnel/gone.are");
    const struct {
        QString file;
        bool opens;
    } cases[] = {{sample, true}, {missing, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // A new Program for each case: the intro runs only at the first showing, and the area of
        // the first file must not be left over for the second.
        Program p;
        TMainForm& main = *p.set().MainForm;
        // Only notes the file; reading it waits for the show sequence.
        main.OpenAtStart(c.file);
        test::WhenModal([&](QWidget&) {
            // Nothing is read before the intro is closed.
            EXPECT_EQ(p.area.Mobs.Count(), 0);
            p.set().Intro()->BOk->click();
        });
        main.show();
        ASSERT_TRUE(test::ProcessUntil([&] { return p.set().ToolBar()->isVisible(); }));
        test::ProcessUntil([] { return false; });
        if (c.opens) {
            // No question, no file dialog: the area is there as after File > Open.
            EXPECT_TRUE(p.dialogs.Log.isEmpty()) << p.dialogs.Log.join(u'\n').toStdString();
            EXPECT_EQ(p.area.AreaPath, c.file.toStdString());
            EXPECT_GT(p.area.Mobs.Count(), 0);
            // The fields are compared with the model and not with fixed values, so the sample may
            // change as long as it keeps at least one mob.
            EXPECT_EQ(main.mobs->text(), QString::number(p.area.Mobs.Count()));
            EXPECT_EQ(main.aname->text(), QString::fromStdString(p.area.AreaHeader.Name.str()));
            EXPECT_TRUE(main.Mobiles1->isEnabled());
            EXPECT_TRUE(p.set().ToolBar()->BMobs->isEnabled());
            // Filling the fields from the file must not count as an edit.
            EXPECT_FALSE(p.area.AreaModified);
        } else {
            // Open's own message, and no area.
            ASSERT_EQ(p.dialogs.Log.size(), 1);
            EXPECT_TRUE(p.dialogs.Log[0].startsWith(QStringLiteral("error:Cannot open ") + missing))
                << p.dialogs.Log[0].toStdString();
            EXPECT_FALSE(main.Mobiles1->isEnabled());
            EXPECT_TRUE(p.area.AreaPath.empty());
        }
        // Holds for both cases: a failed opening, too, must leave no status window and no modal
        // box behind.
        EXPECT_FALSE(p.set().iostatus()->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        main.hide();
        p.set().ToolBar()->hide();
    }
}

}  // namespace
}  // namespace tirnel
