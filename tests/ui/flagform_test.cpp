/*
 * Drives the dialog in which a builder ticks flags and gets back a field's text. A test builds a
 * small table with Table, hands it and the current text to SetupFlagForm, closes the form from
 * inside its modal loop, then reads FlagResult. The set-up must come before the form is run, since
 * it fills the boxes and resets the result. The later tests measure the layout with the real
 * tables and fonts, and reach the picker as an editor does, through the window context.
 */
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QFontInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include "document/document.h"
#include "mobobj/flagform.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/window_ops.h"
#include "ui_support.h"

namespace tirnel {
namespace {

// A table whose entry n has the code codes[n-1], the name "flag n" and the help "help n".
FlagTable Table(std::string_view codes)
{
    FlagTable table;
    // The digit in the name and help is the box number, one more than the index: Table("AB") gives
    // A with "flag 1" and B with "flag 2".
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        table.Entries.push_back({std::string(1, codes[i]), "flag " + n, "help " + n});
    }
    return table;
}

class FlagPicker : public ::testing::Test {
protected:
    void TearDown() override { test::ExpectAnswersUsed(); }

    // Boxes are numbered from 1 as in their object names, while CheckBoxes starts at 0. Nothing
    // checks the range, so n must be 1 to 32.
    QCheckBox& Box(int n) { return *form.CheckBoxes[static_cast<std::size_t>(n - 1)]; }
    std::vector<int> Checked()
    {
        std::vector<int> boxes;
        // A box beyond the table may still be checked but is hidden, so it does not count.
        // isHidden is used because isVisible is false for every box while the form itself is
        // closed.
        for (int n = 1; n <= 32; ++n)
            if (Box(n).isChecked() && !Box(n).isHidden())
                boxes.push_back(n);
        return boxes;
    }
    // Shows the picker modally and lets `answer` close it.
    ModalResult Run(std::function<void()> answer)
    {
        // The answer has to be registered first: ShowModal returns only after the form has been
        // closed, and the answer is what closes it.
        test::WhenModal([answer](QWidget&) { answer(); });
        return ShowModal(form);
    }

    // Must stay declared before the form, which is built from it. Members are destroyed in reverse
    // order, so the area also outlives the form.
    AreaModel area;
    TFlagForm form{area};
};

TEST_F(FlagPicker, BoxesStandInTenRowsOfThreeAndAnEleventhRowOfTwo)
{
    EXPECT_EQ(form.size(), QSize(503, 295));
    EXPECT_TRUE(form.font().bold());
    const int columns[] = {33, 189, 345};
    const int rows[] = {15, 33, 52, 71, 89, 107, 126, 145, 163, 182, 201};
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ(Box(n).objectName(), QStringLiteral("CheckBox%1").arg(n));
        // Box 30 gives row 29 / 3 = 9 and column 29 % 3 = 2, the point (345, 182). Boxes 31 and 32
        // leave the formula and take columns 0 and 1 of row 10, at y 201.
        const int row = n <= 30 ? (n - 1) / 3 : 10;
        const int column = n <= 30 ? (n - 1) % 3 : n - 31;
        EXPECT_EQ(Box(n).pos(), QPoint(columns[column], rows[row])) << n;
    }
    EXPECT_EQ(form.BOk->x(), 341);
    EXPECT_EQ(form.BCancel->x(), 419);
    EXPECT_EQ(form.Helptxt->geometry(), QRect(13, 241, 479, 43));
    EXPECT_TRUE(form.Helptxt->isReadOnly());
    EXPECT_EQ(form.Helptxt->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(form.BOk->isDefault());
    EXPECT_TRUE(form.Helptxt->toPlainText().isEmpty());
}

TEST_F(FlagPicker, OkGivesTheCheckedCodesInTableOrder)
{
    // Letters and numbers both come down to bits, the first table entry being 1. The text "24" is
    // 8 + 16, so boxes 4 and 5 are checked; "AA" is 1 + 1 = 2, so box 2 is. Once the checked set
    // differs from the start, the result is written anew from the boxes in table order, which
    // drops codes the table lacks: "XAZ" with box 2 added becomes "AB".
    const struct {
        const char* what;
        std::string_view codes;  // the table
        const char* current;
        std::vector<int> checked;  // boxes checked after SetupFlagForm
        std::vector<int> toggle;   // boxes the user then clicks
        const char* result;
    } cases[] = {
        {"none set", "ABD", "0", {}, {}, "0"},
        {"none set, one clicked", "ABD", "0", {}, {3}, "D"},
        {"all cleared", "ABD", "ABD", {1, 2, 3}, {1, 2, 3}, "0"},
        {"an empty field", "AB", "", {}, {2}, "B"},
        // Boxes left as they were keep the text exactly, whatever it holds.
        {"another order", "ABD", "DA", {1, 3}, {}, "DA"},
        {"another order, one clicked", "ABD", "DA", {1, 3}, {2}, "ABD"},
        {"a number shows its bits", "ABCDE", "24", {4, 5}, {}, "24"},
        {"a number, one clicked", "ABCDE", "24", {4, 5}, {1}, "ADE"},
        {"a letter twice is the next bit", "ABD", "AA", {2}, {}, "AA"},
        {"a letter twice, one clicked", "ABD", "AA", {2}, {3}, "BD"},
        {"codes the table lacks", "ABD", "XAZ", {1}, {}, "XAZ"},
        {"codes the table lacks, one clicked", "ABD", "XAZ", {1}, {2}, "AB"},
        {"a box clicked twice", "ABD", "XYZ", {}, {1, 1}, "XYZ"},
        {"case matters", "AB", "ab", {}, {}, "ab"},
        {"an empty table", "", "AB", {}, {}, "AB"},
    };
    // One form serves all the cases, so each set-up must also clear what the last round left: "an
    // empty field" ends with box 2 checked, and the next case expects only 1 and 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FlagTable table = Table(c.codes);
        form.SetupFlagForm(table, table.Count(), c.current, QStringLiteral("Action Flags"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Action Flags"));
        // The result holds the current text from the set-up on, before any button is pressed; that
        // is what a cancelled form hands back.
        EXPECT_EQ(form.FlagResult, c.current);
        EXPECT_EQ(Checked(), c.checked);
        MarkSaved(area);
        EXPECT_EQ(Run([&] {
                      // The click is aimed near the left edge because the default point, the
                      // middle of the widget, can miss the part of a wide box that reacts when its
                      // name is short.
                      for (const int n : c.toggle)
                          QTest::mouseClick(&Box(n), Qt::LeftButton, {}, QPoint(8, Box(n).height() / 2));
                      QTest::mouseClick(form.BOk, Qt::LeftButton);
                  }),
                  ModalResult::Ok);
        EXPECT_EQ(form.FlagResult, c.result);
        // The picker only answers; its caller stores the text.
        EXPECT_FALSE(area.AreaModified);
    }
}

TEST_F(FlagPicker, OkGivesThePickedTextAndEveryOtherWayOutLeavesItAsItWas)
{
    const FlagTable table = Table("ABCD");
    // No box is touched here, so Ok too must give "DB" and not the table order "BD". The ways out
    // differ in their ModalResult alone.
    const struct {
        const char* what;
        std::function<void(TFlagForm&)> close;
        ModalResult result;
        const char* flagResult;
    } ways[] = {
        {"Enter", [](TFlagForm& f) { QTest::keyClick(&f, Qt::Key_Return); }, ModalResult::Ok, "DB"},
        {"Ok", [](TFlagForm& f) { f.BOk->click(); }, ModalResult::Ok, "DB"},
        {"Cancel", [](TFlagForm& f) { f.BCancel->click(); }, ModalResult::Cancel, "DB"},
        {"Esc", [](TFlagForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }, ModalResult::Cancel, "DB"},
        {"close box", [](TFlagForm& f) { f.close(); }, ModalResult::Cancel, "DB"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        form.SetupFlagForm(table, table.Count(), "DB", QStringLiteral("Form Flags"));
        MarkSaved(area);
        EXPECT_EQ(Run([&] { way.close(form); }), way.result);
        EXPECT_EQ(form.FlagResult, way.flagResult);
        EXPECT_FALSE(area.AreaModified);
    }
}

TEST_F(FlagPicker, OnlyTheBoxesOfTheTableAreShownWithTheirNames)
{
    // The number shown is the smallest of the count, the table's size and the 32 boxes: three
    // entries with a count of 5 show 3, and 34 entries show 32.
    const struct {
        std::string_view codes;
        int count;
        int shown;
    } cases[] = {
        {"ABCDEFGHIJ", 10, 10},
        {"", 0, 0},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", 32, 32},
        {"ABC", 3, 3},
        // A count past the table or past the boxes shows what there is.
        {"ABC", 5, 3},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh", 34, 32},
    };
    // Shown before the loop because isVisible is true only while the parent is visible too. Each
    // set-up therefore works on an open form.
    form.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.codes));
        const FlagTable table = Table(c.codes);
        form.SetupFlagForm(table, c.count, "A", QStringLiteral("Flags"));
        // Goes through all 32 boxes, not just the shown ones, so that boxes of a larger table from
        // an earlier round are seen to be hidden again.
        for (int n = 1; n <= 32; ++n) {
            EXPECT_EQ(Box(n).isVisible(), n <= c.shown) << n;
            if (n <= c.shown) {
                EXPECT_EQ(Box(n).text(), QStringLiteral("flag %1").arg(n));
            }
        }
    }
    // A name is shown as written.
    FlagTable amp;
    // Qt takes a single ampersand in a button's text as the mark of a shortcut key, so the form
    // doubles it to have one drawn.
    amp.Entries.push_back({"A", "hit & run", ""});
    form.SetupFlagForm(amp, 1, "0", QStringLiteral("Flags"));
    EXPECT_EQ(Box(1).text(), QStringLiteral("hit && run"));
    form.hide();
}

TEST_F(FlagPicker, TheHelpOfTheBoxUnderThePointerOrWithTheFocus)
{
    const FlagTable table = Table("ABC");
    form.SetupFlagForm(table, table.Count(), "0", QStringLiteral("Flags"));
    form.show();
    QTest::mouseMove(&Box(2), QPoint(5, 5));
    EXPECT_EQ(form.Helptxt->toPlainText(), QStringLiteral("help 2"));
    Box(3).setFocus();
    // Focus arrives only once the window is active, which may take some turns of the event loop.
    // Without it the help below would still be that of box 2.
    ASSERT_TRUE(test::ProcessUntil([&] { return Box(3).hasFocus(); }));
    EXPECT_EQ(form.Helptxt->toPlainText(), QStringLiteral("help 3"));
    // The next use, perhaps of another table, shows no help of this one.
    form.hide();
    form.SetupFlagForm(table, table.Count(), "0", QStringLiteral("Wear Flags"));
    EXPECT_TRUE(form.Helptxt->toPlainText().isEmpty());
}

TEST_F(FlagPicker, TheCallerCutsTheResultToItsFieldsWidth)
{
    const FlagTable table = Table("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef");
    TRoomRec room;
    room.RoomFlags = "0";
    form.SetupFlagForm(table, table.Count(), room.RoomFlags, QStringLiteral("Room Flags"));
    Run([&] {
        for (int n = 1; n <= 25; ++n)
            Box(n).setChecked(true);
        form.BOk->click();
    });
    EXPECT_EQ(form.FlagResult, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    // The picker knows nothing of field widths and gives all 25 letters, A to Y. The assignment to
    // the field keeps the first 20, A to T.
    room.RoomFlags = form.FlagResult;
    EXPECT_EQ(room.RoomFlags, "ABCDEFGHIJKLMNOPQRST");
}

// Every flag table the program ships, as the editors hand them to the picker.
std::vector<std::pair<const char*, const FlagTable*>> ShippedTables(const TableFiles& t)
{
    // The pairs point into t, which must outlive them; the strings only label failures. The list
    // is kept by hand, so a table left out of it is not measured.
    return {{"actflg", &t.ActFlags},       {"actmflg", &t.ActMoreFlags}, {"aggimm", &t.AggImmFlags},
            {"affktflg", &t.AffectFlags},  {"Offnsflg", &t.OffFlags},    {"Resiflg", &t.ResistFlags},
            {"formflg", &t.FormFlags},     {"partflg", &t.PartFlags},    {"extraflg", &t.ExtraFlags},
            {"wearflg", &t.WearFlags},     {"roomflg", &t.RoomFlags},    {"tsflags", &t.SensorFlags},
            {"trelimm1", &t.ImmFlags1},    {"trelimm2", &t.ImmFlags2}};
}

// The fonts of a Debian desktop: DejaVu Sans at the sizes the desktops set by default.
TEST(FlagPickerHelp, EveryShippedHelpShowsWholeAtTheDesktopsFonts)
{
    test::OneWindow one;
    TFlagForm form(one.area);
    int longest = 0;  // lines, to show that the fonts do wrap the helps
    for (const int points : {9, 10, 11}) {
        QFont font(QStringLiteral("DejaVu Sans"), points);
        font.setBold(true);
        form.setFont(font);
        // QFontInfo tells the font really in use, not the one asked for. If the system put another
        // in its place, the measurements below would say nothing about DejaVu Sans.
        ASSERT_EQ(QFontInfo(form.Helptxt->font()).family(), QStringLiteral("DejaVu Sans"));
        for (const auto& [file, table] : ShippedTables(one.tables)) {
            SCOPED_TRACE(std::string(file) + " at " + std::to_string(points) + " points");
            form.SetupFlagForm(*table, table->Count(), "0", QStringLiteral("Flags"));
            form.show();
            EXPECT_TRUE(QRect(QPoint(), form.size()).contains(form.Helptxt->geometry()));
            for (int n = 1; n <= table->Count(); ++n) {
                form.CheckBoxMouseMove(n);
                // A separate cursor on the same document: moving it neither moves the memo's own
                // cursor nor scrolls, yet cursorRect can tell where the last line ends.
                QTextCursor end(form.Helptxt->document());
                end.movePosition(QTextCursor::End);
                // Laid out as the user sees it, then nothing to scroll and the last line inside.
                form.Helptxt->ensureCursorVisible();
                EXPECT_EQ(form.Helptxt->verticalScrollBar()->value(), 0) << n;
                EXPECT_EQ(form.Helptxt->verticalScrollBar()->maximum(), 0) << n;
                EXPECT_LE(form.Helptxt->cursorRect(end).bottom(), form.Helptxt->viewport()->height()) << n;
                longest = std::max(longest, form.Helptxt->document()->firstBlock().layout()->lineCount());
            }
            form.hide();
        }
    }
    // At least one help must wrap to three lines, or the checks above would have passed on texts
    // too short to test the memo's height.
    EXPECT_GE(longest, 3);
}

// No box lies under a button or the memo, nor under another box, whatever the count.
TEST(FlagPickerHelp, NoBoxIsCoveredAt30And31Entries)
{
    AreaModel area;
    TFlagForm form(area);
    const FlagTable table = Table("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef");
    // Thirty entries just fill the ten full rows; 31 and 32 open the eleventh, which leaves out
    // the third column because Ok begins at x 341 and that column at 345.
    for (const int count : {30, 31, 32}) {
        SCOPED_TRACE(count);
        form.SetupFlagForm(table, count, "0", QStringLiteral("Flags"));
        form.show();
        // Child geometry is given in the form's coordinates, so the form's area is taken from the
        // origin and not from its place on the screen.
        const QRect client(QPoint(), form.size());
        const QWidget* others[] = {form.BOk, form.BCancel, form.Helptxt};
        for (int n = 1; n <= count; ++n) {
            const QRect box = form.CheckBoxes[static_cast<std::size_t>(n - 1)]->geometry();
            EXPECT_TRUE(client.contains(box)) << n;
            for (const QWidget* other : others)
                EXPECT_FALSE(box.intersects(other->geometry())) << n << " under " << other->objectName().toStdString();
            for (int m = n + 1; m <= count; ++m)
                EXPECT_FALSE(box.intersects(form.CheckBoxes[static_cast<std::size_t>(m - 1)]->geometry())) << n << m;
        }
        EXPECT_FALSE(form.BOk->geometry().intersects(form.Helptxt->geometry()));
        form.hide();
    }
}

}  // namespace
}  // namespace tirnel

namespace tirnel {
namespace {

// Editors reach the picker through their context: set up, shown modally, the result returned.
TEST(FlagPickerInTheContext, PickFlagsRunsThePickerAndGivesItsResult)
{
    test::Program p;
    // The namespace is spelled out because the fixture above has the same name, and the plain name
    // would find the fixture here.
    tirnel::FlagPicker* picker = p.windows->Context().flags;
    ASSERT_TRUE(picker);
    const FlagTable table = Table("ABCD");
    test::WhenModal([&](QWidget&) {
        EXPECT_EQ(p.set().FlagForm()->windowTitle(), QStringLiteral("Act Flags"));
        // Index 2 is the third box, code C. With A already set from the current text, Ok gives
        // "AC".
        p.set().FlagForm()->CheckBoxes[2]->setChecked(true);
        p.set().FlagForm()->BOk->click();
    });
    EXPECT_EQ(picker->PickFlags(table, 4, "A", QStringLiteral("Act Flags")), "AC");
    EXPECT_FALSE(p.area.AreaModified);
    // After Cancel the text comes back in its own order, "DA", so a caller can store the answer
    // without asking how the form was closed.
    test::WhenModal([&](QWidget&) { p.set().FlagForm()->BCancel->click(); });
    EXPECT_EQ(picker->PickFlags(table, 4, "DA", QStringLiteral("Act Flags")), "DA");
}

}  // namespace
}  // namespace tirnel
