// The Edit menu of every record editor: Undo, Redo, Go to vnum and Where used, their keys, and
// what they do in each editor.

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "document/document.h"
#include "editors/helpform.h"
#include "editors/shopform.h"
#include "editors/specialform.h"
#include "editors/triggerform.h"
#include "find/findform.h"
#include "map/maped.h"
#include "mobobj/mobform.h"
#include "mobobj/objform.h"
#include "platform/window_ops.h"
#include "shell/mainform.h"
#include "ui_support.h"

namespace tirnel {
namespace {

// The program on the sample area, which has records of every kind.
struct Sample {
    test::Program p;
    TMainForm& main = *p.set().MainForm;

    Sample()
    {
        p.dialogs.ChooseFile(QString::fromStdString(test::SamplePath().string()));
        main.ffnen1->trigger();
        p.dialogs.Log.clear();
        // Shown, its own keys are live from every window, as in the program.
        main.show();
    }
    // The window in front, as the builder's click would put it.
    void Front(QWidget& w)
    {
        ShowAndRaise(w);
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(test::ProcessUntil([&] { return QApplication::activeWindow() == &w; }));
    }
    static QAction* Item(QWidget& window, const char* name)
    {
        return window.findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
};

// An editor with what its items can do right after it is shown on the sample.
struct EditorCase {
    const char* name;
    QWidget* (*window)(const WindowSet&);
    bool whereUsed;  // something in an area can name what it shows
};

template <class W>
QWidget* Window(const WindowSet& set)
{
    return set.Get<W>();
}

const EditorCase Editors[] = {
    {"mobiles", Window<TMobform>, true},       {"objects", Window<TObjForm>, true},
    {"map", Window<TMapEd>, true},             {"triggers", Window<TTriggerForm>, false},
    {"shops", Window<TShopForm>, true},        {"specials", Window<TSpecialForm>, true},
    {"helps", Window<THelpForm>, false},
};

TEST(EditMenus, EveryRecordEditorShowsUndoRedoGoToVnumAndWhereUsedWithTheirKeys)
{
    Sample s;
    for (const EditorCase& e : Editors) {
        SCOPED_TRACE(e.name);
        QWidget& window = *e.window(s.p.set());
        ShowAndRaise(window);
        auto* menu = window.findChild<QMenu*>(QStringLiteral("Edit1"));
        ASSERT_TRUE(menu);
        const std::pair<const char*, QList<QKeySequence>> items[] = {
            {"Undo1", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
            {"Redo1", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}},
            {"Gotovnum1", {QKeySequence(Qt::CTRL | Qt::Key_G)}},
            {"Whereused1", {QKeySequence(Qt::CTRL | Qt::Key_R)}},
        };
        for (const auto& [name, keys] : items) {
            QAction* item = Sample::Item(window, name);
            ASSERT_TRUE(item) << name;
            EXPECT_TRUE(menu->actions().contains(item)) << name;
            EXPECT_EQ(item->shortcuts(), keys) << name;
        }
        EXPECT_FALSE(Sample::Item(window, "Undo1")->isEnabled());
        EXPECT_TRUE(Sample::Item(window, "Gotovnum1")->isEnabled());
        EXPECT_EQ(Sample::Item(window, "Whereused1")->isEnabled(), e.whereUsed);
    }

    // A committed change names itself in every editor's Undo; New leaves no record to go to or
    // to list, but a help still goes to the Find window.
    auto& shops = *s.p.set().Get<TShopForm>();
    shops.buy->setText(QStringLiteral("150"));
    shops.SelectShop(1);
    for (const EditorCase& e : Editors)
        EXPECT_EQ(Sample::Item(*e.window(s.p.set()), "Undo1")->text(), QStringLiteral("&Undo edit shop 4800"))
            << e.name;
    s.p.dialogs.Answer(true);
    s.main.DNeu->trigger();
    for (const EditorCase& e : Editors) {
        SCOPED_TRACE(e.name);
        QWidget& window = *e.window(s.p.set());
        ShowAndRaise(window);
        EXPECT_EQ(Sample::Item(window, "Gotovnum1")->isEnabled(), window.objectName() == QStringLiteral("HelpForm"));
        EXPECT_FALSE(Sample::Item(window, "Whereused1")->isEnabled());
    }
}

TEST(EditMenus, GoToVnumFindsTheRecordOfEachEditor)
{
    Sample s;
    struct Case {
        const char* name;
        QWidget* (*window)(const WindowSet&);
        const char* vnum;
        int found;  // the record the vnum goes to
        std::function<int(const WindowSet&)> shown;
        const char* missing;
    };
    const Case cases[] = {
        {"triggers", Window<TTriggerForm>, "4811", 2,
         [](const WindowSet& w) { return w.Get<TTriggerForm>()->TriggerIndex(); },
         "error:No trigger has the vnum 4899."},
        {"shops", Window<TShopForm>, "4800", 1, [](const WindowSet& w) { return w.Get<TShopForm>()->ShopIndex(); },
         "error:No shop is kept by the mobile 4899."},
        {"specials", Window<TSpecialForm>, "4806", 2,
         [](const WindowSet& w) { return w.Get<TSpecialForm>()->ShownSpecial(); },
         "error:No special names the mobile 4899."},
        {"mobiles", Window<TMobform>, "4803", 4,
         [](const WindowSet& w) { return w.Get<TMobform>()->findChild<QLabel*>("actnum")->text().toInt(); },
         "error:No mobile has the vnum 4899."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget& window = *c.window(s.p.set());
        s.Front(window);
        // The key reaches the editor's own item: the main window's is not in the way.
        s.p.dialogs.Type(QString::fromLatin1(c.vnum));
        QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(c.shown(s.p.set()), c.found);
        s.p.dialogs.Type(QStringLiteral("4899"));
        Sample::Item(window, "Gotovnum1")->trigger();
        EXPECT_EQ(c.shown(s.p.set()), c.found);
        EXPECT_EQ(s.p.dialogs.Log.value(s.p.dialogs.Log.size() - 1), QLatin1String(c.missing));
    }
    // A help has no vnum: the Find window lists the records of it.
    auto& helps = *s.p.set().Get<THelpForm>();
    s.Front(helps);
    s.p.dialogs.Type(QStringLiteral("4800"));
    QTest::keyClick(&helps, Qt::Key_G, Qt::ControlModifier);
    auto& find = *s.p.set().Get<TFindForm>();
    EXPECT_TRUE(find.isVisible());
    EXPECT_EQ(find.FindEdit->text(), QStringLiteral("4800"));
}

TEST(EditMenus, WhereUsedOfAShopOrASpecialListsItsMobile)
{
    Sample s;
    auto& find = *s.p.set().Get<TFindForm>();
    auto& shops = *s.p.set().Get<TShopForm>();
    s.Front(shops);
    QTest::keyClick(&shops, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(find.isVisible());
    EXPECT_EQ(find.windowTitle(), QStringLiteral("Where used: mobile 4800"));

    auto& specials = *s.p.set().Get<TSpecialForm>();
    s.Front(specials);
    specials.SelectSpecial(2);
    // What is typed counts: the line is committed first.
    specials.vnum->setText(QStringLiteral("4805"));
    Sample::Item(specials, "Whereused1")->trigger();
    EXPECT_EQ(find.windowTitle(), QStringLiteral("Where used: mobile 4805"));
    int specialLines = 0;
    for (int i = 0; i < find.Results->topLevelItemCount(); ++i)
        specialLines += find.Results->topLevelItem(i)->text(0) == QStringLiteral("special");
    EXPECT_EQ(specialLines, 2) << "both special lines name 4805 now";

    // Nothing names a trigger: the item and its key do nothing there.
    auto& triggers = *s.p.set().Get<TTriggerForm>();
    s.Front(triggers);
    find.hide();
    QTest::keyClick(&triggers, Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(find.isVisible());
    EXPECT_TRUE(s.p.dialogs.Log.isEmpty());
}

// Open, Save and End take their keys in every editor, not only in the main window.
TEST(EditMenus, OpenSaveAndEndTakeTheirKeysInEveryEditor)
{
    test::TempDir dir;
    const auto file = dir.path() / "area.are";
    test::WriteFile(file, test::ReadFile(test::SamplePath()));
    test::Program p;
    TMainForm& main = *p.set().MainForm;
    p.dialogs.ChooseFile(QString::fromStdString(file.string()));
    main.ffnen1->trigger();
    // Shown as in the program, once its intro box is closed.
    test::WhenModal([](QWidget& intro) { static_cast<QDialog&>(intro).accept(); });
    main.show();
    ASSERT_TRUE(test::ProcessUntil([&main] { return main.isVisible() && !QApplication::activeModalWidget(); }));
    QCoreApplication::processEvents();
    for (const EditorCase& e : Editors) {
        SCOPED_TRACE(e.name);
        QWidget& window = *e.window(p.set());
        ShowAndRaise(window);
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(test::ProcessUntil([&] { return QApplication::activeWindow() == &window; }));
        {
            Change edit(p.area, "edit help");
            edit.Touch(p.area.Helps[1]);
            p.area.Helps[1].Keywords = p.area.Helps[1].Keywords.str() + "X";
        }
        ASSERT_TRUE(p.area.AreaModified);
        p.dialogs.Log.clear();
        // End asks first; Cancel keeps the program and the work.
        p.dialogs.Answer(false);
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(p.dialogs.Log,
                  QStringList{QStringLiteral("okcancel:Your current area file is not saved!\r\nYou want quit anyway ?")});
        EXPECT_FALSE(p.area.Terminating);
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(p.area.AreaModified) << "saved";
        p.dialogs.Log.clear();
        p.dialogs.ChooseFile(QString());
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(p.dialogs.Log.size(), 1);
        EXPECT_TRUE(p.dialogs.Log[0].startsWith(QStringLiteral("open:"))) << p.dialogs.Log[0].toStdString();
        window.hide();
    }
}

// Ctrl+Z in a text field takes back the field's own typing; the window's Undo is not run.
TEST(EditMenus, ATextFieldKeepsItsKeys)
{
    Sample s;
    auto& shops = *s.p.set().Get<TShopForm>();
    auto& helps = *s.p.set().Get<THelpForm>();
    auto& specials = *s.p.set().Get<TSpecialForm>();
    auto& triggers = *s.p.set().Get<TTriggerForm>();
    auto& mobs = *s.p.set().Get<TMobform>();
    auto& objs = *s.p.set().Get<TObjForm>();
    const std::pair<QWidget*, QLineEdit*> fields[] = {
        {&shops, shops.sell},       {&helps, helps.keywords}, {&specials, specials.vnum},
        {&triggers, triggers.name}, {&mobs, mobs.Sdesc},      {&objs, objs.Short}};
    for (const auto& [window, field] : fields) {
        SCOPED_TRACE(window->objectName().toStdString());
        s.Front(*window);
        // A step the window's Undo would take back.
        const QString buy = shops.buy->text();
        shops.buy->setText(buy + u'0');
        shops.CommitShown();
        const std::size_t steps = HistorySteps(s.p.area);
        ASSERT_TRUE(CanUndo(s.p.area));
        field->setFocus();
        const QString before = field->text();
        QTest::keyClicks(field, QStringLiteral("xy"));
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(field->text(), before + QStringLiteral("xy"));
        EXPECT_TRUE(CanUndo(s.p.area));
        EXPECT_EQ(HistorySteps(s.p.area), steps);
        // Outside a text field the key is the window's.
        field->setText(before);
        s.Front(*window);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(CanRedo(s.p.area));
        EXPECT_EQ(shops.buy->text(), buy);
    }
}

}  // namespace
}  // namespace tirnel
