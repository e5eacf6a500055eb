// The Find window, Go to vnum, Where used and Renumber from the menus, on a small opened area.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "find/findform.h"
#include "map/maped.h"
#include "mapcore/map_state.h"
#include "mobobj/mobform.h"
#include "mobobj/objform.h"
#include "shell/mainform.h"
#include "document/document.h"
#include "edit/mob_ops.h"
#include "edit/obj_ops.h"
#include "ui_support.h"

namespace tirnel {
namespace {

std::string Area()
{
    return test::Crlf({
        "#AREA", "find.are~", "Find~", "{ 1 50} Find~", "3000 3099", "",
        "#MOBILES", "#3000", "wizard~", "the wizard~", "A wizard walks around.", "~", "He looks old.", "~",
        "human~", "ABV D 900 0", "23 0 1d1+999 1d1+999 1d8+32 magic", "-15 -15 -15 -15", "AF ABCD 0 0",
        "stand stand male 15000", "0 0 medium 0", "#0", "",
        "#OBJECTS", "#0", "",
        "#ROOMS", "#3001", "The Temple~", "A temple of the wizard.", "~", "0 CDS 0", "D0", "~", "door~", "1 -1 3002", "S",
        "#3002", "The Hall~", "A hall.", "~", "0 CDS 0", "D2", "~", "door~", "1 -1 3001", "D1", "~", "~", "0 -1 3150", "S",
        "#0", "",
        "#RESETS", "M 0 3000 1 3001 1", "S", "",
        "#SHOPS", "0", "",
        "#SPECIALS", "M 3000 spec_cast_mage", "S", "",
        "#$", "",
    });
}

struct Opened {
    test::Program p;
    test::TempDir dir;

    Opened()
    {
        const std::string path = (dir.path() / "find.are").string();
        test::WriteFile(path, Area());
        p.dialogs.ChooseFile(QString::fromStdString(path));
        main().ffnen1->trigger();
        p.dialogs.Log.clear();
    }
    TMainForm& main() { return *p.set().MainForm; }
    TFindForm& find() { return *p.set().Get<TFindForm>(); }
    // The window in front, as the user would have it.
    void Front(QWidget& w)
    {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
    }
};

QStringList Rows(const QTreeWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        rows << item->text(0) + u' ' + item->text(1) + u'|' + item->text(2) + u'|' + item->text(3);
    }
    return rows;
}

void DoubleClick(QTreeWidget& list, int row)
{
    QTreeWidgetItem* item = list.topLevelItem(row);
    ASSERT_TRUE(item);
    emit list.itemDoubleClicked(item, 0);
}

TEST(FindForm, FindsAVnumAndTextsAndOpensWhatItFound)
{
    Opened o;
    for (QAction* item : {o.main().Find1, o.main().Gotovnum1, o.main().Whereused1, o.main().Renumber1})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_EQ(o.main().Find1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(o.main().Find1->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(o.main().Gotovnum1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // Not Ctrl+U, which a line edit takes for deleting its line.
    EXPECT_EQ(o.main().Whereused1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    o.main().Find1->trigger();
    TFindForm& find = o.find();
    ASSERT_TRUE(find.isVisible());

    QTest::keyClicks(find.FindEdit, "3001");
    QTest::keyClick(find.FindEdit, Qt::Key_Return);
    EXPECT_EQ(Rows(*find.Results), (QStringList{"room 3001|vnum|The Temple", "reset 3001|reset M|M 0 3000 1 3001 1",
                                                "room 3002|exit south|1 -1 3001"}));
    EXPECT_EQ(find.Summary->text(), QStringLiteral("3 found."));

    find.FindEdit->setText(QStringLiteral("WIZARD"));
    QTest::mouseClick(find.BFind, Qt::LeftButton);
    EXPECT_EQ(Rows(*find.Results), (QStringList{"mobile 3000|name|wizard", "mobile 3000|short|the wizard",
                                                "mobile 3000|long|A wizard walks around.",
                                                "room 3001|description|A temple of the wizard."}));
    // A mobile opens in its editor, a room in the map, current.
    find.show();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(TIRNEL_GALLERY_DIR)));  // a clean build may not have it yet
    EXPECT_TRUE(find.grab().save(QStringLiteral(TIRNEL_GALLERY_DIR "/FindForm-wizard.png")));
    DoubleClick(*find.Results, 0);
    auto* mobs = o.p.set().Get<TMobform>();
    EXPECT_TRUE(mobs->isVisible());
    EXPECT_EQ(mobs->findChild<QLineEdit*>("vnum")->text(), QStringLiteral("3000"));
    DoubleClick(*find.Results, 3);
    auto* map = o.p.set().Get<TMapEd>();
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->State().CurrentRoom, 1);

    find.FindText(QStringLiteral("dragon"));
    EXPECT_EQ(find.Summary->text(), QStringLiteral("\"dragon\" is nowhere in the area."));
    find.FindText(QStringLiteral("3001"));
    // New drops the hits of the old area.
    o.p.dialogs.Answer(true);
    o.main().DNeu->trigger();
    EXPECT_EQ(find.Results->topLevelItemCount(), 0);
}

// What the builder typed into an editor and has not yet committed is what Find looks through:
// the editors commit before the search, as before a save.
TEST(FindForm, FindsWhatIsTypedInAnEditor)
{
    Opened o;
    auto& mobs = *o.p.set().Get<TMobform>();
    o.main().Mobiles1->trigger();
    mobs.SelectRecord(1);
    mobs.Sdesc->setText(QStringLiteral("the grey sorcerer"));
    o.main().Find1->trigger();
    TFindForm& find = o.find();
    find.FindText(QStringLiteral("sorcerer"));
    EXPECT_EQ(Rows(*find.Results), (QStringList{"mobile 3000|short|the grey sorcerer"}));
    EXPECT_EQ(o.p.area.Mobs[1].ShortDesc, "the grey sorcerer");
    // The editor goes on showing it, and one undo takes it back.
    EXPECT_EQ(mobs.Sdesc->text(), QStringLiteral("the grey sorcerer"));
    ASSERT_TRUE(Undo(o.p.area));
    EXPECT_EQ(o.p.area.Mobs[1].ShortDesc, "the wizard");
}

// The list follows the area: a hit opens its record as the area holds it now, not the record
// that stood at its place when it was found, and a record gone is no hit any more.
TEST(FindForm, TheHitsFollowTheChangesOfTheArea)
{
    Opened o;
    ASSERT_EQ(NewMobile(o.p.area), 2);
    o.main().Find1->trigger();
    TFindForm& find = o.find();
    find.FindText(QStringLiteral("nobody"));
    const QStringList nobody{"mobile 3001|name|nobody", "mobile 3001|long|you see a nobody standing there",
                             "mobile 3001|description|a nobody looks like nothing"};
    EXPECT_EQ(Rows(*find.Results), nobody);
    find.Results->setCurrentItem(find.Results->topLevelItem(1));
    DeleteMobile(o.p.area, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(*find.Results), nobody);
    // The builder's place in the list stays.
    EXPECT_EQ(find.Results->indexOfTopLevelItem(find.Results->currentItem()), 1);
    DoubleClick(*find.Results, 0);
    auto* mobs = o.p.set().Get<TMobform>();
    EXPECT_TRUE(mobs->isVisible());
    EXPECT_EQ(mobs->findChild<QLineEdit*>("vnum")->text(), QStringLiteral("3001"));

    // A double click whose opening commits a typed edit, and so changes the list under it.
    mobs->Sdesc->setText(QStringLiteral("nobody at all"));
    find.Results->setFocus();
    const QRect first = find.Results->visualItemRect(find.Results->topLevelItem(0));
    QTest::mouseClick(find.Results->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(find.Results->viewport(), Qt::LeftButton, {}, first.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(o.p.area.Mobs[1].ShortDesc, "nobody at all");
    EXPECT_EQ(Rows(*find.Results).value(1), QStringLiteral("mobile 3001|short|nobody at all"));

    // A list of a window that is hidden follows when it is shown again.
    find.hide();
    DeleteMobile(o.p.area, 1);
    find.show();
    EXPECT_TRUE(Rows(*find.Results).isEmpty());
    EXPECT_EQ(find.Summary->text(), QStringLiteral("\"nobody\" is nowhere in the area."));
    ASSERT_TRUE(Undo(o.p.area));
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(*find.Results).size(), 4);
}

TEST(FindForm, WhereUsedAndGoToVnumActOnTheEditorInFront)
{
    Opened o;
    TFindForm& find = o.find();
    auto* mobs = o.p.set().Get<TMobform>();
    o.Front(*mobs);
    mobs->SelectRecord(1);
    o.main().Whereused1->trigger();
    EXPECT_TRUE(find.isVisible());
    EXPECT_EQ(find.windowTitle(), QStringLiteral("Where used: mobile 3000"));
    EXPECT_EQ(Rows(*find.Results), (QStringList{"reset 3001|reset M|M 0 3000 1 3001 1", "special 3000|mobile|M 3000 spec_cast_mage"}));
    EXPECT_EQ(find.Summary->text(), QStringLiteral("2 places name mobile 3000:"));

    // A vnum just typed counts: it is committed first.
    auto* map = o.p.set().Get<TMapEd>();
    o.Front(*map);
    map->SelectRoom(2);
    o.main().Whereused1->trigger();
    EXPECT_EQ(Rows(*find.Results), (QStringList{"room 3001|exit north|1 -1 3002"}));

    o.Front(*map);
    o.p.dialogs.Type(QStringLiteral("3001"));
    o.main().Gotovnum1->trigger();
    EXPECT_EQ(map->State().CurrentRoom, 1);
    o.p.dialogs.Type(QStringLiteral("3099"));
    o.main().Gotovnum1->trigger();
    EXPECT_EQ(map->State().CurrentRoom, 1);
    EXPECT_EQ(o.p.dialogs.Log.last(), QStringLiteral("error:No room has the vnum 3099."));

    // Outside an editor: the Find window lists that vnum.
    o.Front(o.main());
    o.p.dialogs.Type(QStringLiteral("3000"));
    o.main().Gotovnum1->trigger();
    EXPECT_EQ(find.FindEdit->text(), QStringLiteral("3000"));
    EXPECT_EQ(find.Results->topLevelItem(0)->text(0), QStringLiteral("mobile"));
    o.p.dialogs.Log.clear();
    o.main().Whereused1->trigger();
    EXPECT_TRUE(o.p.dialogs.Log.value(0).startsWith(QStringLiteral("information:Where used lists")));
}

TEST(FindForm, RenumberMovesTheAreaAndTheEditorsShowTheNewVnums)
{
    Opened o;
    auto* mobs = o.p.set().Get<TMobform>();
    mobs->show();
    mobs->SelectRecord(1);
    o.p.dialogs.Type(QStringLiteral("32700"));
    o.main().Renumber1->trigger();
    EXPECT_EQ(o.p.dialogs.Log.last(),
              QStringLiteral("error:The vnums 32700-32799 do not fit: a server holds vnums from 1 to 32767."));
    EXPECT_EQ(o.main().avnum->text(), QStringLiteral("3000 3099"));

    o.p.dialogs.Type(QStringLiteral("24000"));
    o.main().Renumber1->trigger();
    EXPECT_EQ(o.p.dialogs.Log.value(0), QStringLiteral("text:Renumber|The area has the vnums 3000-3099. First vnum of the new range:"));
    EXPECT_EQ(o.p.dialogs.Log.last(),
              QStringLiteral("information:The area moved to the vnums 24000-24099: 3 records and 5 references."));
    EXPECT_EQ(o.main().avnum->text(), QStringLiteral("24000 24099"));
    EXPECT_EQ(mobs->findChild<QLineEdit*>("vnum")->text(), QStringLiteral("24000"));
    EXPECT_EQ(o.p.area.Rooms[2].Exit(2).ToVnum, "3150");  // another area's room
    EXPECT_TRUE(o.p.area.AreaModified);
    // Saved and asked about like any change.
    o.p.dialogs.Answer(false);
    o.main().DNeu->trigger();
}


TEST(VnumChange, ACommittedVnumTakesItsReferencesAlongOrIsRefused)
{
    Opened o;
    auto* mobs = o.p.set().Get<TMobform>();
    mobs->show();
    mobs->SelectRecord(1);
    QCoreApplication::processEvents();
    auto* vnum = mobs->findChild<QLineEdit*>("vnum");
    vnum->selectAll();
    QTest::keyClicks(vnum, "3005");
    mobs->SelectRecord(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(o.p.dialogs.Log, QStringList{"information:2 references to mobile 3000 now name 3005."});
    EXPECT_EQ(o.p.area.Rooms[1].Resets[0]->Args[1], "3005");
    EXPECT_EQ(o.p.area.Specials[1].Line, "M 3005 spec_cast_mage");

    // A room: the vnum of another one is refused and the field shows the room's own again.
    auto* map = o.p.set().Get<TMapEd>();
    map->show();
    map->SelectRoom(2);
    QCoreApplication::processEvents();
    o.p.dialogs.Log.clear();
    auto* room = map->findChild<QLineEdit*>("vnum");
    room->selectAll();
    QTest::keyClicks(room, "3001");
    map->SelectRoom(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(o.p.dialogs.Log, QStringList{"error:Another room has vnum 3001 already: this one keeps 3002."});
    EXPECT_EQ(o.p.area.Rooms[2].Vnum, "3002");
    EXPECT_EQ(room->text(), QStringLiteral("3002"));

    // Save As commits and saves at once: the references have followed in the file.
    room->selectAll();
    QTest::keyClicks(room, "3010");
    o.p.dialogs.Log.clear();
    const std::string saved = (o.dir.path() / "saved.are").string();
    o.p.dialogs.ChooseFile(QString::fromStdString(saved));
    o.main().Speicher1->trigger();
    EXPECT_EQ(o.p.dialogs.Log.value(1), QStringLiteral("information:1 reference to room 3002 now names 3010."));
    const std::string text = test::ReadFile(saved);
    EXPECT_NE(text.find("1 -1 3010\r\n"), std::string::npos);
    EXPECT_EQ(text.find("1 -1 3002\r\n"), std::string::npos);
    QCoreApplication::processEvents();
}

// A vnum typed in an editor and committed is one step with the references that followed it:
// one undo puts the record and every reference back, one redo takes them along again.
TEST(VnumChange, OneUndoTakesBackTheVnumWithItsReferences)
{
    struct Case {
        const char* what;
        WindowId window;
        const char* field;
        int record;
        const char* from;
        const char* to;
        std::function<std::string(const AreaModel&)> vnum;
        std::function<std::string(const AreaModel&)> reference;
    };
    const Case cases[] = {
        {"mobile", WindowId::Mobform, "vnum", 1, "3000", "3005", [](const AreaModel& a) { return a.Mobs[1].Vnum.str(); },
         [](const AreaModel& a) { return a.Rooms[1].Resets[0]->Args[1].str(); }},
        {"object", WindowId::ObjForm, "Vnum", 1, "3010", "3011", [](const AreaModel& a) { return a.Objs[1].Vnum.str(); },
         [](const AreaModel& a) { return a.Rooms[1].Exit(1).KeyVnum.str(); }},
        {"room", WindowId::MapEd, "vnum", 2, "3002", "3020", [](const AreaModel& a) { return a.Rooms[2].Vnum.str(); },
         [](const AreaModel& a) { return a.Rooms[1].Exit(1).ToVnum.str(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Opened o;
        AreaModel& area = o.p.area;
        // A key of room 3001's door for the object to take along.
        ASSERT_EQ(NewObject(area), 1);
        {
            Change edit(area, "key");
            edit.Touch(area.Objs[1]);
            edit.Touch(area.Rooms[1]);
            area.Objs[1].Vnum = "3010";
            area.Rooms[1].Exit(1).KeyVnum = "3010";
        }
        QWidget& window = *o.p.set().Of(c.window);
        RecordEditor& editor = *o.p.set().RecordEditorOf(c.window);
        window.show();
        editor.Select(c.record);
        auto* field = window.findChild<QLineEdit*>(c.field);
        ASSERT_NE(field, nullptr);
        const std::size_t steps = HistorySteps(area);
        field->selectAll();
        QTest::keyClicks(field, c.to);
        editor.CommitShown();
        QCoreApplication::processEvents();
        EXPECT_EQ(HistorySteps(area), steps + 1) << "one step";
        EXPECT_EQ(UndoLabel(area), std::string("change vnum of ") + c.what + " " + c.from + " to " + c.to);
        EXPECT_EQ(c.vnum(area), c.to);
        EXPECT_EQ(c.reference(area), c.to);

        ASSERT_TRUE(Undo(area));
        EXPECT_EQ(c.vnum(area), c.from);
        EXPECT_EQ(c.reference(area), c.from) << "the references come back with the record";
        EXPECT_EQ(field->text(), QString::fromLatin1(c.from)) << "the editor shows it";
        EXPECT_EQ(UndoLabel(area), "key");
        ASSERT_TRUE(Redo(area));
        EXPECT_EQ(c.vnum(area), c.to);
        EXPECT_EQ(c.reference(area), c.to);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.to));
    }
}

}  // namespace
}  // namespace tirnel
