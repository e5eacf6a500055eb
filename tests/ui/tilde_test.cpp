#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "platform/tilde_guard.h"
#include "shell/mainform.h"
#include "ui_support.h"

namespace tirnel {
namespace {

std::string NameOf(const QWidget& w)
{
    const QWidget* named = w.objectName().isEmpty() && w.parentWidget() ? w.parentWidget() : &w;  // a combo box's edit
    return (w.window()->objectName() + "/" + named->objectName()).toStdString();
}

// A field that no record has enabled yet takes typing all the same, for the test.
void Enable(QWidget& field)
{
    for (QWidget* w = &field; w && !w->isWindow(); w = w->parentWidget())
        w->setEnabled(true);
}

// Every field a builder can type into, in every window of the program.
TEST(Tildes, NoTextFieldOfAnyWindowTakesOne)
{
    test::Program p;
    int fields = 0;
    int memos = 0;
    for (const WindowEntry& e : WindowRegistry()) {
        QWidget* window = p.set().Of(e.Id);
        if (!window)
            continue;
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            // A number box's own edit takes digits only.
            if (field->isReadOnly() || qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
                continue;
            ++fields;
            Enable(*field);
            field->clear();
            QTest::keyClicks(field, "a~b");
            EXPECT_EQ(field->text(), QStringLiteral("a-b")) << NameOf(*field);
        }
        for (QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>()) {
            if (memo->isReadOnly())
                continue;
            ++memos;
            Enable(*memo);
            memo->clear();
            QTest::keyClicks(memo, "He smiles.");
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, "~ and waves.");
            QCoreApplication::processEvents();  // a memo looks once the edit is done
            EXPECT_EQ(memo->toPlainText(), QStringLiteral("He smiles.\n- and waves.")) << NameOf(*memo);
        }
    }
    // The header fields, the records' fields, the room's and the dialogs'.
    EXPECT_GE(fields, 60);
    EXPECT_GE(memos, 7);
}

TEST(Tildes, PastedOnesBecomeStandInsAndTheFieldSaysSo)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* memo = new QPlainTextEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    GuardTildesIn(window);
    window.show();

    QGuiApplication::clipboard()->setText(QStringLiteral("the ~old~ miller"));
    field->paste();
    EXPECT_EQ(field->text(), QStringLiteral("the -old- miller"));
    EXPECT_EQ(QToolTip::text(), TildeNotice());
    combo->lineEdit()->paste();
    EXPECT_EQ(combo->currentText(), QStringLiteral("the -old- miller"));
    memo->paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("the -old- miller"));

    // The typed "~" is a typed stand-in, one step of the memo's undo with what was typed before.
    memo->clear();
    QTest::keyClicks(memo, "ab~");
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab-"));
    EXPECT_EQ(memo->textCursor().position(), 3);
    memo->undo();
    EXPECT_FALSE(memo->toPlainText().contains(u'~')) << memo->toPlainText().toStdString();
    EXPECT_FALSE(memo->toPlainText().contains(u'-')) << memo->toPlainText().toStdString();
    // A pasted one is taken back in two steps, the stand-in first, and no undo is refused.
    memo->clear();
    memo->paste();
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("the -old- miller"));
    memo->undo();
    QCoreApplication::processEvents();
    memo->undo();
    QCoreApplication::processEvents();
    EXPECT_EQ(memo->toPlainText(), QString());
}

// A file that holds a "~" inside a text opens with a "-" in its place, said once, and the area
// saves at once, unchanged, with nothing asked.
TEST(Tildes, AFileWhoseTextsHoldOneOpensAndSavesAtOnce)
{
    test::TempDir dir;
    const auto file = dir.path() / "mill.are";
    test::WriteFile(file, "#AREA\nmill.are~\nThe ~ Mill~\n{ 1 50} Someone   Mill~\n9000 9099\n\n#HELPS\n0 $~\n\n"
                          "#MOBILES\n#0\n\n#OBJECTS\n#0\n\n#ROOMS\n#9002\nThe Grinding Room~\nA dusty~ mill.\n~\n"
                          "0 0 0\nS\n#0\n\n#RESETS\nS\n\n#SHOPS\n0\n\n#SPECIALS\nS\n\n#$\n");
    test::Program p;
    TMainForm& main = *p.set().MainForm;
    p.dialogs.ChooseFile(QString::fromStdString(file.string()));
    main.ffnen1->trigger();
    ASSERT_EQ(p.dialogs.Log.size(), 2) << p.dialogs.Log.join(u'\n').toStdString();
    EXPECT_EQ(p.dialogs.Log[1],
              QStringLiteral("warning:2 texts with a ~ inside them (the area header, room #9002) were read with a - in "
                             "place of each: a server would end a text at its first ~, and a save writes the -."));
    EXPECT_EQ(main.aname->text(), QStringLiteral("The - Mill"));
    EXPECT_FALSE(p.area.AreaModified);

    main.Speichern1->trigger();
    EXPECT_EQ(p.dialogs.Log.size(), 2) << p.dialogs.Log.join(u'\n').toStdString();
    const std::string saved = test::ReadFile(file);
    EXPECT_NE(saved.find("\r\nThe - Mill~\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nA dusty- mill.\r\n~\r\n"), std::string::npos);
    EXPECT_FALSE(p.area.AreaModified);
}

TEST(Tildes, TextsThatTheProgramShowsAreShownAsTheyAre)
{
    // A text the program puts into a field is shown as it is (none read from a file holds a "~");
    // the save names a record that holds one.
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* memo = new QPlainTextEdit(&window);
    GuardTildesIn(window);
    field->setText(QStringLiteral("the ~old~ miller"));
    memo->setPlainText(QStringLiteral("He smiles.\n~ and waves."));
    QCoreApplication::processEvents();
    EXPECT_EQ(field->text(), QStringLiteral("the ~old~ miller"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("He smiles.\n~ and waves."));
    // Typed into, the field gives up the ones it held.
    field->setFocus();
    field->end(false);
    QTest::keyClicks(field, "s");
    EXPECT_EQ(field->text(), QStringLiteral("the -old- millers"));
}

}  // namespace
}  // namespace tirnel
