#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/record_window.h"
#include "platform/scripted_dialogs.h"
#include "record_editor_support.h"

namespace tirnel {
namespace {

using test::TTestEditor;

THelpRec& AddHelp(AreaModel& area, std::string_view level, std::string_view keywords, std::string_view text)
{
    THelpRec& h = *area.Helps.AppendNew();
    h.Level = level;
    h.Keywords = keywords;
    h.Text.set(text);
    return h;
}

class Protocol : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddHelp(area, "1", "one", "first\r\ntext");
        AddHelp(area, "2", "two", "second");
        AddHelp(area, "3", "three", "third");
        editor.protocol.SetScrollRange(1, 3);
    }
    AreaModel area;
    TTestEditor editor{area};
};

TEST_F(Protocol, SelectCommitsTheShownRecordCutToItsWidthsThenShowsTheNext)
{
    editor.SelectHelp(1);
    EXPECT_EQ(editor.keywords->text(), QStringLiteral("one"));
    EXPECT_EQ(editor.text->toPlainText(), QStringLiteral("first\ntext"));
    editor.level->setText(QStringLiteral("123456789"));
    editor.text->setPlainText(QStringLiteral("new\nlines"));
    editor.SelectHelp(2);
    EXPECT_EQ(area.Helps[1].Level, "12345678");
    EXPECT_EQ(area.Helps[1].Text.str(), "new\r\nlines");
    EXPECT_EQ(area.Helps[1].Keywords, "one");
    EXPECT_EQ(editor.keywords->text(), QStringLiteral("two"));
    EXPECT_EQ(editor.protocol.Shown(), 2);
    EXPECT_EQ(editor.HScroll->value(), 2);
    // Committing a changed record is a change of the area.
    EXPECT_TRUE(area.AreaModified);
}

TEST_F(Protocol, OutsideOneToCountShowsNoneAfterCommitting)
{
    for (const int i : {0, -1, 4}) {
        SCOPED_TRACE(i);
        editor.SelectHelp(3);
        editor.keywords->setText(QStringLiteral("changed %1").arg(i));
        editor.SelectHelp(i);
        EXPECT_EQ(area.Helps[3].Keywords, "changed " + std::to_string(i));
        EXPECT_EQ(editor.protocol.Shown(), i);
        EXPECT_FALSE(editor.protocol.ShowsRecord());
        EXPECT_TRUE(editor.keywords->text().isEmpty());
        EXPECT_TRUE(editor.text->toPlainText().isEmpty());
        // Typing now goes nowhere: there is no record to hold it.
        editor.keywords->setText(QStringLiteral("lost"));
        EXPECT_FALSE(editor.HoldsEdits());
        editor.SelectHelp(i);
        EXPECT_EQ(area.Helps[3].Keywords, "changed " + std::to_string(i));
    }
    EXPECT_EQ(editor.nonesShown, 6);
}

// A record shown and committed untouched keeps every byte, also where the controls cannot show it
// as it is: a lone line feed, an empty level that an edited field would store as "0", a byte the
// code page leaves undefined.
TEST_F(Protocol, AnUntouchedRecordIsCommittedExactlyAsItWas)
{
    AddHelp(area, "", std::string("odd \x81\x8d byte"), "lone\nfeed\r\nand\rreturn");
    const THelpRec before = area.Helps[4];
    editor.SelectHelp(4);
    EXPECT_EQ(editor.level->text(), QString());
    EXPECT_FALSE(editor.HoldsEdits());
    editor.SelectHelp(-1);
    EXPECT_EQ(area.Helps[4].Level, before.Level);
    EXPECT_EQ(area.Helps[4].Keywords, before.Keywords);
    EXPECT_EQ(area.Helps[4].Text, before.Text);
    EXPECT_FALSE(area.AreaModified);

    // Emptied by the user, a level becomes "0".
    editor.SelectHelp(2);
    editor.level->clear();
    EXPECT_TRUE(editor.HoldsEdits());
    editor.SelectHelp(0);
    EXPECT_EQ(area.Helps[2].Level, "0");
}

TEST_F(Protocol, HoldsEditsOnlyWhatACommitWouldChange)
{
    editor.SelectHelp(2);
    EXPECT_FALSE(editor.HoldsEdits());
    QTest::keyClicks(editor.keywords, QStringLiteral("x"));
    EXPECT_TRUE(editor.HoldsEdits());
    QTest::keyClick(editor.keywords, Qt::Key_Backspace);
    EXPECT_FALSE(editor.HoldsEdits());
    // Longer than the field, but cut to what it holds.
    area.Helps[2].Level = "12345678";
    editor.SelectHelp(2);
    editor.level->setText(QStringLiteral("123456789"));
    EXPECT_FALSE(editor.HoldsEdits());
    editor.SelectHelp(1);
    EXPECT_FALSE(area.AreaModified);
}

TEST_F(Protocol, TheScrollBarSelectsButTheEditorsOwnMovesDoNot)
{
    editor.SelectHelp(1);
    EXPECT_EQ(editor.selects, 1);
    editor.keywords->setText(QStringLiteral("edited"));
    editor.HScroll->setValue(3);  // the user moves it
    EXPECT_EQ(editor.selects, 2);
    EXPECT_EQ(editor.protocol.Shown(), 3);
    EXPECT_EQ(area.Helps[1].Keywords, "edited");

    editor.SelectHelp(2);  // moves the bar itself
    editor.protocol.SetScrollRange(1, 2);
    editor.protocol.SetScrollPosition(1);
    EXPECT_EQ(editor.selects, 3);
    EXPECT_EQ(editor.protocol.Shown(), 2);
    EXPECT_FALSE(editor.protocol.Guarded());
}

TEST_F(Protocol, ANewRecordIsShownAfterTheShownOneIsCommitted)
{
    editor.SelectHelp(1);
    editor.keywords->setText(QStringLiteral("kept"));
    area.Helps.AppendNew();
    editor.protocol.ShowNew(area.Helps.Count());
    EXPECT_EQ(area.Helps[1].Keywords, "kept");
    EXPECT_EQ(editor.protocol.Shown(), 4);
    EXPECT_EQ(editor.HScroll->maximum(), 4);
    EXPECT_EQ(editor.HScroll->value(), 4);
    EXPECT_EQ(editor.level->text(), QStringLiteral("1"));
    // A full table made nothing: nothing changes.
    editor.protocol.ShowNew(0);
    EXPECT_EQ(editor.protocol.Shown(), 4);
}

TEST_F(Protocol, DeleteAsksYesOrNoAndNeverCommitsTheDeletedRecord)
{
    ScriptedDialogs dialogs;
    const QString question = QStringLiteral("Do you really want to delete this help ?");
    const auto erase = [this](int i) { area.Helps.Remove(i); };

    editor.SelectHelp(2);
    editor.keywords->setText(QStringLiteral("typed"));
    dialogs.Answer(false);
    EXPECT_FALSE(editor.protocol.DeleteShown(dialogs, question, erase));
    EXPECT_EQ(area.Helps.Count(), 3);
    EXPECT_EQ(editor.protocol.Shown(), 2);

    dialogs.Answer(true);
    EXPECT_TRUE(editor.protocol.DeleteShown(dialogs, question, erase));
    EXPECT_EQ(dialogs.Log, QStringList(2, QStringLiteral("yesno:") + question));
    EXPECT_EQ(area.Helps.Count(), 2);
    EXPECT_EQ(editor.protocol.Shown(), 0);
    // The typed text belonged to the deleted record; the one now at 2 does not get it.
    editor.SelectHelp(1);
    EXPECT_EQ(area.Helps[2].Keywords, "three");

    // Nothing shown: no question.
    editor.SelectHelp(0);
    EXPECT_FALSE(editor.protocol.DeleteShown(dialogs, question, erase));
    EXPECT_EQ(dialogs.Log.size(), 2);
    EXPECT_EQ(dialogs.Unanswered, 0);
}

// The test editor with the window part every record editor has: its FormShow shows the first help.
struct FollowingEditor : TTestEditor {
    using TTestEditor::TTestEditor;
    int formShows = 0;
    RecordWindow<THelpRec> window{*this, protocol,
                                  [this] {
                                      ++formShows;
                                      SelectHelp(RecordCount() > 0 ? 1 : 0);
                                  },
                                  [this](int i) { SelectHelp(i); }, true};
};

// Shown, the first record; hidden or closed, the shown one committed; an area replaced under it
// commits nothing into the new area; destroyed while shown, it commits nothing either.
TEST_F(Protocol, TheWindowShowsOnShowCommitsOnHideAndCloseAndForgetsAReplacedArea)
{
    FollowingEditor window{area};
    window.protocol.SetScrollRange(1, 3);
    window.show();
    EXPECT_EQ(window.formShows, 1);
    EXPECT_EQ(window.protocol.Shown(), 1);
    window.keywords->setText(QStringLiteral("hidden"));
    window.hide();
    EXPECT_EQ(area.Helps[1].Keywords, "hidden");
    EXPECT_EQ(window.protocol.Shown(), 0);

    window.show();
    window.keywords->setText(QStringLiteral("closed"));
    window.close();
    EXPECT_EQ(area.Helps[1].Keywords, "closed");
    EXPECT_FALSE(window.isVisible());

    // Replaced while shown: the new first record is shown and the typed text goes nowhere.
    window.show();
    window.keywords->setText(QStringLiteral("old area"));
    area.Helps.Remove(1);
    window.window.AreaReplaced();
    EXPECT_EQ(window.formShows, 4);
    EXPECT_EQ(window.keywords->text(), QStringLiteral("two"));
    EXPECT_EQ(area.Helps[1].Keywords, "two");
    // Replaced while hidden: nothing shown, nothing committed.
    window.hide();
    window.protocol.Select(1);
    window.keywords->setText(QStringLiteral("old area"));
    window.window.AreaReplaced();
    EXPECT_EQ(window.protocol.Shown(), 0);
    EXPECT_EQ(area.Helps[1].Keywords, "two");

    auto shown = std::make_unique<FollowingEditor>(area);
    shown->show();
    shown->keywords->setText(QStringLiteral("destroyed"));
    shown.reset();
    EXPECT_EQ(area.Helps[1].Keywords, "two");
}

// The controls other than line edits and memos keep the same promise.
TEST(FieldBinder, ListsAndCheckBoxesKeepAValueTheyCannotShow)
{
    struct Rec {
        BoundedText<20> Sector = "0";
        BoundedText<20> Locks;
        BoundedText<32> Race;
    };
    QComboBox sector;
    sector.addItems({QStringLiteral("inside"), QStringLiteral("city"), QStringLiteral("field")});
    QCheckBox locked;
    QComboBox race;
    race.setEditable(true);
    race.addItems({QStringLiteral("human"), QStringLiteral("elf")});
    FieldBinder<Rec> binder;
    binder.Bind(ComboListField(sector, {"0", "1", "2"}), &Rec::Sector);
    binder.Bind(CheckField(locked, "1", "0"), &Rec::Locks);
    binder.Bind(ComboTextField(race), &Rec::Race);

    Rec odd{"-7", "3", "half-orc"};
    binder.Show(odd);
    EXPECT_EQ(sector.currentIndex(), -1);
    EXPECT_FALSE(locked.isChecked());
    EXPECT_EQ(race.currentText(), QStringLiteral("half-orc"));
    EXPECT_FALSE(binder.Store(odd));
    EXPECT_EQ(odd.Sector, "-7");
    EXPECT_EQ(odd.Locks, "3");

    sector.setCurrentIndex(2);
    locked.setChecked(true);
    race.setCurrentIndex(1);
    EXPECT_TRUE(binder.Differs(odd));
    EXPECT_TRUE(binder.Store(odd));
    EXPECT_EQ(odd.Sector, "2");
    EXPECT_EQ(odd.Locks, "1");
    EXPECT_EQ(odd.Race, "elf");
}

}  // namespace
}  // namespace tirnel
