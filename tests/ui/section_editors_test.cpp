/*
 * Drives the help, trigger, acoustic, shop and special editors through their own widgets and
 * checks the area model, the saved text and the windows afterwards. Fixture tests start from one
 * small area, opened by the main window's menu action with a scripted file choice. Dialog answers
 * and modal callbacks have to be set up before the action that needs them, because that action
 * runs to its end inside the call. Typed text reaches the model only when an editor commits, as on
 * a move to another record, Ok or Save As. Written reads the model without such a commit, while
 * Save goes through it. The last two tests use stock area files and skip when these are missing.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "document/document.h"
#include "areafile/writer.h"
#include "edit/trigger_ops.h"
#include "editors/acusticform.h"
#include "editors/helpform.h"
#include "editors/shopform.h"
#include "editors/specialform.h"
#include "editors/triggerform.h"
#include "mobobj/flagform.h"
#include "platform/convert.h"
#include "shell/mainform.h"
#include "ui_support.h"

namespace tirnel {
namespace {

// Three helps, two triggers, three shops (the last keeper 199), five specials.
const std::string Fixture = test::Crlf({
    "#AREA", "sections.are~", "Sections~", "{ 1 10} Tirnel Sections~", "3000 3099", "",
    "#HELPS", "1 FIRST~", "First text.", "~", "2 SECOND~", "Second text.", "~", "3 THIRD~", "Third.", "~", "0 $~", "",
    "#MOBILES", "#0", "#OBJECTS", "#0",
    "#TRIGGER",
    "#4803", "millstone~", "The great millstones groan.~", "room_sensor A room_range", "say 0 0", "1 B 0 5",
    "grind mill flour~", "room_effect room_range 4803", "echo 0 0 0 0", "1 0 0 0 -1", "0",
    "A say", "grind~", "The old miller chuckles.", "~", "S",
    "#4811", "rat swarm~", "Rats pour out!~", "room_sensor AC room_range", "enter -1 50", "1 B R 10", "~",
    "room_effect room_range 4804", "load_mobile 2 6 1 0", "1 0 R 0 -1", "0", "S",
    "#0",
    "#ROOMS", "#0", "#RESETS", "S",
    "#SHOPS", "3000 15 0 0 0 0 120 80 6 20 * baker", "3002 1 2 3 4 5 100 100 0 23 * full", "199 6 0 0 0 0 100 100 0 23",
    "0",
    "#SPECIALS", "M 3000 spec_fido * dog", "M  3001   spec_guard", "M 3002 'spec_thief' rest", "M 3003 spec_mayor",
    "M 3004 spec_janitor", "S",
    "#$",
});

using test::Texts;

// The whole program on the fixture, opened through File > Open.
class SectionEditors : public ::testing::Test {
protected:
    SectionEditors()
    {
        Open(Fixture);
        // Opening leaves its own entry in the log. Clearing it lets a test compare the whole log
        // with just the messages it caused.
        p.dialogs.Log.clear();
    }

    // Also used in the middle of a test to replace the open area. A second file needs its own name
    // if the first one is to stay on disk.
    void Open(const std::string& text, const char* name = "in.are")
    {
        const std::filesystem::path file = dir.path() / name;
        test::WriteFile(file, text);
        // The choice has to be waiting before the action fires: trigger() runs the connected slot,
        // file dialog included, before it returns.
        p.dialogs.ChooseFile(QString::fromStdString(file.string()));
        main.ffnen1->trigger();
    }
    // The file as it is saved now, without going through the windows.
    std::string Written()
    {
        // Text still held in an editor's fields is missing from this result, which makes it the
        // way to see what has really been committed.
        NoStatus quiet;
        return AreaText(p.area, FileForm::WithCoords, quiet);
    }
    // Save As through the main window, which commits the record editors first.
    std::string Save()
    {
        const std::filesystem::path file = dir.path() / "out.are";
        p.dialogs.ChooseFile(QString::fromStdString(file.string()));
        main.Speicher1->trigger();
        return test::ReadFile(file);
    }
    // Replaces the first match only, so the searched text has to be long enough to be unique: "1 B
    // 0 5" meets the first trigger, while "1 B" would fit the second one as well. A text that is
    // not found fails the test, yet the unchanged string is returned and the test goes on.
    static std::string Replaced(std::string text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }

    // Members are built in this order and destroyed in reverse. The directory therefore outlives
    // the program that opened files in it, and the references below can be bound through p because
    // it already exists.
    test::TempDir dir;
    test::Program p;
    TMainForm& main = *p.set().MainForm;
    THelpForm& helps = *p.set().Get<THelpForm>();
    TTriggerForm& triggers = *p.set().Get<TTriggerForm>();
    TAcusticForm& acoustics = *p.set().Get<TAcusticForm>();
    TShopForm& shops = *p.set().Get<TShopForm>();
    TSpecialForm& specials = *p.set().Get<TSpecialForm>();
};

// The shop line holds the keeper, five type numbers, the two prices and the two hours. In "3000 15
// 0 0 0 0 120 80 6 20" type 15 shows as Container, each 0 as none, 120 as the buy field and 20 as
// the closing hour.
TEST_F(SectionEditors, ShopShowsItsTradedTypesByName)
{
    main.Shops1->trigger();
    ASSERT_TRUE(shops.isVisible());
    EXPECT_EQ(shops.vnum->text(), QStringLiteral("3000"));
    EXPECT_EQ(shops.buy->text(), QStringLiteral("120"));
    EXPECT_EQ(shops.EClose->text(), QStringLiteral("20"));
    EXPECT_EQ(Texts(*shops.ListTraded), (QStringList{"Container", "none", "none", "none", "none"}));
    EXPECT_EQ(shops.ListItems->count(), 25);
    EXPECT_EQ(shops.ListItems->item(24)->text(), QStringLiteral("Sledge"));
    // The third shop trades type 6, a number without a name. It has to show as unknown rather than
    // as none, which would look like a free slot.
    shops.Hscroll->setValue(3);
    EXPECT_EQ(shops.ShopIndex(), 3);
    EXPECT_EQ(Texts(*shops.ListTraded), (QStringList{"unknown", "none", "none", "none", "none"}));
    EXPECT_EQ(shops.actnum->text(), QStringLiteral("3"));
    EXPECT_EQ(shops.maxnum->text(), QStringLiteral("3"));
}

// Follows an edit from the mouse and keyboard to the saved file and back through the reader, so
// the form, the writer and the reader have to agree on the slot order.
TEST_F(SectionEditors, ShopEditsAndTradedTypesRoundTrip)
{
    // Taken from the writer and not from Fixture, so that the later comparison shows only what the
    // edits changed and not how the writer lays out a file.
    const std::string before = Written();
    main.Shops1->trigger();
    shops.buy->setText(QStringLiteral("130"));
    // "Light" into the first free slot, then the container out again.
    const QListWidget& items = *shops.ListItems;
    // visualItemRect answers in viewport coordinates, so the mouse events below go to the viewport
    // and not to the list widget around it.
    const QPoint light = items.visualItemRect(items.item(0)).center();
    QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, light);
    QTest::mouseDClick(items.viewport(), Qt::LeftButton, {}, light);
    shops.ListTraded->setCurrentRow(0);
    // Delete empties the slot without moving the others up. Container sat in slot 0 and Light went
    // to slot 1, so the list reads none, Light, and the saved types are "0 1 0 0 0".
    QTest::keyClick(shops.ListTraded, Qt::Key_Delete);
    EXPECT_EQ(Texts(*shops.ListTraded), (QStringList{"none", "Light", "none", "none", "none"}));
    EXPECT_TRUE(shops.HoldsEdits());

    const std::string saved = Save();
    EXPECT_EQ(saved, Replaced(before, "3000 15 0 0 0 0 120 80", "3000 0 1 0 0 0 130 80"));
    AreaModel back;
    test::Recorder rec;
    test::Read(back, saved, rec);
    ASSERT_EQ(back.Shops.Count(), 3);
    // Shops are counted from 1 but the five types from 0: BuyTypes[1] is the second slot, where
    // Light was put.
    EXPECT_EQ(back.Shops[1].BuyTypes[1], "1");
    EXPECT_EQ(back.Shops[1].ProfitBuy, "130");
}

// The second shop has the types 1 to 5, so no slot is 0. The double click has to end in a warning,
// with the five types and the modified mark left alone.
TEST_F(SectionEditors, ShopWithFiveTypesHasNoPlaceForASixth)
{
    main.Shops1->trigger();
    shops.SelectShop(2);
    // Clears the modified mark just before the refused action, so that the last check speaks of
    // that action alone.
    MarkSaved(p.area);
    shops.ListItems->setCurrentRow(3);
    shops.ListItemsDblClick();
    EXPECT_EQ(p.dialogs.Log, (QStringList{"warning:There is no place for this itemtype !"}));
    EXPECT_EQ(Texts(*shops.ListTraded), (QStringList{"Light", "Scroll", "Wand", "Staff", "Weapon"}));
    EXPECT_FALSE(p.area.AreaModified);
}

TEST_F(SectionEditors, ShopNewCommitsTheShownShopAndFollowsTheLastKeeper)
{
    main.Shops1->trigger();
    // Moving on with the scroll bar keeps an edit too.
    shops.sell->setText(QStringLiteral("70"));
    // The move to shop 2 commits shop 1. The model is read while the other shop is on show, which
    // proves the price was stored and not merely left in the field.
    shops.Hscroll->setValue(2);
    EXPECT_EQ(p.area.Shops[1].ProfitSell, "70");
    shops.Hscroll->setValue(1);
    shops.buy->setText(QStringLiteral("150"));
    // New has to commit before it moves to the added record, or the 150 typed a line earlier would
    // be lost.
    shops.BNew->click();
    ASSERT_EQ(p.area.Shops.Count(), 4);
    EXPECT_EQ(p.area.Shops[1].ProfitBuy, "150");
    EXPECT_EQ(shops.ShopIndex(), 4);
    // The new keeper is the last shop's keeper plus one, 199 + 1 = 200. The highest keeper, 3002
    // in the second shop, plays no part.
    EXPECT_EQ(shops.vnum->text(), QStringLiteral("200"));
    EXPECT_EQ(shops.actnum->text(), QStringLiteral("4"));
    EXPECT_EQ(shops.maxnum->text(), QStringLiteral("4"));
    EXPECT_EQ(shops.Hscroll->maximum(), 4);
    EXPECT_EQ(Texts(*shops.ListTraded), (QStringList{"none", "none", "none", "none", "none"}));
}

// After a delete the index stays where it is if a shop follows, and steps back if the last one
// went: deleting 2 of 3 shows 199 at index 2, deleting that one shows 3000, and deleting 3000
// leaves an empty table with its fields disabled.
TEST_F(SectionEditors, ShopDeleteShowsTheNextShopOrNone)
{
    main.Shops1->trigger();
    shops.SelectShop(2);
    shops.BDelete->click();
    EXPECT_EQ(shops.ShopIndex(), 2);
    EXPECT_EQ(shops.vnum->text(), QStringLiteral("199"));
    EXPECT_EQ(p.area.Shops.Count(), 2);
    shops.BDelete->click();
    EXPECT_EQ(shops.vnum->text(), QStringLiteral("3000"));
    shops.BDelete->click();
    EXPECT_TRUE(p.area.Shops.Empty());
    EXPECT_EQ(shops.actnum->text(), QString());
    EXPECT_EQ(shops.maxnum->text(), QStringLiteral("0"));
    for (QWidget* w : std::initializer_list<QWidget*>{shops.vnum, shops.buy, shops.ListTraded, shops.ListItems})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The first shop of an empty table.
    shops.BNew->click();
    // With no last keeper to count on from, the new shop starts at 0.
    EXPECT_EQ(shops.vnum->text(), QStringLiteral("0"));
}

// New commits the trigger on show before it adds one, as the shop editor does. The second half
// checks the other branch, where the table has no room.
TEST_F(SectionEditors, TriggerNewCommitsTheShownOneAndShowsTheNew)
{
    main.Triggers1->trigger();
    ASSERT_TRUE(triggers.isVisible());
    EXPECT_EQ(triggers.TriggerIndex(), 1);
    triggers.SelectTrigger(2);
    triggers.name->setText(QStringLiteral("rat flood"));
    // Twenty digits are typed and 16 arrive in the record, so the timer has a length limit that a
    // commit must not exceed.
    triggers.rtimer->setText(QString(20, u'7'));
    triggers.New1->trigger();
    EXPECT_EQ(p.area.Triggers[2].Name, "rat flood");
    EXPECT_EQ(p.area.Triggers[2].Timer, std::string(16, '7'));
    ASSERT_EQ(p.area.Triggers.Count(), 3);
    EXPECT_EQ(triggers.TriggerIndex(), 3);
    // The header gives the range 3000 to 3099, and the fixture's triggers 4803 and 4811 lie
    // outside it, so the very first number is free.
    EXPECT_EQ(triggers.vnum->text(), QStringLiteral("3000")) << "the first free vnum of the header's range";
    EXPECT_EQ(triggers.rtimer->text(), QStringLiteral("-1"));
    EXPECT_EQ(triggers.lbact->text(), QStringLiteral("3"));
    EXPECT_EQ(triggers.lbmax->text(), QStringLiteral("3"));

    // A full table: the first trigger is shown and nothing changes.
    while (!p.area.Triggers.Full())
        NewTrigger(p.area);
    // Filling the table has changed the area. The mark is cleared here so that the refused New can
    // be shown to change nothing.
    MarkSaved(p.area);
    triggers.New1->trigger();
    EXPECT_EQ(p.area.Triggers.Count(), 128);
    // Trigger 3 was on show before, so index 1 is a real move and not a value left over from the
    // start.
    EXPECT_EQ(triggers.TriggerIndex(), 1);
    EXPECT_FALSE(p.area.AreaModified);
}

// Both answers are tried on the same trigger: No has to keep the count and the modified mark, Yes
// has to remove the record.
TEST_F(SectionEditors, TriggerDeleteAsksAndNoLeavesTheAreaAsItWas)
{
    main.Triggers1->trigger();
    triggers.SelectTrigger(2);
    p.dialogs.Answer(false);
    triggers.Delete1->trigger();
    EXPECT_EQ(p.area.Triggers.Count(), 2);
    EXPECT_FALSE(p.area.AreaModified);
    p.dialogs.Answer(true);
    triggers.Delete1->trigger();
    // The same question twice, once for each answer. As the whole log is compared, any further
    // message would fail here.
    EXPECT_EQ(p.dialogs.Log, (QStringList(2, "yesno:Do you really want to delete this trigger ?")));
    ASSERT_EQ(p.area.Triggers.Count(), 1);
    // The deleted trigger was the last of two, so the editor falls back to the one before it.
    EXPECT_EQ(triggers.TriggerIndex(), 1);
    EXPECT_EQ(triggers.lbmax->text(), QStringLiteral("1"));
}

TEST_F(SectionEditors, TriggerWithNoneShownOffersNoField)
{
    main.Triggers1->trigger();
    // Index 0 means that no record is shown. The fields have to be emptied and disabled, since
    // there is no trigger to take what would be typed into them.
    triggers.SelectTrigger(0);
    EXPECT_EQ(triggers.lbact->text(), QStringLiteral("0"));
    for (QWidget* w : std::initializer_list<QWidget*>{triggers.vnum, triggers.slevel, triggers.keywords, triggers.EType,
                                                      triggers.EV2, triggers.ECharge, triggers.BsFlags,
                                                      triggers.BAcustic}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // Only line edits are checked for emptiness. The cast gives null for the combo box and the
        // buttons in the list, and for those the enabled state is all that counts.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            EXPECT_TRUE(edit->text().isEmpty()) << w->objectName().toStdString();
        }
    }
    EXPECT_FALSE(triggers.BHandling->isEnabled());
}

// The flag picker writes to the trigger when it is closed with Ok, without waiting for the editor
// to commit: the model is read right after the click, with no move or save between.
TEST_F(SectionEditors, TriggerFlagButtonsWriteThePickedFlagsAtOnce)
{
    main.Triggers1->trigger();
    // Sensor flags "A": add the second flag.
    test::WhenModal([&](QWidget&) {
        // Several buttons share this one picker. Its title tells which field it was opened for, so
        // the title is checked before any box is touched.
        TFlagForm& picker = *p.set().FlagForm();
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Sensor Flags"));
        EXPECT_TRUE(picker.CheckBoxes[0]->isChecked());
        // Box 0 stands for A and box 1 for B, so ticking the second one turns the stored "A" into
        // "AB".
        picker.CheckBoxes[1]->setChecked(true);
        picker.BOk->click();
    });
    // Returns only once the picker is closed, which is why the callback that closes it was handed
    // over first.
    triggers.BsFlags->click();
    EXPECT_EQ(p.area.Triggers[1].SensorFlags, "AB");
    // Cancelled: the old value stays.
    test::WhenModal([&](QWidget&) {
        TFlagForm& picker = *p.set().FlagForm();
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("Release immunity flags 2"));
        picker.CheckBoxes[0]->setChecked(true);
        picker.BCancel->click();
    });
    triggers.Button5->click();
    EXPECT_EQ(p.area.Triggers[1].EffectImm2, "0");
}

// A value field has no fixed help: it shows that of the release signal or the effect type. What
// appears depends on where the pointer was before, so the order of the calls below is part of the
// test.
TEST_F(SectionEditors, TriggerScreenHelpFollowsThePointer)
{
    main.Triggers1->trigger();
    // Sends the enter event straight to the widget, so the real pointer's position does not
    // matter, and returns the help text that results.
    const auto over = [&](QWidget* w) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w, &enter);
        return triggers.helptxt->toPlainText();
    };
    // Right after showing, the value fields show nothing.
    EXPECT_EQ(over(triggers.rV0), QString());
    EXPECT_EQ(over(triggers.vnum), MemoFromModel(p.tables.ScreenHelp.Text(42)));
    EXPECT_EQ(triggers.LastHelpTag(), 1);
    // The pointer has now been on the number field, so this value field does show help, that of
    // the first trigger's signal "say".
    EXPECT_EQ(over(triggers.rV0), MemoFromModel(p.tables.ReleaseSignals.Find("say")->view()));
    // From one value field to another the help stays.
    EXPECT_EQ(over(triggers.EV0), MemoFromModel(p.tables.ReleaseSignals.Find("say")->view()));
    // A stop on a button in between ends the run of value fields, and the next one picks its help
    // afresh, this time from the effect type "echo".
    EXPECT_EQ(over(triggers.BOk), MemoFromModel(p.tables.ScreenHelp.Text(65)));
    EXPECT_EQ(over(triggers.EV1), MemoFromModel(p.tables.EffectTypes.Find("echo")->view()));
    triggers.EType->setEditText(QStringLiteral("no such type"));
    // Without this step outside the value fields, EV2 would simply keep the help that EV1 brought
    // up. Coming from ECharge it looks up the unknown type and has to show nothing.
    over(triggers.ECharge);
    EXPECT_EQ(over(triggers.EV2), QString());
}

// Tabbing into a control shows its help as the pointer does; a value field shows its signal's or
// effect type's help each time the focus comes to one.
TEST_F(SectionEditors, TriggerScreenHelpFollowsTheFocus)
{
    main.Triggers1->trigger();
    // The event is sent directly, so the test needs neither an active window nor the real tab
    // order.
    const auto focus = [&](QWidget* w) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &in);
        return triggers.helptxt->toPlainText();
    };
    const QString say = MemoFromModel(p.tables.ReleaseSignals.Find("say")->view());
    // Unlike the pointer, the focus brings up the signal's help at once, even as the first event
    // after the window is shown.
    EXPECT_EQ(focus(triggers.rV0), say);
    EXPECT_EQ(focus(triggers.slevel), MemoFromModel(p.tables.ScreenHelp.Text(49)));
    EXPECT_EQ(focus(triggers.BImm1), MemoFromModel(p.tables.ScreenHelp.Text(50)));
    EXPECT_EQ(focus(triggers.rV1), say);
    // Comes straight from the value field rV1 and still changes to the effect's help. With the
    // pointer the same step would have kept the text of "say".
    EXPECT_EQ(focus(triggers.EV0), MemoFromModel(p.tables.EffectTypes.Find("echo")->view()));
    triggers.EType->setEditText(QStringLiteral("no such type"));
    EXPECT_EQ(focus(triggers.EV1), QString());
}

// Edits a trigger in its own window and its acoustics in the modal dialog, then saves once. Both
// sets of changes have to be in the file, and the rest of the text has to stay byte for byte.
TEST_F(SectionEditors, TriggerAndAcousticEditsRoundTrip)
{
    const std::string before = Written();
    main.Triggers1->trigger();
    triggers.name->setText(QStringLiteral("grindstone"));
    triggers.rtimer->setText(QStringLiteral("12"));
    test::WhenModal([&](QWidget&) {
        EXPECT_EQ(acoustics.AcousticIndex(), 1);
        EXPECT_EQ(acoustics.keyword->text(), QStringLiteral("grind"));
        acoustics.keyword->setText(QStringLiteral("mill"));
        // Adding commits the keyword "mill" to entry 1 before the empty entry 2 comes on show.
        acoustics.BAdd->click();
        EXPECT_EQ(acoustics.lbAct->text(), QStringLiteral("2"));
        acoustics.Flag->setText(QStringLiteral("tell"));
        acoustics.BOk->click();
    });
    triggers.BAcustic->click();

    const std::string saved = Save();
    std::string expected = Replaced(before, "millstone~", "grindstone~");
    // The timer is the last number of the release line, so typing 12 turns "1 B 0 5" into "1 B 0
    // 12".
    expected = Replaced(expected, "1 B 0 5", "1 B 0 12");
    // The new entry got a flag but neither keyword nor text. It is still written in full: the flag
    // line, a bare "~" for the keyword, then an empty line and the "~" that closes the text.
    expected = Replaced(expected, "A say\r\ngrind~\r\nThe old miller chuckles.\r\n~\r\n",
                        "A say\r\nmill~\r\nThe old miller chuckles.\r\n~\r\nA tell\r\n~\r\n\r\n~\r\n");
    EXPECT_EQ(saved, expected);
    AreaModel back;
    test::Recorder rec;
    test::Read(back, saved, rec);
    ASSERT_EQ(back.Triggers[1].Acoustics.Count(), 2);
    EXPECT_EQ(back.Triggers[1].Acoustics[2].Flag, "tell");
    // An entry without a keyword has to read back as a record of its own with an empty keyword,
    // not be dropped or run into the one before.
    EXPECT_EQ(back.Triggers[1].Acoustics[2].Keyword, "");
}

// With 32 entries there is no room for another. Add then moves to entry 32 instead, and the count
// stays as it is.
TEST_F(SectionEditors, AcousticsAddAtTheLimitShowsTheLastEntry)
{
    TTriggerRec& t = p.area.Triggers[1];
    while (!t.Acoustics.Full())
        t.Acoustics.Add();
    // The entries were added behind the editors' backs. With the mark cleared here, the modified
    // area at the end comes from the keyword typed in the dialog.
    MarkSaved(p.area);
    main.Triggers1->trigger();
    test::WhenModal([&](QWidget&) {
        EXPECT_EQ(acoustics.lbMax->text(), QStringLiteral("32"));
        acoustics.BAdd->click();
        EXPECT_EQ(acoustics.AcousticIndex(), 32);
        EXPECT_EQ(acoustics.hscroll->value(), 32);
        // Closed by its close box, the dialog keeps what was typed.
        acoustics.keyword->setText(QStringLiteral("last"));
        acoustics.close();
    });
    triggers.BAcustic->click();
    EXPECT_EQ(t.Acoustics.Count(), 32);
    EXPECT_EQ(t.Acoustics[32].Keyword, "last");
    EXPECT_TRUE(p.area.AreaModified);
}

// The acoustic is deleted in the modal dialog but undone from the trigger window after the dialog
// is closed, so both have to share one undo history.
TEST_F(SectionEditors, AcousticDeleteAsksAndTheTriggerEditorsUndoBringsItBack)
{
    const std::string before = Written();
    main.Triggers1->trigger();
    test::WhenModal([&](QWidget&) {
        EXPECT_TRUE(acoustics.BDelete->isEnabled());
        p.dialogs.Answer(true);
        acoustics.BDelete->click();
        // The only entry is gone, so the index drops to 0 and Delete is disabled, leaving nothing
        // that a second click could remove.
        EXPECT_EQ(acoustics.AcousticIndex(), 0);
        EXPECT_FALSE(acoustics.BDelete->isEnabled());
        EXPECT_EQ(acoustics.lbMax->text(), QStringLiteral("0"));
        acoustics.BOk->click();
    });
    triggers.BAcustic->click();
    EXPECT_EQ(p.dialogs.Log, QStringList{QStringLiteral("yesno:Do you really want to delete this acoustic entry ?")});
    EXPECT_EQ(p.area.Triggers[1].Acoustics.Count(), 0);
    EXPECT_TRUE(p.area.AreaModified);

    QAction* undo = triggers.findChild<QAction*>(QStringLiteral("Undo1"));
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->text(), QStringLiteral("&Undo delete acoustic of trigger 4803"));
    undo->trigger();
    EXPECT_EQ(Written(), before);
    // Undo does more than restore the text: the area is back at its unmodified state, so it no
    // longer counts as changed.
    EXPECT_FALSE(p.area.AreaModified);
    test::WhenModal([&](QWidget&) {
        // The dialog is opened again to show that it reads the restored entry and not the empty
        // state it was closed with.
        EXPECT_EQ(acoustics.keyword->text(), QStringLiteral("grind"));
        acoustics.BOk->click();
    });
    triggers.BAcustic->click();
    EXPECT_EQ(Save(), before);
}

TEST_F(SectionEditors, HelpDeleteAndTheCounter)
{
    main.Helps1->trigger();
    ASSERT_TRUE(helps.isVisible());
    EXPECT_EQ(helps.lbact->text(), QStringLiteral("1"));
    EXPECT_EQ(helps.lbmax->text(), QStringLiteral("3"));
    // The file has CR LF line ends, while the memo holds plain newlines; the last one belongs to
    // the help's text.
    EXPECT_EQ(helps.text->toPlainText(), QStringLiteral("First text.\n"));

    helps.SelectHelp(2);
    p.dialogs.Answer(false);
    helps.BDelete->click();
    EXPECT_EQ(p.area.Helps.Count(), 3);
    EXPECT_FALSE(p.area.AreaModified);
    p.dialogs.Answer(true);
    helps.BDelete->click();
    // After help 2 is deleted the editor shows help 1, although THIRD has moved up to index 2.
    EXPECT_EQ(helps.ShownHelp(), 1);
    ASSERT_EQ(p.area.Helps.Count(), 2);
    EXPECT_EQ(p.area.Helps[2].Keywords, "THIRD");
    EXPECT_EQ(helps.HScroll->maximum(), 2);

    // A tab into a field leaves its text unselected.
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(helps.keywords, &tabbedIn);
    // A QLineEdit normally selects its whole text when tabbed into, and the first key typed would
    // then replace all of it.
    EXPECT_FALSE(helps.keywords->hasSelectedText());

    // A help index below 1 is accepted and shown in the counter as it is. No record belongs to it,
    // so the fields and Delete are disabled.
    helps.SelectHelp(-1);
    EXPECT_EQ(helps.lbact->text(), QStringLiteral("-1"));
    for (QWidget* w : std::initializer_list<QWidget*>{helps.level, helps.keywords, helps.text, helps.BDelete})
        EXPECT_FALSE(w->isEnabled());
}

// Starts from New, so the table is empty and the editor opens at 0 of 0 with its fields disabled
// until a help is added.
TEST_F(SectionEditors, HelpAddOnAnEmptyTableAndItsRoundTrip)
{
    main.DNeu->trigger();
    main.Helps1->trigger();
    EXPECT_EQ(helps.lbact->text(), QStringLiteral("0"));
    EXPECT_EQ(helps.lbmax->text(), QStringLiteral("0"));
    EXPECT_FALSE(helps.level->isEnabled());
    helps.BAdd->click();
    EXPECT_EQ(helps.level->text(), QStringLiteral("1"));
    helps.keywords->setText(QStringLiteral("MILL WHEEL"));
    helps.text->setPlainText(QStringLiteral("The wheel turns.\n"));
    // Neither Ok nor a move comes before this, so the typed help gets into the file only through
    // the commit that Save As makes. The section's end line "0 $~" has to follow it.
    const std::string saved = Save();
    EXPECT_NE(saved.find("#HELPS\r\n1 MILL WHEEL~\r\nThe wheel turns.\r\n~\r\n0 $~"), std::string::npos);
}

// The editors say, as it is typed, that a save leaves out a help or shop whose key would end its
// section; the save does so, and every later record reads back.
TEST_F(SectionEditors, KeysThatEndTheirSectionAreNotedAndLeftOut)
{
    main.Helps1->trigger();
    EXPECT_TRUE(helps.lbNote->text().isEmpty());
    // Level 0 is harmless by itself: the note appears with "$ END", goes away with "FIRST" and
    // returns with "$". It is the "$" at the start of the keywords that makes the difference here.
    helps.level->setText(QStringLiteral("0"));
    helps.keywords->setText(QStringLiteral("$ END"));
    EXPECT_FALSE(helps.lbNote->text().isEmpty());
    helps.keywords->setText(QStringLiteral("FIRST"));
    EXPECT_TRUE(helps.lbNote->text().isEmpty());
    helps.keywords->setText(QStringLiteral("$"));

    main.Shops1->trigger();
    // An empty keeper is noted just like 0, so the check covers more than the digit itself.
    shops.vnum->clear();
    EXPECT_FALSE(shops.lbNote->text().isEmpty());
    shops.vnum->setText(QStringLiteral("3000"));
    EXPECT_TRUE(shops.lbNote->text().isEmpty());
    shops.vnum->setText(QStringLiteral("0"));
    EXPECT_FALSE(shops.lbNote->text().isEmpty());

    main.Triggers1->trigger();
    // "00" is noted as well, so the key is judged by its value and not by its spelling. The number
    // is then set back, which leaves just one help and one shop for the save to leave out.
    triggers.vnum->setText(QStringLiteral("00"));
    EXPECT_FALSE(triggers.lbNote->text().isEmpty());
    triggers.vnum->setText(QStringLiteral("4803"));
    EXPECT_TRUE(triggers.lbNote->text().isEmpty());

    const std::string saved = Save();
    // Entry 0 comes from the file dialog. The left out help and shop are reported in a single
    // warning, entry 1.
    ASSERT_EQ(p.dialogs.Log.size(), 2);
    EXPECT_TRUE(p.dialogs.Log[1].startsWith(QStringLiteral("warning:"))) << p.dialogs.Log[1].toStdString();
    AreaModel back;
    test::Recorder rec;
    test::Read(back, saved, rec);
    // The first help and the first shop are missing and the later ones have moved up by one. Had
    // either key been written, the reader would have ended the section there and found none of
    // them.
    ASSERT_EQ(back.Helps.Count(), 2);
    EXPECT_EQ(back.Helps[1].Keywords, "SECOND");
    ASSERT_EQ(back.Shops.Count(), 2);
    EXPECT_EQ(back.Shops[1].Keeper, "3002");
    EXPECT_EQ(back.Shops[2].Keeper, "199");
}

// A special is kept as its raw line and split only for display. Looking at a line must not change
// its spacing or quotes; once a part is edited, the line is put together again with single blanks.
TEST_F(SectionEditors, SpecialLinesAreJoinedAnewOnlyWhenEdited)
{
    const std::string before = Written();
    main.Specials1->trigger();
    ASSERT_TRUE(specials.isVisible());
    EXPECT_EQ(specials.sfun->count(), 22);
    EXPECT_EQ(specials.sfun->itemText(21), QStringLiteral("spec_mayor"));
    specials.SelectSpecial(3);
    EXPECT_EQ(specials.vnum->text(), QStringLiteral("3002"));
    EXPECT_EQ(specials.sfun->currentText(), QStringLiteral("'spec_thief'"));
    specials.SelectSpecial(2);
    EXPECT_EQ(specials.vnum->text(), QStringLiteral("3001"));
    specials.vnum->setText(QStringLiteral("3009"));
    specials.SelectSpecial(1);
    // "M  3001   spec_guard" loses its extra blanks. The blank at the end is the one before the
    // rest of the line, which is empty here.
    EXPECT_EQ(p.area.Specials[2].Line, "M 3009 spec_guard ");
    EXPECT_TRUE(p.area.AreaModified);
    // Its Ok commits the shown line as well.
    specials.sfun->setEditText(QStringLiteral("spec_cast_mage"));
    specials.BOk->click();
    // The rest "* dog" is kept when the function is replaced. The line of 3002 was shown but not
    // edited, and comes out with its quotes as before.
    EXPECT_EQ(Save(), Replaced(Replaced(before, "M  3001   spec_guard", "M 3009 spec_guard "), "M 3000 spec_fido * dog",
                               "M 3000 spec_cast_mage * dog"));
}

// Save As commits the line on show, like every record editor: End then has nothing to ask.
TEST_F(SectionEditors, SaveAsCommitsTheTypedSpecialLine)
{
    main.Specials1->trigger();
    specials.SelectSpecial(4);
    specials.sfun->setEditText(QStringLiteral("spec_executioner"));
    const std::string saved = Save();
    EXPECT_NE(saved.find("M 3003 spec_executioner"), std::string::npos);
    EXPECT_EQ(p.area.Specials[4].Line, "M 3003 spec_executioner ");
    EXPECT_FALSE(p.area.AreaModified);
    // After the save neither the area nor the editor holds a change. Either of them would be a
    // reason to ask on leaving.
    EXPECT_FALSE(specials.HoldsEdits());
    main.Beenden1->trigger();
    // Filters for the question alone, because the log also has an entry for the file choice of the
    // save.
    EXPECT_TRUE(p.dialogs.Log.filter(QStringLiteral("okcancel:")).isEmpty());
    EXPECT_TRUE(p.area.Terminating);
}

TEST_F(SectionEditors, SpecialDeleteMovesTheLastLineIntoItsPlace)
{
    main.Specials1->trigger();
    specials.SelectSpecial(2);
    specials.BDelete->click();
    EXPECT_EQ(specials.ShownSpecial(), 2);
    EXPECT_EQ(specials.vnum->text(), QStringLiteral("3004"));
    EXPECT_EQ(specials.lbmax->text(), QStringLiteral("4"));
    specials.SelectSpecial(4);
    specials.BDelete->click();
    EXPECT_EQ(specials.ShownSpecial(), 3);
    EXPECT_EQ(specials.vnum->text(), QStringLiteral("3002"));

    p.dialogs.Answer(true);  // the deletions are unsaved work
    main.DNeu->trigger();
    main.Specials1->trigger();
    specials.BAdd->click();
    // A new line gets the placeholder "xx00" and no function, so the fields have something to show
    // even in an area without specials.
    EXPECT_EQ(specials.vnum->text(), QStringLiteral("xx00"));
    EXPECT_EQ(specials.sfun->currentText(), QString());
    specials.BDelete->click();
    EXPECT_TRUE(p.area.Specials.Empty());
    EXPECT_FALSE(specials.vnum->isEnabled());
    EXPECT_FALSE(specials.BDelete->isEnabled());
}

// Open and New with each editor visible and holding a typed edit: the question comes first, and
// after OK nothing of the old area reaches the new one.
TEST_F(SectionEditors, AReplacedAreaGetsNoRecordOfTheOldOne)
{
    // Differs from the fixture in the first trigger, shop and special, so each editor's first
    // record shows whether it was loaded anew.
    const std::string other = Replaced(Replaced(Replaced(Fixture, "millstone~", "quern~"), "3000 15", "3100 15"),
                                       "M 3000 spec_fido", "M 3100 spec_fido");
    AreaModel fresh;
    test::Recorder rec;
    test::Read(fresh, other, rec);
    NoStatus quiet;
    // What the new area looks like when no editor has touched it: read into a model of its own and
    // written again.
    const std::string expected = AreaText(fresh, FileForm::WithCoords, quiet);

    main.Triggers1->trigger();
    main.Shops1->trigger();
    main.Specials1->trigger();
    main.Helps1->trigger();
    triggers.name->setText(QStringLiteral("old trigger"));
    shops.vnum->setText(QStringLiteral("3999"));
    specials.vnum->setText(QStringLiteral("3999"));
    helps.keywords->setText(QStringLiteral("OLD HELP"));
    // Agrees to drop the unsaved edits. It has to be set before Open, which runs into the
    // question.
    p.dialogs.Answer(true);
    Open(other, "other.are");
    // The question is entry 0 and the file choice follows as entry 1, so the user is asked before
    // a file is picked.
    ASSERT_EQ(p.dialogs.Log.size(), 2);
    EXPECT_TRUE(p.dialogs.Log[0].startsWith(QStringLiteral("okcancel:")));

    EXPECT_TRUE(triggers.isVisible());
    EXPECT_TRUE(shops.isVisible());
    EXPECT_TRUE(specials.isVisible());
    EXPECT_EQ(triggers.name->text(), QStringLiteral("quern"));
    EXPECT_EQ(shops.vnum->text(), QStringLiteral("3100"));
    EXPECT_EQ(specials.vnum->text(), QStringLiteral("3100"));
    for (RecordEditor* editor : std::initializer_list<RecordEditor*>{&triggers, &shops, &specials})
        editor->Select(0);
    EXPECT_EQ(Written(), expected);

    // New leaves the shop editor visible; it shows the new, empty table.
    main.Shops1->trigger();
    shops.vnum->setText(QStringLiteral("3999"));
    p.dialogs.Answer(true);
    main.DNeu->trigger();
    EXPECT_TRUE(shops.isVisible());
    // The index stays at 1 though the table is empty, so the window has to rely on the count for
    // what it enables and shows.
    EXPECT_EQ(shops.ShopIndex(), 1);
    EXPECT_FALSE(shops.vnum->isEnabled());
    EXPECT_EQ(shops.maxnum->text(), QStringLiteral("0"));
    // Leaving index 1 must not commit anything, since there is no shop 1 that could take the typed
    // 3999.
    shops.SelectShop(0);
    EXPECT_TRUE(p.area.Shops.Empty());
}

TEST_F(SectionEditors, HelpAndTriggerEditorsFollowTheirWindowsSize)
{
    // The rules count the window's outer size, the frame included.
    main.Helps1->trigger();
    helps.resize(700, 400);
    // The frame counts as 8 in width and 27 in height on top of the size given to resize. For 700
    // by 400 the memo becomes 601 wide and 292 high.
    EXPECT_EQ(helps.text->width(), 700 + 8 - 107);
    EXPECT_EQ(helps.text->height(), 400 + 27 - 135);
    EXPECT_EQ(helps.HScroll->width(), 700 + 8 - 15);
    EXPECT_EQ(helps.HScroll->y(), 400 + 27 - 48 - 27);
    EXPECT_GE(helps.HScroll->y() + helps.HScroll->height(), helps.text->y() + helps.text->height());
    helps.resize(150, 200);
    // At 150 the rule would give 150 + 8 - 107 = 51. The memo keeps its 601 instead, so windows
    // this small do not go through the rule.
    EXPECT_EQ(helps.text->width(), 700 + 8 - 107);
    // A text longer and wider than the memo is reached with its scroll bars.
    helps.text->setPlainText(QString(200, u'w') + QString(40, u'\n'));
    // The scroll bars appear only after Qt has laid out the new text, so events have to be
    // processed before they can be checked.
    EXPECT_TRUE(test::ProcessUntil([&] { return helps.text->horizontalScrollBar()->isVisible(); }));
    EXPECT_GT(helps.text->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(helps.text->verticalScrollBar()->isVisible());

    main.Triggers1->trigger();
    triggers.resize(800, 700);
    EXPECT_EQ(triggers.helptxt->width(), 800 + 8 - 50);
    EXPECT_EQ(triggers.helptxt->height(), 700 + 27 - 420);
    EXPECT_LE(triggers.helptxt->geometry().bottom(), triggers.centralWidget()->height());
}

// No label of the five windows is cut at the desktop's font, the notes included.
TEST_F(SectionEditors, LabelsShowTheirWholeText)
{
    main.Helps1->trigger();
    // These keys bring up the notes, which are empty otherwise. An empty label would pass the size
    // check without telling anything.
    helps.level->setText(QStringLiteral("0"));
    helps.keywords->setText(QStringLiteral("$"));
    main.Shops1->trigger();
    shops.vnum->setText(QStringLiteral("0"));
    main.Triggers1->trigger();
    triggers.vnum->setText(QStringLiteral("0"));
    for (QWidget* window : std::initializer_list<QWidget*>{&helps, &shops, &triggers, &specials, &acoustics}) {
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_LE(label->sizeHint().width(), label->width());
            // Two pixels of height are tolerated, while the width has to suffice exactly, as a
            // narrow label would cut off letters.
            EXPECT_LE(label->sizeHint().height(), label->height() + 2);
        }
    }
    for (const QLabel* note : {helps.lbNote, shops.lbNote, triggers.lbNote})
        EXPECT_FALSE(note->text().isEmpty()) << note->parent()->objectName().toStdString();
}

// At their normal size the five windows hold every control whole, and the scroll bar that steps
// through the records stands inside the window's margin, where it cannot be taken for the window's
// own scroll bar.
TEST_F(SectionEditors, ControlsFitTheWindowAndTheRecordBarStandsInItsMargin)
{
    main.Helps1->trigger();
    main.Shops1->trigger();
    main.Triggers1->trigger();
    main.Specials1->trigger();
    acoustics.show();
    const std::pair<QWidget*, QScrollBar*> windows[] = {
        {&helps, helps.HScroll}, {&shops, shops.Hscroll}, {&triggers, triggers.HScroll},
        {&specials, specials.HScroll}, {&acoustics, acoustics.hscroll}};
    for (const auto& [window, bar] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        // Main windows hold their controls in the central widget; a window of another kind is its
        // own container. Geometry is relative to that parent, so the right one has to be picked
        // before comparing.
        auto* client = qobject_cast<QMainWindow*>(window) ? static_cast<QMainWindow*>(window)->centralWidget() : window;
        for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(client->rect().contains(control->geometry())) << control->objectName().toStdString();
        const QRect r = bar->geometry();
        EXPECT_GE(r.left(), 3);
        // QRect's right() is the last pixel inside, one less than the width. In a client 300 wide
        // the last pixel is 299, and a bar ending at 296 leaves 3 free, the same as on the left;
        // the bottom edge works alike.
        EXPECT_LE(r.right(), client->width() - 4);
        EXPECT_LE(r.bottom(), client->height() - 4);
    }
    acoustics.hide();
}

// An area header for the stock files that hold only helps, so that they can be opened.
const std::string HelpHeader = test::Crlf({"#AREA", "help.are~", "Helps~", "{ 1 1} Helps~", "0 0", ""});

// Every stock help shown and committed without an edit: the file saves as it did.
TEST(StockRecords, HelpsWalkedUntouchedSaveUnchanged)
{
    if (!std::filesystem::exists(test::CorpusDir()))
        GTEST_SKIP() << "no corpus at " << test::CorpusDir();
    test::Program p;
    test::TempDir dir;
    TMainForm& main = *p.set().MainForm;
    auto& helps = *p.set().Get<THelpForm>();
    int walked = 0;
    for (const char* name : {"help.are", "group.are", "rom.are", "proto.are"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path in = dir.path() / name;
        test::WriteFile(in, HelpHeader + test::ReadFile(test::CorpusDir() / name));
        p.dialogs.ChooseFile(QString::fromStdString(in.string()));
        main.ffnen1->trigger();
        NoStatus quiet;
        // Taken after the file was read and before the editor is opened, so a difference later on
        // can only come from walking through the helps.
        const std::string before = AreaText(p.area, FileForm::WithCoords, quiet);
        main.Helps1->trigger();
        for (int i = 1; i <= p.area.Helps.Count(); ++i, ++walked) {
            // Each step leaves the help before it, which gives the editor a chance to commit it.
            // If a text came back from the widgets in another form, it would count as an edit
            // here.
            helps.HScroll->setValue(i);
            ASSERT_EQ(helps.ShownHelp(), i);
            ASSERT_FALSE(helps.HoldsEdits()) << i;
        }
        // Commits the last help, which no further step of the scroll bar has left.
        helps.BOk->click();
        EXPECT_EQ(AreaText(p.area, FileForm::WithCoords, quiet), before);
        EXPECT_FALSE(p.area.AreaModified);
    }
    // Guards against passing for nothing: if the files were read without any helps, the loop would
    // not run and all the comparisons would still hold.
    EXPECT_GT(walked, 100);
    p.dialogs.Log.clear();
}

// The section editors on stock records and the sample trigger, as pictures to look at.
TEST(Gallery, SectionEditorsOnStockRecords)
{
    const std::filesystem::path midgaard = test::CorpusDir() / "midgaard.are";
    const std::filesystem::path help = test::CorpusDir() / "help.are";
    if (!std::filesystem::exists(midgaard) || !std::filesystem::exists(help))
        GTEST_SKIP() << "no corpus at " << test::CorpusDir();
    test::Program p;
    TMainForm& main = *p.set().MainForm;
    const QDir folder(QStringLiteral(TIRNEL_GALLERY_DIR));
    // Creates the folder itself with its parents. Without it the pictures could not be saved.
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const auto picture = [&folder](QWidget& window, const char* name) {
        const QString file = folder.filePath(QLatin1String(name));
        // The picture's format follows from the ending of the file name, so each name has to carry
        // ".png".
        EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
    };
    const auto open = [&](const std::filesystem::path& file) {
        p.dialogs.ChooseFile(QString::fromStdString(file.string()));
        main.ffnen1->trigger();
    };

    open(midgaard);
    auto& shops = *p.set().Get<TShopForm>();
    main.Shops1->trigger();
    shops.SelectShop(4);  // the weaponsmith, who buys types that have no name
    shops.ListTraded->setCurrentRow(1);
    picture(shops, "ShopForm-midgaard.png");
    auto& specials = *p.set().Get<TSpecialForm>();
    main.Specials1->trigger();
    picture(specials, "SpecialForm-midgaard.png");
    specials.hide();
    shops.hide();

    // The stock helps stand in files without an area header of their own.
    test::TempDir dir;
    const std::filesystem::path helpArea = dir.path() / "help.are";
    test::WriteFile(helpArea, HelpHeader + test::ReadFile(help));
    open(helpArea);
    auto& helps = *p.set().Get<THelpForm>();
    main.Helps1->trigger();
    helps.SelectHelp(3);
    picture(helps, "HelpForm-help.png");
    helps.hide();

    open(test::SourceDir() / "samples" / "tirnel.are");
    auto& triggers = *p.set().Get<TTriggerForm>();
    main.Triggers1->trigger();
    QEvent enter(QEvent::Enter);
    // Right after the window is shown a value field brings up no help. Passing over another field
    // first makes the signal's help appear for rV0, so the picture shows the help memo filled.
    QCoreApplication::sendEvent(triggers.slevel, &enter);
    QCoreApplication::sendEvent(triggers.rV0, &enter);
    picture(triggers, "TriggerForm-sample.png");
    test::WhenModal([&](QWidget& dialog) {
        // The picture has to be taken inside the callback, while the dialog is open: the click
        // below comes back only after Ok has closed it.
        picture(dialog, "AcusticForm-sample.png");
        p.set().Get<TAcusticForm>()->BOk->click();
    });
    triggers.BAcustic->click();
    triggers.hide();
    p.dialogs.Log.clear();
}

}  // namespace
}  // namespace tirnel
