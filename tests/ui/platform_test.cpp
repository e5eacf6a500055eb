#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include "model/cp1252.h"
#include "platform/convert.h"
#include "platform/qt_dialogs.h"
#include "ui_support.h"

namespace tirnel {
namespace {

TEST(Convert, EveryByteOfTheCodePageGoesToUnicodeAndBack)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const QString text = FromModel(byte);
        ASSERT_EQ(text.size(), 1) << b;
        EXPECT_EQ(static_cast<char32_t>(text[0].unicode()), Cp1252ToUnicode(static_cast<unsigned char>(b))) << b;
        EXPECT_EQ(ToModel(text), byte) << b;
    }
    // A few that differ from Latin-1.
    EXPECT_EQ(FromModel("\x80\x8A\x99\x9F"), QStringLiteral(u"\u20AC\u0160\u2122\u0178"));
    EXPECT_EQ(FromModel("caf\xE9"), QStringLiteral(u"caf\u00E9"));
}

TEST(Convert, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    EXPECT_EQ(ToModel(QStringLiteral(u"\u03A9mega")), "?mega");
    // One character outside the basic plane is one "?", not two.
    EXPECT_EQ(ToModel(QString::fromUcs4(U"a\U0001F600b")), "a?b");
    EXPECT_EQ(ToModel(QStringLiteral(u"\u20AC 5")), "\x80 5");
}

TEST(Convert, MemosUseNewlinesInsideAndCrLfInTheModel)
{
    const struct {
        const char* model;
        QString memo;
    } cases[] = {
        {"", QString()},
        {"one", QStringLiteral("one")},
        {"one\r\ntwo\r\n", QStringLiteral("one\ntwo\n")},
        {"\r\n\r\n", QStringLiteral("\n\n")},
        {"m\xFC" "de\r\n", QStringLiteral(u"m\u00FCde\n")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemoFromModel(c.model), c.memo) << c.model;
        EXPECT_EQ(MemoToModel(c.memo), c.model) << c.model;
    }
    // What the control may hand back besides "\n": a pasted CR LF, a line break typed with Shift+Enter.
    EXPECT_EQ(MemoToModel(QStringLiteral("a\r\nb")), "a\r\nb");
    EXPECT_EQ(MemoToModel(QStringLiteral(u"a\u2028b\u2029c")), "a\r\nb\r\nc");
}

TEST(Convert, MessagesNameFilesInTheirOwnEncoding)
{
    // A path from the file system is UTF-8; a text from the area is Windows-1252.
    EXPECT_EQ(MessageText("Cannot open /tmp/\xC3\xA9t\xC3\xA9.are: No such file"),
              QStringLiteral(u"Cannot open /tmp/\u00E9t\u00E9.are: No such file"));
    EXPECT_EQ(MessageText("The section #F\xD6\xD6 is unknown"), QStringLiteral(u"The section #F\u00D6\u00D6 is unknown"));
    EXPECT_EQ(PathToModel(QStringLiteral(u"/tmp/\u00E9.are")), "/tmp/\xC3\xA9.are");
}

TEST(QtFileFilter, PairsBecomeQtFiltersAndAllFilesMatchesNamesWithoutADot)
{
    EXPECT_EQ(QtFileFilter(QStringLiteral("Area files (*.are)|*.are|All files (*.*)|*.*")),
              QStringLiteral("Area files (*.are);;All files (*)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Texts|*.txt;*.doc")), QStringLiteral("Texts (*.txt *.doc)"));
    EXPECT_EQ(QtFileFilter(QString()), QString());
}

// A question asked from an editor belongs to the editor: owned by the main window it would bring
// the main window up over the editor and leave it in front once answered. With no window of the
// program active the main window owns it; inside a modal dialog, the dialog.
TEST(QtDialogs, ABoxBelongsToTheWindowTheBuilderWorksIn)
{
    QWidget main, editor;
    main.setWindowTitle(QStringLiteral("main"));
    editor.setWindowTitle(QStringLiteral("editor"));
    QtDialogs dialogs;
    dialogs.SetOwner(&main);
    const auto ownerOfTheNextBox = [&dialogs] {
        QWidget* owner = nullptr;
        test::WhenModal([&owner](QWidget& box) {
            owner = box.parentWidget();
            static_cast<QMessageBox&>(box).reject();
        });
        dialogs.Ask(Question::YesNo, QStringLiteral("Do you really want to delete this mob ?"));
        return owner;
    };

    EXPECT_EQ(ownerOfTheNextBox(), &main);

    main.show();
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(test::ProcessUntil([&] { return QApplication::activeWindow() == &editor; }));
    EXPECT_EQ(ownerOfTheNextBox(), &editor);
}

}  // namespace
}  // namespace tirnel
