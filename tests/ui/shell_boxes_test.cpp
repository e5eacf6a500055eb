/*
 * Checks the toolbar, the intro and about boxes and the status window as live widgets: geometry,
 * flags, texts and ways of closing. Each test builds its own Program and fetches the windows
 * through its set(). A modal box holds up its caller, so a test first gives test::WhenModal the
 * action to run inside the box and only then causes the showing. Where the window system has to
 * answer, test::ProcessUntil runs the event loop until a condition holds or it gives up.
 */
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include "platform/window_ops.h"
#include "shell/aboutform.h"
#include "shell/intro.h"
#include "shell/iostatus.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"
#include "ui_support.h"

namespace tirnel {
namespace {

using test::Program;

TEST(ToolBar, EightButtonsInARowInTheTopRightCorner)
{
    Program p;
    const TToolBar& bar = *p.set().ToolBar();
    EXPECT_EQ(bar.windowTitle(), QStringLiteral("ToolBar"));
    EXPECT_TRUE(bar.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(bar.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(bar.windowFlags() & Qt::WindowMaximizeButtonHint);
    const std::pair<const char*, const char*> buttons[] = {
        {"BUnit1", "Main form"}, {"BHelps", "Helps"},       {"BMobs", "Mobiles"},    {"BObjects", "Objects"},
        {"BRooms", "Map Editor"}, {"BSpecials", "Specials"}, {"BTriggers", "Triggers"}, {"BShops", "Shops"},
    };
    int left = 0;
    for (const auto& [name, tip] : buttons) {
        const auto* button = bar.findChild<QToolButton*>(name);
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->toolTip(), QLatin1String(tip));
        // A button is 36 wide but the step is 35, so neighbours share one pixel column: the first
        // covers x 0 to 35, the second 35 to 70.
        EXPECT_EQ(button->geometry(), QRect(left, 0, 36, 36)) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
        left += 35;
    }
    EXPECT_EQ(bar.size(), QSize(7 * 35 + 36, 36));
    // Seven steps of 35 plus one full button give 281, so on a screen 1920 wide x is 1639. The
    // window has not been shown, so there is no frame to allow for yet.
    EXPECT_EQ(bar.pos(), QPoint(QGuiApplication::primaryScreen()->geometry().width() - bar.width(), 0));
}

// The toolbar is as wide as the registry's buttons: a ninth (and a single one) is whole inside
// the window, and the window ends at the last button's right edge.
TEST(ToolBar, SizesItselfFromItsButtons)
{
    Program p;
    std::vector<const WindowEntry*> buttons = RegistryInOrder(&WindowEntry::ButtonPlace);
    // The lists hold only pointers, so this entry has to outlive the toolbars built from them.
    const WindowEntry ninth{.Id = WindowId::FindForm, .Button = "BFind", .ButtonTip = "Find", .ButtonIcon = "map"};
    // Neither list has the registry's length, so a width fixed for eight buttons would fail: nine
    // need 8 * 35 + 36 = 316, one needs 36.
    const struct {
        const char* what;
        std::vector<const WindowEntry*> buttons;
    } cases[] = {{"nine", [&] { auto b = buttons; b.push_back(&ninth); return b; }()}, {"one", {buttons.front()}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TToolBar bar(p.set(), c.buttons);
        const QList<QToolButton*> made = bar.findChildren<QToolButton*>();
        ASSERT_EQ(made.size(), static_cast<qsizetype>(c.buttons.size()));
        int right = 0;
        for (const QToolButton* button : made) {
            EXPECT_TRUE(bar.rect().contains(button->geometry())) << button->objectName().toStdString();
            right = std::max(right, button->geometry().right());
        }
        // QRect::right() is the last pixel inside, hence the + 1: for nine buttons right is 315
        // and the width 316.
        EXPECT_EQ(bar.width(), right + 1);
        EXPECT_EQ(bar.height(), 36);
        EXPECT_EQ(bar.minimumSize(), bar.maximumSize());
    }
}

TEST(ToolBar, ShowsItsTooltipsAndTakesNoKeyboardWhileAnotherWindowIsActive)
{
    Program p;
    const TToolBar& bar = *p.set().ToolBar();
    // Without these, Qt shows a tooltip only in the active window and activates a window shown.
    EXPECT_TRUE(bar.testAttribute(Qt::WA_AlwaysShowToolTips));
    EXPECT_TRUE(bar.testAttribute(Qt::WA_ShowWithoutActivating));
    // Qt looks for WA_AlwaysShowToolTips on the window() of the widget under the mouse, so the
    // attribute works for a button only while the bar is its window.
    for (const QToolButton* button : bar.findChildren<QToolButton*>())
        EXPECT_EQ(button->window(), &bar) << button->objectName().toStdString();
}

TEST(ToolBar, ItsFrameSitsInTheTopRightCorner)
{
    Program p;
    TToolBar& bar = *p.set().ToolBar();
    bar.show();
    // The frame is known once the window is on the screen.
    ASSERT_TRUE(test::ProcessUntil([&] { return bar.frameGeometry() != bar.geometry(); }));
    // A condition that is never true runs the event loop for the helper's full wait, so moves that
    // follow the frame's arrival are done before the position is read.
    test::ProcessUntil([] { return false; });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(bar.frameGeometry().topRight(), screen.topRight());
    EXPECT_EQ(bar.size(), QSize(7 * 35 + 36, 36));
    // A window the user moved stays where it is when shown again.
    bar.move(100, 200);
    // (100, 200) is away from the corner, so placing the bar again at the second showing would be
    // noticed.
    bar.hide();
    bar.show();
    test::ProcessUntil([] { return false; });
    EXPECT_EQ(bar.pos(), QPoint(100, 200));
    bar.hide();
}

TEST(ToolBar, MainFormButtonShowsTheMainWindowOnceEnabled)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    TToolBar& bar = *p.set().ToolBar();
    QTest::mouseClick(bar.BUnit1, Qt::LeftButton);  // disabled: nothing happens
    EXPECT_FALSE(main.isVisible());

    main.DNeu->trigger();
    // Set before the click, because the first showing of the main window runs the intro, which
    // stays open until its Ok is pressed.
    test::WhenModal([&](QWidget&) { p.set().Intro()->BOk->click(); });
    QTest::mouseClick(bar.BUnit1, Qt::LeftButton);
    EXPECT_TRUE(main.isVisible());
    ASSERT_TRUE(test::ProcessUntil([&] { return bar.isVisible(); }));
    // Already visible: it only comes to the front.
    QTest::mouseClick(bar.BUnit1, Qt::LeftButton);
    EXPECT_TRUE(main.isVisible());
    main.hide();
    bar.hide();
}

TEST(Boxes, IntroAndAboutShowTheVersionAndCloseWithOk)
{
    Program p;
    TIntro& intro = *p.set().Intro();
    TAboutForm& about = *p.set().AboutForm();
    EXPECT_EQ(intro.windowTitle(), QStringLiteral("Tirnel"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tirnel"));
    EXPECT_EQ(intro.size(), QSize(426, 195));
    EXPECT_EQ(about.size(), QSize(519, 305));
    for (const QDialog* box : std::initializer_list<const QDialog*>{&intro, &about}) {
        const auto* version = box->findChild<QLabel*>(QStringLiteral("Version"));
        EXPECT_EQ(version->text(), QStringLiteral("Tirnel V 1.071"));
        EXPECT_TRUE(version->font().bold());
        const auto* ok = box->findChild<QPushButton*>(QStringLiteral("BOk"));
        EXPECT_EQ(ok->text(), QStringLiteral("&Ok"));
        EXPECT_TRUE(ok->isDefault());
    }
    QStringList lines;
    for (const QLabel* label : about.findChildren<QLabel*>())
        lines << label->text();
    // The list fixes the order of the labels as well as their texts. Contact and Download are
    // compared with themselves, which checks only their places; the two checks below make sure
    // that they hold some text.
    EXPECT_EQ(lines, (QStringList{"Tirnel V 1.071", " ", "", "", "If you encounter bugs or have suggestions please ",
                                  "contact me by e-mail at:", about.Contact->text(),
                                  "The newest versions of the Tirnel con be found at:", about.Download->text()}));
    EXPECT_FALSE(about.Contact->text().isEmpty());
    EXPECT_FALSE(about.Download->text().isEmpty());

    // Ok and Enter close with Ok, Esc with Cancel; nothing of the program changes.
    const struct {
        const char* what;
        std::function<void(QDialog&)> close;
        ModalResult result;
    } ways[] = {
        {"Ok", [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("BOk"), Qt::LeftButton); }, ModalResult::Ok},
        {"Enter", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, ModalResult::Ok},
        {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, ModalResult::Cancel},
        {"close box", [](QDialog& d) { d.close(); }, ModalResult::Cancel},
    };
    // Eight runs on the same two objects, so a box must also be able to open again after each way
    // of closing.
    for (QDialog* box : std::initializer_list<QDialog*>{&intro, &about})
        for (const auto& way : ways) {
            SCOPED_TRACE(way.what);
            // ShowModal returns only after the box has closed, so the closing has to be arranged
            // beforehand.
            test::WhenModal([&](QWidget& modal) { way.close(static_cast<QDialog&>(modal)); });
            EXPECT_EQ(ShowModal(*box), way.result);
            EXPECT_FALSE(box->isVisible());
        }
    EXPECT_FALSE(p.area.AreaModified);
}

TEST(StatusWindow, BorderlessCentredAndItsTwoLines)
{
    Program p;
    Tiostatus& status = *p.set().iostatus();
    EXPECT_TRUE(status.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(status.size(), QSize(515, 174));
    EXPECT_EQ(status.Aktion->size(), QSize(409, 25));
    EXPECT_EQ(status.status->size(), QSize(477, 33));
    const QRect screen = status.screen()->availableGeometry();
    // Halving whole pixels can put the two centres one apart.
    EXPECT_LE(std::abs(status.geometry().center().x() - screen.center().x()), 1);

    status.ShowStatus("input file: a.are");
    // On the screen before the reader goes on: it does not come back to the event loop.
    ASSERT_TRUE(status.windowHandle());
    EXPECT_TRUE(status.windowHandle()->isExposed());
    // Sets the lower line, status, while ShowStatus sets the upper one, Aktion; neither call may
    // disturb the other's text.
    status.SetStatusStep("reading rooms");
    EXPECT_TRUE(status.isVisible());
    // Deleting a room shows the window without a text: the upper line keeps its text.
    status.ShowStatus("");
    EXPECT_EQ(status.Aktion->text(), QStringLiteral("input file: a.are"));
    EXPECT_EQ(status.status->text(), QStringLiteral("reading rooms"));
    // A long path keeps its file name.
    status.ShowStatus("input file: /" + std::string(300, 'd') + "/end.are");
    EXPECT_TRUE(status.Aktion->text().endsWith(QStringLiteral("/end.are")));
    EXPECT_TRUE(status.Aktion->text().startsWith(QStringLiteral("input file: /")));
    status.HideStatus();
    EXPECT_FALSE(status.isVisible());
}

}  // namespace
}  // namespace tirnel
