#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "document/document.h"
#include "areafile/writer.h"
#include "editors/resetform.h"
#include "map/maped.h"
#include "map/roomfields.h"
#include "mobobj/flagform.h"
#include "mobobj/moblistform.h"
#include "mobobj/objlistform.h"
#include "platform/window_context.h"
#include "record_editor_support.h"
#include "shell/checkform.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"
#include "ui_support.h"

namespace tirnel {
namespace {

using test::Program;

// The program starts with the main window alone; every other window the registry makes is made
// once, when first asked for, hidden, and reachable by its id and its class.
TEST(Registry, EveryEntryMakesItsWindowWhenFirstNeededHidden)
{
    Program p;
    const WindowSet& w = p.set();
    ASSERT_EQ(WindowRegistry().size(), static_cast<std::size_t>(WindowCount));
    for (const WindowEntry& e : WindowRegistry())
        EXPECT_EQ(w.Built(e.Id) != nullptr, e.Id == WindowId::MainForm) << static_cast<int>(e.Id);
    std::set<QString> names;
    for (std::size_t n = 0; n < WindowRegistry().size(); ++n) {
        const WindowEntry& e = WindowRegistry()[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(static_cast<std::size_t>(e.Id), n);
        EXPECT_EQ(w.Has(e.Id), static_cast<bool>(e.Create));
        QWidget* window = w.Of(e.Id);
        EXPECT_EQ(window != nullptr, static_cast<bool>(e.Create));
        if (!window)
            continue;
        EXPECT_EQ(w.Built(e.Id), window);
        EXPECT_EQ(w.Of(e.Id), window);
        EXPECT_EQ(e.Create.Class, window->metaObject());
        EXPECT_FALSE(window->isVisible());
        EXPECT_FALSE(window->objectName().isEmpty());
        EXPECT_TRUE(names.insert(window->objectName()).second) << window->objectName().toStdString();
        // Save As commits only record editors.
        if (e.SaveAsPlace > 0) {
            EXPECT_NE(w.RecordEditorOf(e.Id), nullptr);
        }
    }
    EXPECT_EQ(w.Of(WindowId::MainForm), w.MainForm);
    // The context every window got holds a flag picker and the one map state.
    EXPECT_NE(p.windows->Context().flags, nullptr);
    EXPECT_NE(p.windows->Context().map, nullptr);
    EXPECT_EQ(w.Get<TToolBar>(), w.Of(WindowId::ToolBar));
    EXPECT_EQ(w.GetBuilt<TToolBar>(), w.ToolBar());
}

// What only concerns a window that has been made (a commit, a hide, typed edits, a refresh) makes
// none: New, Open, Save, Check, End's question and the toolbar leave the editors unmade, and a
// toolbar made after the first Open has its buttons enabled.
TEST(Registry, CommandsOverEveryEditorMakeNone)
{
    test::TempDir dir;
    Program p;
    TMainForm& main = *p.set().MainForm;
    main.DNeu->trigger();
    p.dialogs.ChooseFile(QString::fromStdString(test::SamplePath().string()));
    main.ffnen1->trigger();
    p.dialogs.ChooseFile(QString::fromStdString((dir.path() / "out.are").string()));
    main.Speicher1->trigger();
    main.Check1->trigger();
    main.CheckForm->hide();
    main.Beenden1->trigger();
    for (const WindowEntry& e : WindowRegistry()) {
        if (e.Id != WindowId::MainForm && e.Id != WindowId::iostatus) {
            EXPECT_EQ(p.set().Built(e.Id), nullptr) << static_cast<int>(e.Id);
        }
    }
    for (const QToolButton* button : p.set().ToolBar()->findChildren<QToolButton*>())
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    p.dialogs.Log.clear();
}

// A window made after the area changed under it starts from the area as it is: the reset editor
// and the pick lists that the map's "Resets" makes show the current room and every record.
TEST(Registry, AWindowMadeLateStartsFromTheAreaAsItIs)
{
    Program p;
    p.dialogs.ChooseFile(QString::fromStdString(test::SamplePath().string()));
    p.set().MainForm->ffnen1->trigger();
    int room = 1;
    while (room <= p.area.Rooms.Count() && p.area.Rooms[room].Resets.empty())
        ++room;
    ASSERT_LE(room, p.area.Rooms.Count());
    auto& map = *p.set().Get<TMapEd>();
    map.show();
    map.SelectRoom(room);
    ASSERT_EQ(p.set().Built(WindowId::ResetForm), nullptr);
    map.Fields->BResets->click();
    auto* resets = p.set().GetBuilt<TResetForm>();
    auto* mobs = p.set().GetBuilt<TMobListForm>();
    auto* objs = p.set().GetBuilt<TObjListForm>();
    ASSERT_TRUE(resets && mobs && objs);
    EXPECT_TRUE(resets->isVisible() && mobs->isVisible() && objs->isVisible());
    EXPECT_TRUE(resets->LbReset->text().contains(QString::fromStdString(p.area.Rooms[room].Vnum.str())));
    EXPECT_GT(resets->RList->count(), 0);
    EXPECT_EQ(mobs->List->count(), p.area.Mobs.Count());
    EXPECT_EQ(objs->List->count(), p.area.Objs.Count());
    map.hide();
}

// The Edit menu and the toolbar follow the registry: an entry's item and button are enabled after
// New exactly when the program has its window, and bring that window to the front.
TEST(Registry, EditItemsAndToolbarButtonsShowTheirWindows)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    TToolBar& bar = *p.set().ToolBar();
    main.DNeu->trigger();
    for (const WindowEntry* e : RegistryInOrder(&WindowEntry::MenuPlace)) {
        SCOPED_TRACE(e->MenuItem);
        QAction* item = main.Edit1->findChild<QAction*>(QLatin1String(e->MenuItem));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->text(), QLatin1String(e->MenuCaption));
        EXPECT_EQ(item->isEnabled(), p.set().Has(e->Id));
        // The item makes the window it shows.
        if (item->isEnabled())
            item->trigger();
        QWidget* window = p.set().Built(e->Id);
        EXPECT_EQ(EditorOf(p.set(), e->Editor), window);
        if (!window)
            continue;
        EXPECT_TRUE(window->isVisible());
        window->hide();
    }
    for (const WindowEntry* e : RegistryInOrder(&WindowEntry::ButtonPlace)) {
        SCOPED_TRACE(e->Button);
        auto* button = bar.findChild<QToolButton*>(QLatin1String(e->Button));
        ASSERT_TRUE(button);
        QWidget* window = p.set().Of(e->Id);
        EXPECT_EQ(button->isEnabled(), p.set().Has(e->Id));
        if (!window || e->Id == WindowId::MainForm)
            continue;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(window->isVisible());
        window->hide();
    }
}

// Alt and a letter reach one item: a letter that two items of a menu share (or two menus of a
// bar) only moves between them, so the item is never chosen by its key. Disabled and hidden items
// count, as the menu counts them.
TEST(Registry, EveryMenuGivesEachItemAKeyOfItsOwn)
{
    Program p;
    p.set().MainForm->DNeu->trigger();
    const auto clashes = [](const QList<QAction*>& actions) {
        std::map<QChar, QStringList> byKey;
        for (const QAction* a : actions) {
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            if (!a->isSeparator() && !key.isEmpty())
                byKey[QChar(key[0].key() & 0xffff).toUpper()] << a->text();
        }
        QStringList shared;
        for (const auto& [key, texts] : byKey)
            if (texts.size() > 1)
                shared << texts.join(QStringLiteral(" / "));
        return shared;
    };
    for (const WindowEntry& e : WindowRegistry()) {
        QWidget* window = p.set().Of(e.Id);
        if (!window)
            continue;
        SCOPED_TRACE(window->objectName().toStdString());
        for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
            EXPECT_EQ(clashes(bar->actions()), QStringList());
        for (const QMenu* menu : window->findChildren<QMenu*>()) {
            SCOPED_TRACE(menu->title().toStdString());
            EXPECT_EQ(clashes(menu->actions()), QStringList());
        }
    }
}

// A new record takes the focus to the field the builder fills first, also in an empty area, where
// the fields were disabled and the focus had nowhere to be.
TEST(Registry, ANewRecordTakesTheFocusToTheFieldFilledFirst)
{
    struct Case {
        WindowId id;
        const char* make;   // the action or button that makes the record
        const char* field;  // the field that takes the focus
    };
    const Case cases[] = {
        {WindowId::Mobform, "New1", "mname"},      {WindowId::ObjForm, "New1", "Name"},
        {WindowId::TriggerForm, "New1", "name"},   {WindowId::ShopForm, "BNew", "vnum"},
        {WindowId::SpecialForm, "BAdd", "vnum"},   {WindowId::HelpForm, "BAdd", "keywords"},
    };
    Program p;
    p.set().MainForm->DNeu->trigger();
    for (const Case& c : cases) {
        QWidget* window = p.set().Of(c.id);
        ASSERT_TRUE(window);
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        if (auto* action = window->findChild<QAction*>(QLatin1String(c.make)))
            action->trigger();
        else if (auto* button = window->findChild<QPushButton*>(QLatin1String(c.make)))
            button->click();
        else
            FAIL() << c.make;
        QWidget* field = window->findChild<QWidget*>(QLatin1String(c.field));
        ASSERT_TRUE(field);
        EXPECT_TRUE(field->isEnabled());
        EXPECT_EQ(window->focusWidget(), field);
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

TEST_F(RegisteredEditor, NewAndOpenHideItAndTellItTheAreaWasReplaced)
{
    const int replaced = editor.replaced;
    main->DNeu->trigger();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.replaced, replaced + 1);
    main->Helps1->trigger();
    dialogs.ChooseFile(QString::fromStdString(test::SamplePath().string()));
    main->ffnen1->trigger();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.replaced, replaced + 2);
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
        const auto typeInto = [&](QWidget* field, bool readOnly, const std::function<void()>& type) {
            editor->Select(1);
            if (!field->isVisibleTo(&window) || !field->isEnabled() || readOnly)
                return;
            MarkSaved(p.area);
            type();
            if (!editor->HoldsEdits())
                return;  // not a field of the record (a search, a choice of what to show)
            ++fields;
            editor->Select(0);
            EXPECT_TRUE(p.area.AreaModified) << field->objectName().toStdString();
            EXPECT_FALSE(editor->HoldsEdits()) << field->objectName().toStdString();
        };
        for (QLineEdit* field : window.findChildren<QLineEdit*>())
            typeInto(field, field->isReadOnly(), [field] { field->setText(field->text() + QStringLiteral("z")); });
        // The memos of an editor that has no line edits of its own (the town's text).
        if (fields == 0)
            for (QPlainTextEdit* memo : window.findChildren<QPlainTextEdit*>())
                typeInto(memo, memo->isReadOnly(),
                         [memo] { memo->setPlainText(memo->toPlainText() + QStringLiteral("z")); });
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
