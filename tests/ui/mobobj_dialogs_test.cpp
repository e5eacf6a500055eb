/*
 * Checks the three dialogs that edit the lists belonging to an object: its applies, extra
 * descriptions and affect lines. Most tests fill a dialog directly and end it with done(), which
 * stores the fields without running a modal loop. The others open it from the object editor, to
 * cover the button and the choice of object. In both cases the checks read the object's record in
 * the area and, where it matters, the modified flag and the dialog log.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "document/document.h"
#include "mobobj/appliesform.h"
#include "mobobj/objflagform.h"
#include "mobobj/objform.h"
#include "mobobj/oextraform.h"
#include "mobobj_support.h"
#include "platform/convert.h"

namespace tirnel {
namespace {

using test::OneWindowOnStock;

// Returns the record inside the area, not a copy, so a test can read from it what the dialog
// stored. The pairs keep the order given and may repeat a location, which the tests rely on.
TObjRec& ObjectWithApplies(AreaModel& area, std::initializer_list<std::pair<const char*, const char*>> applies)
{
    TObjRec& o = *area.Objs.AppendNew();
    for (const auto& [location, modifier] : applies)
        *o.Applies.Add() = TApplyRec{location, modifier};
    return o;
}

using test::AppliesOf;
using test::Pairs;

TEST(AppliesForm, EveryStockObjectOpenedAndClosedLeavesTheFileAsItWas)
{
    std::vector<std::filesystem::path> files;
    // With an error code, a missing folder gives an empty listing instead of an exception, and the
    // test is then skipped.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(test::CorpusDir(), ec))
        if (entry.path().extension() == ".are")
            files.push_back(entry.path());
    if (files.empty())
        GTEST_SKIP() << "no stock areas";
    int objects = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        OneWindowOnStock w(file.filename().string().c_str());
        TAppliesForm form(w.context);
        // The baseline is the area as saved after loading, not the file on disk. Differences in
        // layout between the file and the writer therefore do not count against the dialog.
        const std::string before = w.Saved();
        for (auto& o : w.area.Objs) {
            form.FormShow(*o);
            form.done(QDialog::Accepted);
            ++objects;
        }
        EXPECT_EQ(w.Saved(), before);
        EXPECT_FALSE(w.area.AreaModified);
        // A location without a field may be reported, but no other message or question is
        // accepted.
        for (const QString& line : w.dialogs.Log)
            EXPECT_TRUE(line.startsWith(QStringLiteral("information:Invalid location:"))) << line.toStdString();
    }
    // Guards against passing because hardly any objects were read.
    EXPECT_GT(objects, 1000);
}

TEST(AppliesForm, ShowsEachLocationInItsFieldAndKeepsWhatNoFieldShows)
{
    OneWindowOnStock w;
    // One pair for a field whose place follows its location, one for location 20, which two fields
    // can store, and one for location 8, which no field shows.
    TObjRec& o = ObjectWithApplies(w.area, {{"1", "2"}, {"20", "-1"}, {"8", "3"}});
    TAppliesForm form(w.context);
    form.FormShow(o);
    EXPECT_EQ(form.Edits[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(form.Edits[19]->text(), QStringLiteral("-1"));
    // This field also stores location 20, but a stored 20 is shown in field 19 only.
    EXPECT_TRUE(form.Edits[13]->text().isEmpty());
    EXPECT_EQ(w.dialogs.Log, QStringList{QStringLiteral("information:Invalid location:8")});

    // "paralysis:" stores location 20 at the end; the window's close box stores once.
    form.Edits[13]->setText(QStringLiteral("-4"));
    // Only the number at the start is kept, so "+3 extra" is stored as "+3" with its sign.
    form.Edits[0]->setText(QStringLiteral("+3 extra"));
    form.show();
    form.close();
    // A changed pair keeps its place and the new one goes to the end. The pair for location 8
    // stays although no field showed it, and location 20 now occurs twice.
    EXPECT_EQ(AppliesOf(o), (Pairs{{"1", "+3"}, {"20", "-1"}, {"8", "3"}, {"20", "-4"}}));
    EXPECT_TRUE(w.area.AreaModified);
    form.FormShow(o);
    // With two pairs for location 20, the later one is shown: -4 rather than -1.
    EXPECT_EQ(form.Edits[19]->text(), QStringLiteral("-4"));
    // A field holding only blanks removes its pair. Just the pair that was shown goes, so the
    // earlier one with -1 is left.
    form.Edits[19]->setText(QStringLiteral("   "));
    form.done(QDialog::Accepted);
    EXPECT_EQ(AppliesOf(o), (Pairs{{"1", "+3"}, {"20", "-1"}, {"8", "3"}}));
}

TEST(AppliesForm, OpenedFromTheObjectEditor)
{
    test::Program p;
    // Location 18 appears in field 11, so a field's index cannot be taken as its location minus
    // one throughout.
    TObjRec& o = ObjectWithApplies(p.area, {{"18", "2"}});
    auto& form = *p.set().Get<TObjForm>();
    form.show();
    // Has to be set up before the click below, which does not return until the modal dialog is
    // closed.
    test::WhenModal([&](QWidget& dialog) {
        auto* applies = qobject_cast<TAppliesForm*>(&dialog);
        ASSERT_TRUE(applies);
        EXPECT_EQ(applies->Edits[11]->text(), QStringLiteral("2"));
        QTest::keyClicks(applies->Edits[1], QStringLiteral("1"));
        applies->BOk->click();
    });
    form.BApplies->click();
    EXPECT_EQ(AppliesOf(o), (Pairs{{"18", "2"}, {"2", "1"}}));
}

TEST(OExtraForm, AddEditStepDeleteAndLeaveUntouched)
{
    OneWindowOnStock w;
    TObjRec& o = *w.area.Objs.AppendNew();
    TOExtraForm form(w.context);
    // The object has no entries yet, so asking for entry 1 leaves the dialog on 0 with its fields
    // disabled.
    form.SetObject(o);
    form.ShowExtra(1);
    EXPECT_FALSE(form.keyword->isEnabled());
    EXPECT_FALSE(form.extratext->isEnabled());
    EXPECT_EQ(form.Current(), 0);

    form.BAdd->click();
    EXPECT_TRUE(form.keyword->isEnabled());
    EXPECT_EQ(form.LBactextra->text(), QStringLiteral("1"));
    form.keyword->setText(QStringLiteral("plaque"));
    form.extratext->setPlainText(QStringLiteral("It reads:\nkeep out"));
    // Adding a second entry first stores the text typed for "plaque"; otherwise it would be lost
    // when the fields are emptied.
    form.BAdd->click();
    form.keyword->setText(QStringLiteral("second"));
    EXPECT_EQ(form.maxextra->text(), QStringLiteral("2"));
    // Stepping back stores "second" in entry 2 before entry 1 is shown.
    form.Hscroll->setValue(1);
    EXPECT_EQ(form.keyword->text(), QStringLiteral("plaque"));
    form.done(QDialog::Accepted);
    ASSERT_EQ(o.Extras.Count(), 2);
    EXPECT_EQ(o.Extras[1].Text.str(), "It reads:\r\nkeep out");
    EXPECT_EQ(o.Extras[2].Keywords, "second");

    // Shown and left untouched: nothing changes.
    MarkSaved(w.area);
    form.SetObject(o);
    form.ShowExtra(1);
    form.Hscroll->setValue(2);
    form.done(QDialog::Accepted);
    EXPECT_FALSE(w.area.AreaModified);

    form.SetObject(o);
    form.ShowExtra(1);
    w.dialogs.Answer(false);
    form.BDelete->click();
    EXPECT_EQ(o.Extras.Count(), 2);
    w.dialogs.Answer(true);
    // Entry 1 goes and the second one moves into its place, so the dialog stays on number 1 but
    // shows "second".
    form.BDelete->click();
    ASSERT_EQ(o.Extras.Count(), 1);
    EXPECT_EQ(form.keyword->text(), QStringLiteral("second"));
    EXPECT_TRUE(w.area.AreaModified);
    EXPECT_EQ(w.dialogs.Log, QStringList(2, QStringLiteral("yesno:Do you really want to delete this extra description ?")));

    // Fills the list directly up to its limit of 32. The dialog then has to show an entry again
    // before Add is tried, which must leave the count alone.
    while (!o.Extras.Full())
        o.Extras.Add();
    form.ShowExtra(1);
    form.BAdd->click();
    EXPECT_EQ(o.Extras.Count(), 32);
    form.done(QDialog::Accepted);
}

TEST(OExtraForm, OpenedFromTheObjectEditorOnEntryOne)
{
    test::Program p;
    TObjRec& o = *p.area.Objs.AppendNew();
    o.Extras.Add()->Keywords = "first";
    o.Extras.Add()->Keywords = "second";
    auto& form = *p.set().Get<TObjForm>();
    form.show();
    test::WhenModal([&](QWidget& dialog) {
        auto* extras = qobject_cast<TOExtraForm*>(&dialog);
        ASSERT_TRUE(extras);
        EXPECT_EQ(extras->keyword->text(), QStringLiteral("first"));
        extras->Hscroll->setValue(2);
        extras->keyword->setText(QStringLiteral("changed"));
        // Closing the window stores the entry just as accepting the dialog does.
        extras->close();
    });
    form.BExtras->click();
    EXPECT_EQ(o.Extras[2].Keywords, "changed");
}

// The lines hold where, location, modifier and bits. Their where letters cover a lower case "r",
// which still checks its button, an "X" that matches none of the four, and a plain "A".
TEST(ObjFlagForm, ShowsEditsAddsAndDeletesAffectLines)
{
    OneWindowOnStock w;
    TObjRec& o = *w.area.Objs.AppendNew();
    *o.Affects.Add() = TAffectRec{"r", "0", "0", "H"};
    *o.Affects.Add() = TAffectRec{"X", "1", "2", "A"};
    *o.Affects.Add() = TAffectRec{"A", "0", "0", "C"};
    TObjFlagForm form(w.context);
    form.FormShow(o);
    EXPECT_EQ(form.Current(), 1);
    EXPECT_TRUE(form.resistant->isChecked());
    EXPECT_EQ(form.bits->text(), QStringLiteral("H"));
    EXPECT_EQ(form.maxflag->text(), QStringLiteral("3"));
    form.Hscroll->setValue(2);
    for (QRadioButton* r : {form.affect, form.immune, form.resistant, form.vulnerable})
        EXPECT_FALSE(r->isChecked());
    EXPECT_EQ(form.location->text(), QStringLiteral("1"));
    form.Hscroll->setValue(3);
    EXPECT_TRUE(form.affect->isChecked());
    form.done(QDialog::Accepted);
    EXPECT_EQ(o.Affects[1].Where, "r") << "shown and left, the where keeps its letter";
    EXPECT_FALSE(w.area.AreaModified);

    // The bits through the picker with the table the where calls for.
    form.FormShow(o);
    w.flags.Answers = {"BD"};
    // Has to come before the picker is opened, since the checked button decides its table and
    // caption. The stored line still says "r" at this point.
    form.vulnerable->click();
    form.BAffects->click();
    ASSERT_EQ(w.flags.Asked.size(), 1u);
    EXPECT_EQ(w.flags.Asked[0].Table, &w.tables.ResistFlags);
    EXPECT_EQ(w.flags.Asked[0].Caption, QStringLiteral("Vulnerability Flags"));
    EXPECT_EQ(w.flags.Asked[0].Current, "H");
    form.modifier->setText(QStringLiteral("-5"));
    form.Hscroll->setValue(2);
    EXPECT_EQ(o.Affects[1], (TAffectRec{"V", "0", "-5", "BD"}));
    EXPECT_TRUE(w.area.AreaModified);

    form.BAdd->click();
    EXPECT_EQ(form.Current(), 4);
    EXPECT_TRUE(form.affect->isChecked());
    form.location->setText(QStringLiteral("18"));
    w.dialogs.Answer(true);
    form.Hscroll->setValue(2);
    form.BDelete->click();
    form.done(QDialog::Accepted);
    ASSERT_EQ(o.Affects.Count(), 3);
    EXPECT_EQ(o.Affects[2].Bits, "C");
    // Only the location was typed; the other values are those a new line starts with.
    EXPECT_EQ(o.Affects[3], (TAffectRec{"A", "18", "0", "0"}));
    EXPECT_EQ(w.dialogs.Log, QStringList{QStringLiteral("yesno:Do you really want to delete this affect line ?")});
}

TEST(ObjFlagForm, AnObjectWithoutAffectLinesShowsNone)
{
    test::Program p;
    TObjRec& o = *p.area.Objs.AppendNew();
    auto& form = *p.set().Get<TObjForm>();
    form.show();
    test::WhenModal([&](QWidget& dialog) {
        auto* affects = qobject_cast<TObjFlagForm*>(&dialog);
        ASSERT_TRUE(affects);
        EXPECT_EQ(affects->windowTitle(), QStringLiteral("Flags"));
        EXPECT_FALSE(affects->location->isEnabled());
        EXPECT_FALSE(affects->BAffects->isEnabled());
        // The scroll bar keeps a maximum of 1 even without lines, so its maximum cannot be read as
        // the number of lines.
        EXPECT_EQ(affects->Hscroll->maximum(), 1);
        // Add comes first, because without a line there is nothing for the where button to change.
        affects->BAdd->click();
        affects->immune->click();
        affects->BOk->click();
    });
    form.BFlags->click();
    ASSERT_EQ(o.Affects.Count(), 1);
    EXPECT_EQ(o.Affects[1].Where, "I");
}

}  // namespace
}  // namespace tirnel
