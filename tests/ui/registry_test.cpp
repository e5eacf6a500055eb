#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

#include "document/document.h"
#include "areafile/writer.h"
#include "mobobj/flagform.h"
#include "platform/window_context.h"
#include "record_editor_support.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"
#include "ui_support.h"

namespace tirnel {
namespace {

using test::Program;

// Every window the registry makes is made once, in its place, hidden, and reachable by its id.
TEST(Registry, EveryEntryMakesItsWindowInItsPlaceHidden)
{
    Program p;
    const WindowSet& w = p.set();
    ASSERT_EQ(WindowRegistry().size(), static_cast<std::size_t>(WindowCount));
    std::set<QString> names;
    for (std::size_t n = 0; n < WindowRegistry().size(); ++n) {
        const WindowEntry& e = WindowRegistry()[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(static_cast<std::size_t>(e.Id), n);
        QWidget* window = w.Of(e.Id);
        EXPECT_EQ(window != nullptr, e.Create != nullptr);
        if (!window)
            continue;
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->objectName().isEmpty());
        EXPECT_TRUE(names.insert(window->objectName()).second) << window->objectName().toStdString();
        // Save As commits only record editors.
        if (e.SaveAsPlace > 0) {
            EXPECT_NE(w.RecordEditorOf(e.Id), nullptr);
        }
    }
    EXPECT_EQ(w.Of(WindowId::MainForm), w.MainForm);
    // The context every window got holds the flag picker and the one map state.
    EXPECT_EQ(p.windows->Context().flags, static_cast<FlagPicker*>(w.FlagForm));
    EXPECT_NE(p.windows->Context().map, nullptr);
    EXPECT_EQ(w.Get<TToolBar>(), w.ToolBar);
}

// The Edit menu and the toolbar follow the registry: an entry's item and button are enabled after
// New exactly when the program has its window, and bring that window to the front.
TEST(Registry, EditItemsAndToolbarButtonsShowTheirWindows)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    TToolBar& bar = *p.set().ToolBar;
    main.DNeu->trigger();
    for (const WindowEntry* e : RegistryInOrder(&WindowEntry::MenuPlace)) {
        SCOPED_TRACE(e->MenuItem);
        QAction* item = main.Edit1->findChild<QAction*>(QLatin1String(e->MenuItem));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text(), QLatin1String(e->MenuCaption));
        QWidget* window = p.set().Of(e->Id);
        EXPECT_EQ(EditorOf(p.set(), e->Editor), window);
        EXPECT_EQ(item->isEnabled(), window != nullptr);
        if (!window)
            continue;
        item->trigger();
        EXPECT_TRUE(window->isVisible());
        window->hide();
    }
    for (const WindowEntry* e : RegistryInOrder(&WindowEntry::ButtonPlace)) {
        SCOPED_TRACE(e->Button);
        auto* button = bar.findChild<QToolButton*>(QLatin1String(e->Button));
        ASSERT_TRUE(button);
        QWidget* window = p.set().Of(e->Id);
        EXPECT_EQ(button->isEnabled(), window != nullptr);
        if (!window || e->Id == WindowId::MainForm)
            continue;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(window->isVisible());
        window->hide();
    }
}

// The main window reaches record editors only through the registry. A test editor put into the
// help editor's place shows it: Save As commits it, New and Open hide it, and its typed edits are
// unsaved work that End and Open ask about.
class RegisteredEditor : public ::testing::Test {
protected:
    RegisteredEditor()
    {
        set.Window[static_cast<std::size_t>(WindowId::HelpForm)] = &editor;
        main = std::make_unique<TMainForm>(context, set);
        set.MainForm = main.get();
        set.Window[static_cast<std::size_t>(WindowId::MainForm)] = main.get();
        main->DNeu->trigger();
        area.Helps.AppendNew()->Keywords = "first";
        area.Helps.AppendNew()->Keywords = "second";
        main->Helps1->trigger();
        editor.SelectHelp(1);
    }
    test::OneWindow alone;
    AreaModel& area = alone.area;
    ScriptedDialogs& dialogs = alone.dialogs;
    WindowContext& context = alone.context;
    WindowSet set;
    test::TTestEditor editor{area};
    std::unique_ptr<TMainForm> main;
};

TEST_F(RegisteredEditor, SaveAsCommitsItAndLeavesItShowingTheRecord)
{
    test::TempDir dir;
    const int shown = editor.protocol.Shown();
    editor.keywords->setText(QStringLiteral("saved"));
    dialogs.ChooseFile(QString::fromStdString((dir.path() / "out.are").string()));
    main->Speicher1->trigger();
    EXPECT_EQ(editor.protocol.Shown(), shown);
    EXPECT_FALSE(editor.HoldsEdits());
    EXPECT_EQ(area.Helps[1].Keywords, "saved");
    EXPECT_NE(test::ReadFile(dir.path() / "out.are").find("saved~"), std::string::npos);
    EXPECT_FALSE(area.AreaModified);
}

TEST_F(RegisteredEditor, TypedEditsMakeOpenAndEndAskAndCancelKeepsThem)
{
    const QString load = QStringLiteral("okcancel:Your current area file is not saved!\r\nYou want to load a new one anyway ?");
    const QString quit = QStringLiteral("okcancel:Your current area file is not saved!\r\nYou want quit anyway ?");
    ASSERT_FALSE(area.AreaModified);
    QTest::keyClicks(editor.keywords, QStringLiteral(" typed"));
    dialogs.Answer(false);
    main->ffnen1->trigger();
    dialogs.Answer(false);
    main->Beenden1->trigger();
    EXPECT_EQ(dialogs.Log, (QStringList{load, quit}));
    EXPECT_EQ(editor.keywords->text(), QStringLiteral("first typed"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(area.Terminating);

    // The same once SelectRecord has committed them: the area is modified.
    editor.SelectHelp(2);
    EXPECT_TRUE(area.AreaModified);
    EXPECT_FALSE(editor.HoldsEdits());
    dialogs.Answer(false);
    main->Beenden1->trigger();
    EXPECT_EQ(dialogs.Log.size(), 3);
    EXPECT_EQ(area.Helps[1].Keywords, "first typed");
}

TEST_F(RegisteredEditor, NewAndOpenHideIt)
{
    main->DNeu->trigger();
    EXPECT_FALSE(editor.isVisible());
    main->Helps1->trigger();
    dialogs.ChooseFile(QString::fromStdString(test::SamplePath().string()));
    main->ffnen1->trigger();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(dialogs.Log.size() == 1);
}

// In every registered record editor, a line typed into a field of the shown record is unsaved
// work: the editor holds it, and committing it marks the area as modified.
TEST(Registry, TypingIntoAnyRecordEditorIsAChangeOfTheArea)
{
    Program p;
    p.dialogs.ChooseFile(QString::fromStdString(test::SamplePath().string()));
    p.set().MainForm->ffnen1->trigger();
    for (const WindowEntry& e : WindowRegistry()) {
        RecordEditor* editor = p.set().RecordEditorOf(e.Id);
        if (!editor || editor->RecordCount() == 0)
            continue;
        QWidget& window = *p.set().Of(e.Id);
        SCOPED_TRACE(window.objectName().toStdString());
        window.show();
        int fields = 0;
        for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
            editor->Select(1);
            if (!field->isVisibleTo(&window) || !field->isEnabled() || field->isReadOnly())
                continue;
            MarkSaved(p.area);
            field->setText(field->text() + QStringLiteral("z"));
            if (!editor->HoldsEdits())
                continue;  // not a field of the record (a search, a choice of what to show)
            ++fields;
            editor->Select(0);
            EXPECT_TRUE(p.area.AreaModified) << field->objectName().toStdString();
            EXPECT_FALSE(editor->HoldsEdits()) << field->objectName().toStdString();
        }
        EXPECT_GT(fields, 0);
        window.hide();
    }
}

// For every stock area: open it, walk every record of every registered record editor and commit
// each untouched, save. The file is the one saved without the editors. A new record editor joins
// this test by its registry entry.
TEST(Registry, WalkingEveryRecordUntouchedChangesNoStockArea)
{
    const std::vector<std::filesystem::path> files = test::StockAreas();
    if (files.empty())
        GTEST_SKIP() << "no stock areas at " << test::CorpusDir();

    test::TempDir dir;
    Program p;
    TMainForm& main = *p.set().MainForm;
    int walked = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        MarkSaved(p.area);
        p.dialogs.ChooseFile(QString::fromStdString(file.string()));
        main.ffnen1->trigger();
        // A stock server's file opens to be saved in its own form; this walk saves in ours.
        EXPECT_TRUE(p.area.SaveRom24);
        main.SavetoRom241->trigger();
        NoStatus quiet;
        const std::string alone = AreaText(p.area, FileForm::WithCoords, quiet);

        for (const WindowEntry& e : WindowRegistry()) {
            RecordEditor* editor = p.set().RecordEditorOf(e.Id);
            if (!editor)
                continue;
            for (int i = 1; i <= editor->RecordCount(); ++i) {
                editor->Select(i);
                ASSERT_FALSE(editor->HoldsEdits()) << "window " << static_cast<int>(e.Id) << ", record " << i;
                ++walked;
            }
            editor->Select(0);
        }
        const std::filesystem::path out = dir.path() / file.filename();
        p.dialogs.ChooseFile(QString::fromStdString(out.string()));
        main.Speicher1->trigger();
        EXPECT_EQ(test::ReadFile(out), alone);
        EXPECT_FALSE(p.area.AreaModified);
    }
    p.dialogs.Log.clear();
    RecordProperty("records walked", walked);
}

}  // namespace
}  // namespace tirnel
