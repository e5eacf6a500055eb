// Undo and redo from the windows, Save, and the keys a text field keeps for itself.

#include <QAction>
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "document/document.h"
#include "editors/resetform.h"
#include "editors/shopform.h"
#include "map/doorform.h"
#include "map/maped.h"
#include "map/roomfields.h"
#include "areafile/reporting.h"
#include "areafile/writer.h"
#include "mobobj/flagform.h"
#include "mobobj/mobform.h"
#include "mobobj/objform.h"
#include "platform/record_editor.h"
#include "vnums/find.h"
#include "shell/mainform.h"
#include "shell/windowset.h"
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

// Each kind of field edit, committed in its window: that window's Undo (Ctrl+Z) takes it back,
// the save is as before, and the window shows the field as it was; Redo brings it again.
TEST(History, UndoInEachEditorTakesBackItsEditAndShowsIt)
{
    struct Case {
        const char* what;
        WindowId window;
        const char* field;
        const char* typed;
    };
    const Case cases[] = {
        {"object field", WindowId::ObjForm, "Short", "a typed object"},
        {"room field", WindowId::MapEd, "Header", "A typed room"},
        {"help", WindowId::HelpForm, "keywords", "TYPED"},
        {"shop", WindowId::ShopForm, "EOpen", "7"},
        {"special", WindowId::SpecialForm, "vnum", "4801"},
        {"trigger", WindowId::TriggerForm, "name", "typed trigger"},
        {"header", WindowId::MainForm, "aname", "A Typed Area"},
    };
    NoStatus quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        OpenSample(p);
        QWidget& window = *p.set().Of(c.window);
        window.show();
        RecordEditor* editor = p.set().RecordEditorOf(c.window);
        if (editor)
            editor->Select(1);
        auto* field = window.findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        const QString old = field->text();
        const std::string before = AreaText(p.area, FileForm::WithCoords, quiet);
        field->setText(QString::fromLatin1(c.typed));
        if (editor)
            editor->CommitShown();
        else
            p.set().MainForm->StoreHeader();
        const std::string edited = AreaText(p.area, FileForm::WithCoords, quiet);
        ASSERT_NE(edited, before) << "committed";

        QAction* undo = UndoOf(window);
        ASSERT_NE(undo, nullptr);
        EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        undo->trigger();
        EXPECT_TRUE(AreaText(p.area, FileForm::WithCoords, quiet) == before);
        EXPECT_EQ(field->text(), old);
        EXPECT_FALSE(p.area.AreaModified);
        RedoOf(window)->trigger();
        EXPECT_TRUE(AreaText(p.area, FileForm::WithCoords, quiet) == edited);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.typed));
    }
}

// The reset editor on a room of the sample (its rooms: 1 the mill road, 2 the mill yard with
// the miller's boy), the map making it current as the builder's click would.
TResetForm& ResetsOn(Program& p, int room)
{
    auto& map = *p.set().Get<TMapEd>();
    p.set().MainForm->Rooms1->trigger();
    auto& resets = *p.set().Get<TResetForm>();
    map.Fields->BResets->click();
    map.SelectRoom(room);
    return resets;
}

void DropOn(Program& p, ResetListKind list, int kind, const char* vnum)
{
    p.area.Drag.DragKind = kind;
    p.area.Drag.DragSource = 1;
    p.area.Drag.DragVnum = vnum;
    p.set().Get<TResetForm>()->ListDrop(list);
}

// What the reset editor shows: the room's lines, then the lists on the right.
QString ResetLines(Program& p)
{
    const TResetForm& f = *p.set().Get<TResetForm>();
    QStringList shown = test::Texts(*f.RList);
    for (const QListWidget* list : {f.Elist, f.IList, f.CList})
        if (!list->isHidden())
            shown << QStringLiteral("|") << test::Texts(*list);
    return shown.join(u'\n');
}

// The directions whose buttons the map shows for the current room.
QString ShownExits(Program& p)
{
    QString shown;
    for (const QToolButton* b : p.set().Get<TMapEd>()->Fields->DirectionButtons)
        shown += b->isHidden() ? u'-' : u'x';
    return shown;
}

// The flag picker, opened by `button`, with the first box of the table not yet checked checked
// and Ok; with `pick` false it is left with Cancel, and the boxes that were checked are given.
QString RunFlagPicker(Program& p, QPushButton& button, bool pick)
{
    QString checked;
    test::WhenModal([&](QWidget&) {
        TFlagForm& picker = *p.set().FlagForm();
        for (QCheckBox* box : picker.CheckBoxes)
            checked += box->isHidden() ? u' ' : box->isChecked() ? u'x' : u'-';
        if (!pick) {
            picker.BCancel->click();
            return;
        }
        for (QCheckBox* box : picker.CheckBoxes)
            if (!box->isHidden() && !box->isChecked()) {
                box->setChecked(true);
                break;
            }
        picker.BOk->click();
    });
    button.click();
    return checked;
}

// The map showing the sample's first room.
QWidget& MapOnRoom1(Program& p)
{
    auto& map = *p.set().Get<TMapEd>();
    p.set().MainForm->Rooms1->trigger();
    map.SelectRoom(1);
    return map;
}

// The edits made by dragging, by a key in a list and in the dialogs a window opens: the window's
// Ctrl+Z takes each back, the save is as before and the window shows it as it was; Ctrl+Shift+Z
// brings it again. The doors dialog and the flag picker are modal and have no undo of their own:
// the builder presses Ctrl+Z in the window that opened them, and one Ctrl+Z takes back one Ok.
TEST(History, UndoTakesBackDropsDeletesExitsAndFlagsInTheirWindows)
{
    struct Case {
        const char* what;
        std::function<QWidget&(Program&)> open;
        std::function<void(Program&)> edit;
        std::function<QString(Program&)> shows;
    };
    const auto doors = [](Program& p, std::function<void(TDoorForm&)> act) {
        TDoorForm& d = *p.set().Get<TDoorForm>();
        test::WhenModal([&d, act](QWidget&) { act(d); });
        p.set().Get<TMapEd>()->Fields->BDoors->click();
    };
    const Case cases[] = {
        {"a mobile dropped into a room", [](Program& p) -> QWidget& { return ResetsOn(p, 1); },
         [](Program& p) { DropOn(p, ResetListKind::Room, 0, "4805"); }, ResetLines},
        {"an object dropped on a mobile",
         [](Program& p) -> QWidget& {
             TResetForm& f = ResetsOn(p, 2);
             f.RList->setCurrentRow(0);
             f.RListClick();
             return f;
         },
         [](Program& p) { DropOn(p, ResetListKind::Inventory, 1, "4800"); }, ResetLines},
        {"a reset deleted with the Delete key",
         [](Program& p) -> QWidget& {
             TResetForm& f = ResetsOn(p, 2);
             f.RList->setCurrentRow(0);
             return f;
         },
         [](Program& p) { QTest::keyClick(p.set().Get<TResetForm>()->RList, Qt::Key_Delete); }, ResetLines},
        {"an exit added in the doors dialog",
         MapOnRoom1,
         [doors](Program& p) {
             doors(p, [](TDoorForm& d) {
                 d.direction->setCurrentIndex(0);
                 d.BAddClick();
                 d.keyphrase->setText(QStringLiteral("gate"));
                 d.BOkClick();
             });
         },
         ShownExits},
        {"an exit deleted in the doors dialog",
         MapOnRoom1,
         [doors](Program& p) {
             doors(p, [](TDoorForm& d) {
                 d.direction->setCurrentIndex(1);
                 d.BDeleteClick();
                 d.BOkClick();
             });
         },
         ShownExits},
        {"a mobile's act flags picked",
         [](Program& p) -> QWidget& {
             auto& mobs = *p.set().Get<TMobform>();
             p.set().MainForm->Mobiles1->trigger();
             mobs.SelectRecord(1);
             return mobs;
         },
         [](Program& p) { RunFlagPicker(p, *p.set().Get<TMobform>()->FlagButtons[0], true); },
         [](Program& p) { return RunFlagPicker(p, *p.set().Get<TMobform>()->FlagButtons[0], false); }},
        {"a room's flags picked",
         MapOnRoom1,
         [](Program& p) { RunFlagPicker(p, *p.set().Get<TMapEd>()->Fields->Flags, true); },
         [](Program& p) { return RunFlagPicker(p, *p.set().Get<TMapEd>()->Fields->Flags, false); }},
        // Held in the window until a commit, and not written again by the undo that shows it.
        {"a type added to a shop's trade",
         [](Program& p) -> QWidget& {
             auto& shops = *p.set().Get<TShopForm>();
             p.set().MainForm->Shops1->trigger();
             shops.SelectShop(1);
             return shops;
         },
         [](Program& p) {
             auto& shops = *p.set().Get<TShopForm>();
             shops.ListItems->setCurrentRow(6);
             shops.ListItemsDblClick();
             shops.CommitShown();
         },
         [](Program& p) { return test::Texts(*p.set().Get<TShopForm>()->ListTraded).join(u','); }},
        {"an object's long-range line checked",
         [](Program& p) -> QWidget& {
             auto& objs = *p.set().Get<TObjForm>();
             p.set().MainForm->Objects1->trigger();
             objs.SelectRecord(1);
             return objs;
         },
         [](Program& p) {
             auto& objs = *p.set().Get<TObjForm>();
             objs.LR->click();
             objs.CommitShown();
         },
         [](Program& p) { return p.set().Get<TObjForm>()->LR->isChecked() ? QStringLiteral("LR") : QString(); }},
    };
    NoStatus quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        OpenSample(p);
        QWidget& window = c.open(p);
        const QString old = c.shows(p);
        const std::string before = AreaText(p.area, FileForm::WithCoords, quiet);
        ASSERT_FALSE(CanUndo(p.area)) << "looking is no step";
        c.edit(p);
        // The windows that follow a change from elsewhere do so once the event loop is free.
        QCoreApplication::processEvents();
        const std::string edited = AreaText(p.area, FileForm::WithCoords, quiet);
        ASSERT_NE(edited, before) << "edited";
        const QString changed = c.shows(p);
        EXPECT_NE(changed, old) << "the window shows the edit";

        QAction* undo = UndoOf(window);
        ASSERT_NE(undo, nullptr);
        EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        EXPECT_TRUE(RedoOf(window)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        undo->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(AreaText(p.area, FileForm::WithCoords, quiet) == before);
        EXPECT_EQ(c.shows(p), old);
        EXPECT_FALSE(p.area.AreaModified);
        RedoOf(window)->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(AreaText(p.area, FileForm::WithCoords, quiet) == edited);
        EXPECT_EQ(c.shows(p), changed);
    }
}

// An undo of a room's resets leaves the reset editor in front, where the builder undoes again,
// though the map shows the room.
TEST(History, UndoOfAResetKeepsTheResetEditorInFront)
{
    Program p;
    OpenSample(p);
    TResetForm& resets = ResetsOn(p, 1);
    DropOn(p, ResetListKind::Room, 0, "4805");
    QCoreApplication::processEvents();
    auto& map = *p.set().Get<TMapEd>();
    QApplication::setActiveWindow(&map);
    ASSERT_TRUE(test::ProcessUntil([&map] { return QApplication::activeWindow() == &map; }));
    UndoOf(resets)->trigger();
    EXPECT_TRUE(test::ProcessUntil([&resets] { return QApplication::activeWindow() == &resets; }));
    EXPECT_TRUE(map.isVisible());
}

// An undo of a renumber, made in the main window, leaves the main window in front, with the header
// as it was, rather than the editor of whichever record moved first.
TEST(History, UndoOfARenumberKeepsTheMainWindowInFront)
{
    Program p;
    OpenSample(p);
    TMainForm& main = *p.set().MainForm;
    // Shown as in the program, once its intro box is closed.
    test::WhenModal([](QWidget& intro) { static_cast<QDialog&>(intro).accept(); });
    main.show();
    ASSERT_TRUE(test::ProcessUntil([] { return !QApplication::activeModalWidget(); }));
    QCoreApplication::processEvents();
    auto& map = *p.set().Get<TMapEd>();
    main.Rooms1->trigger();
    const QString vnums = main.avnum->text();
    p.dialogs.Type(QStringLiteral("24000"));
    main.Renumber1->trigger();
    ASSERT_NE(main.avnum->text(), vnums);
    QApplication::setActiveWindow(&map);
    ASSERT_TRUE(test::ProcessUntil([&map] { return QApplication::activeWindow() == &map; }));
    UndoOf(map)->trigger();
    EXPECT_EQ(main.avnum->text(), vnums);
    EXPECT_TRUE(test::ProcessUntil([&main] { return QApplication::activeWindow() == &main; }));
    p.dialogs.Log.clear();
}

// A renumber moves vnums, not records: every editor shown goes on showing its record, under the
// new vnum, with what was typed there kept; its undo shows the same records under the old vnums.
TEST(History, EveryEditorShowsItsRecordAcrossARenumberAndItsUndo)
{
    Program p;
    OpenSample(p);
    struct Case {
        WindowId window;
        int record;
        const char* field;  // what shows the record's vnum (the help's keywords: it has none)
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {WindowId::HelpForm, 1, "keywords", "MILL 'TIRNEL MILL' TIRNEL", "MILL 'TIRNEL MILL' TIRNEL"},
        {WindowId::ShopForm, 1, "vnum", "4800", "24000"},
        {WindowId::SpecialForm, 2, "vnum", "4806", "24006"},
        {WindowId::TriggerForm, 2, "vnum", "4811", "24011"},
        {WindowId::Mobform, 3, "vnum", "4802", "24002"},
        {WindowId::ObjForm, 3, "Vnum", "4802", "24002"},
        {WindowId::MapEd, 3, "vnum", "4802", "24002"},
    };
    const auto field = [&p](const Case& c) { return p.set().Of(c.window)->findChild<QLineEdit*>(QLatin1String(c.field)); };
    for (const auto& c : cases) {
        p.set().Of(c.window)->show();
        p.set().RecordEditorOf(c.window)->Select(c.record);
        ASSERT_EQ(field(c)->text(), QLatin1String(c.before)) << int(c.window);
    }
    // Typed in the shop editor, not yet committed.
    auto* buy = p.set().Of(WindowId::ShopForm)->findChild<QLineEdit*>(QStringLiteral("buy"));
    buy->setText(QStringLiteral("125"));
    TMainForm& main = *p.set().MainForm;
    p.dialogs.Type(QStringLiteral("24000"));
    main.Renumber1->trigger();
    ASSERT_EQ(main.avnum->text(), QStringLiteral("24000 24099"));
    const auto expectShown = [&](bool renumbered) {
        for (const auto& c : cases) {
            SCOPED_TRACE(int(c.window));
            EXPECT_EQ(p.set().RecordEditorOf(c.window)->Shown(), c.record);
            EXPECT_EQ(field(c)->text(), QLatin1String(renumbered ? c.after : c.before));
        }
        EXPECT_EQ(buy->text(), QStringLiteral("125"));
    };
    expectShown(true);
    EXPECT_EQ(p.area.Shops[1].ProfitBuy, "125");
    UndoOf(main)->trigger();
    ASSERT_EQ(main.avnum->text(), QStringLiteral("4800 4899"));
    expectShown(false);
    RedoOf(main)->trigger();
    expectShown(true);
    p.dialogs.Log.clear();
}

// A line deleted in the reset editor while a mobile's lists are shown (its own line, or another
// beside it): each undo shows the room's lines with the same line current and the mobile's lists
// open, as before the delete; each redo takes the line away again.
TEST(History, AnUndoOfADeletedResetShowsTheResetEditorAsBeforeTheDelete)
{
    // Room 4805: the miller's wife, then the wooden bench.
    const struct {
        const char* what;
        int deleted;
    } cases[] = {{"the mobile whose lists are shown", 0}, {"the line below it", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        OpenSample(p);
        TResetForm& f = ResetsOn(p, FindRoom(p.area, "4805"));
        f.RList->setCurrentRow(0);
        f.RListClick();
        const TResetNode* mobile = f.SelectedReset();
        ASSERT_NE(mobile, nullptr);
        f.RList->setCurrentRow(c.deleted);
        const QString before = ResetLines(p);
        ASSERT_FALSE(f.Elist->isHidden()) << before.toStdString();
        QTest::keyClick(f.RList, Qt::Key_Delete);
        ASSERT_NE(ResetLines(p), before);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            UndoOf(f)->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(ResetLines(p), before);
            EXPECT_EQ(f.RList->currentRow(), c.deleted);
            EXPECT_EQ(f.SelectedReset(), mobile);
            RedoOf(f)->trigger();
            QCoreApplication::processEvents();
            EXPECT_NE(ResetLines(p), before);
        }
    }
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

// Deleting a record the area names asks with the references, takes them with it in one step that
// one undo brings back whole, and keeps everything on No; in each of the three editors.
TEST(History, DeletingAReferencedRecordTakesItsReferencesInOneStep)
{
    const auto file = test::CorpusDir() / "midgaard.are";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no stock areas";
    struct Case {
        VnumKind kind;
        const char* vnum;
        const char* question;
    };
    const Case cases[] = {
        {VnumKind::Mobile, "3000", "Mobile 3000 is reset in 1 room, keeps shop 3000 and has a special. Delete it and them ?"},
        {VnumKind::Object, "3010", "Object 3010 is reset in 1 room. Delete it and them ?"},
        {VnumKind::Room, "3001", "Room 3001 is where 2 exits of other rooms lead. Delete it and them ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vnum);
        Program p;
        p.dialogs.ChooseFile(QString::fromStdString(file.string()));
        p.set().MainForm->ffnen1->trigger();
        const auto index = [&p, &c] {
            const auto find = [&c](auto& table) {
                for (int i = 1; i <= table.Count(); ++i)
                    if (table[i].Vnum == c.vnum)
                        return i;
                return 0;
            };
            return c.kind == VnumKind::Mobile ? find(p.area.Mobs)
                   : c.kind == VnumKind::Object ? find(p.area.Objs)
                                                : find(p.area.Rooms);
        };
        const int i = index();
        ASSERT_GT(i, 0);
        ASSERT_FALSE(WhereUsedSites(p.area, c.kind, c.vnum).empty());
        QWidget* window = nullptr;
        std::function<void()> erase;
        if (c.kind == VnumKind::Mobile) {
            auto& form = *p.set().Get<TMobform>();
            p.set().MainForm->Mobiles1->trigger();
            form.SelectRecord(i);
            window = &form;
            erase = [&form] { form.Delete1->trigger(); };
        } else if (c.kind == VnumKind::Object) {
            auto& form = *p.set().Get<TObjForm>();
            p.set().MainForm->Objects1->trigger();
            form.SelectRecord(i);
            window = &form;
            erase = [&form] { form.Delete1->trigger(); };
        } else {
            auto& map = *p.set().Get<TMapEd>();
            p.set().MainForm->Rooms1->trigger();
            map.SelectRoom(i);
            window = &map;
            erase = [&map] { map.Delete1->trigger(); };
        }
        NoStatus quiet;
        const std::string before = AreaText(p.area, FileForm::WithCoords, quiet);

        p.dialogs.Answer(false);
        erase();
        EXPECT_EQ(p.dialogs.Log.last(), QStringLiteral("yesno:") + QLatin1String(c.question));
        EXPECT_EQ(AreaText(p.area, FileForm::WithCoords, quiet), before) << "No keeps the record and what names it";
        EXPECT_FALSE(p.area.AreaModified);

        p.dialogs.Answer(true);
        erase();
        EXPECT_EQ(index(), 0) << "the record is gone";
        EXPECT_TRUE(WhereUsedSites(p.area, c.kind, c.vnum).empty()) << "nothing names it any more";

        UndoOf(*window)->trigger();
        EXPECT_EQ(index(), i);
        EXPECT_EQ(AreaText(p.area, FileForm::WithCoords, quiet), before)
            << "one undo brings back the record and its references";
        EXPECT_FALSE(p.area.AreaModified);
    }
}

}  // namespace
}  // namespace tirnel
