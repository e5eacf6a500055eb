/*
 * Drives the main window through its menu actions and header fields and checks what the area, the
 * labels and the written files hold afterwards. Each test builds a Program of its own, whose
 * dialogs are scripted: Answer and ChooseFile queue the replies, and Log collects the questions,
 * file requests and errors in the order they came. The replies have to be queued before the action
 * is triggered, because the command has run to its end when trigger() returns. Files go to a
 * temporary folder, and the tests on stock areas are skipped where there are none.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <QToolButton>
#include <gtest/gtest.h>

#include "areafile/writer.h"
#include "document/document.h"
#include "mobobj/objform.h"
#include "shell/aboutform.h"
#include "shell/intro.h"
#include "shell/iostatus.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"
#include "ui_support.h"

namespace tirnel {
namespace {

using test::Program;

// Has to stand above OpenAsked and SaveAsked, which are built from it: constants of one source
// file are initialised in the order they are written.
const QString Filter = QStringLiteral("Area files (*.are)|*.are|All files (*.*)|*.*");
// The tests compare log entries as whole strings, so a changed filter or title shows up in every
// test that expects this entry.
const QString OpenAsked = QStringLiteral("open:Open File|") + Filter;
const QString SaveAsked = QStringLiteral("save:|") + Filter;
// Open and New ask with this same text; End and the close box each have a wording of their own
// further down.
const QString LoadQuestion =
    QStringLiteral("okcancel:Your current area file is not saved!\r\nYou want to load a new one anyway ?");

QString SamplePath() { return QString::fromStdString(test::SamplePath().string()); }

// Reads the labels rather than the tables, so a count the window failed to refresh is noticed.
// Expected lists follow the order of the loop: {"1", "0", "0", "0", "0", "0", "0", "2"} means one
// help and two triggers.
QStringList Counts(const TMainForm& main)
{
    QStringList counts;
    for (const QLabel* box : {main.helps, main.mobs, main.objects, main.rooms, main.resets, main.specials, main.shops,
                              main.triggers})
        counts << box->text();
    return counts;
}

// Gives the texts in the fields, which can differ from p.area.AreaHeader until a save commits
// them.
QStringList Header(const TMainForm& main)
{
    return {main.afname->text(), main.aname->text(), main.acommand->text(), main.avnum->text()};
}

// The Edit items and toolbar buttons are on exactly for the windows the program has.
void ExpectAreaCommands(const Program& p, bool present)
{
    const TMainForm& main = *p.set().MainForm;
    const std::pair<const QAction*, EditorWindow> items[] = {
        {main.Helps1, EditorWindow::Helps},     {main.Mobiles1, EditorWindow::Mobiles},
        {main.Objects1, EditorWindow::Objects}, {main.Rooms1, EditorWindow::Rooms},
        {main.Specials1, EditorWindow::Specials}, {main.Shops1, EditorWindow::Shops},
        {main.Triggers1, EditorWindow::Triggers},
    };
    // With present false each item has to be off. With present true an item is on only if EditorOf
    // finds a window for it, so a program set up without one of the editors expects that item
    // greyed, not enabled.
    for (const auto& [item, editor] : items)
        EXPECT_EQ(item->isEnabled(), present && EditorOf(p.set(), editor) != nullptr) << item->objectName().toStdString();
    // The button is held to present alone, with no look at which editor windows exist.
    EXPECT_EQ(p.set().ToolBar()->BUnit1->isEnabled(), present);
}

// The upper and the lower line of the status window each time they were painted with a new text.
class StatusPaints : public QObject {
public:
    // The filter sits on the two labels and not on the window, since Qt delivers a paint event to
    // the widget that is being painted.
    explicit StatusPaints(Tiostatus& window)
    {
        window.Aktion->installEventFilter(this);
        window.status->installEventFilter(this);
    }
    // Turns paint events into log lines. A test of the label's text after the command would see
    // just the last step; watching the paints proves that each step really reached the screen.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // The cast holds because the filter is installed on these two QLabels and nothing
            // else.
            const auto* line = static_cast<QLabel*>(watched);
            const bool upper = line->objectName() == QLatin1String("Aktion");
            QString& last = upper ? upper_ : lower_;
            // A label is also repainted without a new text, for instance when it is uncovered, so
            // a line is added only when the text differs from the last one painted on that label.
            if (line->text() != last) {
                last = line->text();
                lines << (upper ? QStringLiteral("show:") : QStringLiteral("step:")) + last;
            }
        }
        // False lets the event go on to the label; true would swallow it and the text would never
        // be drawn.
        return false;
    }
    // The prefixes are those of the log of test::Recorder, which lets the two lists be compared
    // directly.
    QStringList lines;

private:
    // Both start empty, so the first paint of a label that has no text yet adds no line.
    QString upper_, lower_;
};

TEST(MainForm, MenusHaveTheirCaptionsNamesAndOrder)
{
    Program p;
    const TMainForm& main = *p.set().MainForm;
    // As the builder sees them: the recent files are hidden while there are none.
    const auto captions = [](const QMenu* menu) {
        // An entry reads caption=object name, with a dash as the caption of a separator: N1 gives
        // "-=N1", and a separator without a name gives "-=". The + binds tighter than the <<, so
        // the parts enter the list as one string.
        QStringList list;
        for (const QAction* a : menu->actions())
            if (a->isVisible())
                list << (a->isSeparator() ? QStringLiteral("-") : a->text()) + u'=' + a->objectName();
        return list;
    };
    EXPECT_EQ(main.File1->title(), QStringLiteral("&File"));
    // The object names are easily confused: Speichern1 is Save and Speicher1 is Save As, whose
    // caption ends in a space. The tests below trigger Speicher1.
    EXPECT_EQ(captions(main.File1),
              (QStringList{"&New=DNeu", "&Open=ffnen1", "Sa&ve=Speichern1", "&Save As =Speicher1", "&Check=Check1",
                           "Check &world=CheckWorld1", "Export map=ExportMap1", "Export all levels=ExportAllLevels1",
                           "&Renumber...=Renumber1", "-=N1",
                           "Save with coords=Savewithoutcoords1", "Save to Rom 2.4=SavetoRom241",
                           "show &toolbar=showtoolbar1", "&Default settings...=DefaultSettings1", "-=N2",
                           "&End=Beenden1"}));
    EXPECT_EQ(main.Edit1->title(), QStringLiteral("&Edit"));
    EXPECT_EQ(captions(main.Edit1), (QStringList{"&Helps=Helps1", "&Mobiles=Mobiles1", "&Objects=Objects1",
                                                 "&Rooms=Rooms1", "S&pecials=Specials1", "&Shops=Shops1",
                                                 "&Triggers=Triggers1", "Tow&n=Town1", "-=N3", "&Find...=Find1",
                                                 "&Go to vnum...=Gotovnum1", "&Where used=Whereused1", "-=",
                                                 "&Undo=Undo1", "R&edo=Redo1"}));
    EXPECT_EQ(main.Help1->title(), QStringLiteral("&Help"));
    EXPECT_EQ(captions(main.Help1), QStringList{"&About=About1"});
    EXPECT_TRUE(main.Savewithoutcoords1->isCheckable());
    EXPECT_TRUE(main.SavetoRom241->isCheckable());
    // The fields are looked up by object name, which pins the names along with the width.
    for (const char* name : {"afname", "aname", "acommand", "avnum"})
        EXPECT_EQ(main.findChild<QLineEdit*>(name)->width(), 305) << name;
}

// A modified area is unsaved work that New would throw away: New asks as Open does, Cancel keeps
// the area, OK gives the new one.
TEST(MainForm, NewAsksAboutAModifiedAreaThenGivesTheDefaultHeaderAndEmptyTables)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    // An empty file name would stand for a cancelled dialog; this one makes Open read the sample.
    p.dialogs.ChooseFile(SamplePath());
    main.ffnen1->trigger();
    p.area.AreaModified = true;
    // Differs from the path just opened, so the last check on it can tell that New leaves AreaPath
    // alone.
    p.area.AreaPath = "/somewhere/kept.are";
    const int mobs = p.area.Mobs.Count();
    // With an empty sample the check after Cancel would hold even if New had thrown the records
    // away.
    ASSERT_GT(mobs, 0);

    // False plays the Cancel button and true the OK button.
    p.dialogs.Answer(false);
    main.DNeu->trigger();
    EXPECT_EQ(p.dialogs.Log, (QStringList{OpenAsked, LoadQuestion}));
    EXPECT_EQ(p.area.Mobs.Count(), mobs);
    EXPECT_TRUE(p.area.AreaModified);

    p.dialogs.Answer(true);
    main.DNeu->trigger();
    // The log is not cleared between the steps, so the entries of the earlier commands stand in
    // front of the new one.
    EXPECT_EQ(p.dialogs.Log, (QStringList{OpenAsked, LoadQuestion, LoadQuestion}));
    EXPECT_EQ(Header(main), (QStringList{"filename.are", "Area Name", "{1 50} Builder Sample Area", "XX00 XX99"}));
    EXPECT_EQ(Counts(main), QStringList(8, QStringLiteral("0")));
    EXPECT_FALSE(p.area.AreaModified);
    EXPECT_EQ(p.area.AreaPath, "/somewhere/kept.are");
    // The sample's town belongs to the sample, not to the new area.
    EXPECT_FALSE(p.area.TownPresent);
    ExpectAreaCommands(p, true);
}

TEST(MainForm, NewEnablesTheAreaCommandsAndTheToolbar)
{
    // The toolbar and the items are checked as off first, otherwise a program that starts with
    // them on would pass as well.
    Program p;
    ExpectAreaCommands(p, false);
    p.set().MainForm->DNeu->trigger();
    ExpectAreaCommands(p, true);
}

TEST(MainForm, OpenAsksFirstWhenModifiedAndEveryRefusalChangesNothing)
{
    // The rows walk the command's two gates: the question, asked only for a modified area, and
    // then the file dialog, reached only after OK or when there was no question.
    const struct {
        const char* what;
        bool modified;
        std::vector<bool> answers;
        QString file;  // empty: the file dialog is cancelled
        QStringList asked;
        bool opens;
    } cases[] = {
        {"modified, Cancel", true, {false}, QString(), {LoadQuestion}, false},
        {"modified, OK, no file", true, {true}, QString(), {LoadQuestion, OpenAsked}, false},
        {"modified, OK, file", true, {true}, SamplePath(), {LoadQuestion, OpenAsked}, true},
        {"not modified, no file", false, {}, QString(), {OpenAsked}, false},
        {"not modified, file", false, {}, SamplePath(), {OpenAsked}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        TMainForm& main = *p.set().MainForm;
        p.area.AreaModified = c.modified;
        for (const bool a : c.answers)
            p.dialogs.Answer(a);
        // A file is queued only where the dialog is due: the row "modified, Cancel" ends at the
        // question and never asks for one.
        const bool needsFile = c.asked.contains(OpenAsked);
        if (needsFile)
            p.dialogs.ChooseFile(c.file);

        main.ffnen1->trigger();
        EXPECT_EQ(p.dialogs.Log, c.asked);
        // The flag survives each refusal and is cleared only by an open that went through:
        // "modified, OK, no file" still expects true, "modified, OK, file" expects false.
        EXPECT_EQ(p.area.AreaModified, c.modified && !c.opens);
        // The program is fresh in each row, so a refused Open leaves the field empty and the count
        // at "0".
        EXPECT_EQ(main.afname->text(), c.opens ? QString::fromStdString(p.area.AreaHeader.FileName.str()) : QString());
        EXPECT_EQ(main.mobs->text(), c.opens ? QString::number(p.area.Mobs.Count()) : QStringLiteral("0"));
        ExpectAreaCommands(p, c.opens);
    }
}

TEST(MainForm, OpenOfAStockAreaShowsItsCountsAndHeaderAndTheStatusStepsInOrder)
{
    const std::filesystem::path stock = test::CorpusDir() / "midgaard.are";
    if (!std::filesystem::exists(stock))
        GTEST_SKIP() << "no corpus at " << test::CorpusDir();
    // A short path: the status window cuts a long one in the middle to fit its line.
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "midgaard.are";
    std::filesystem::copy_file(stock, file);
    // What the reader reports on its own, to compare the window's lines with: as Open, it leaves
    // the rooms for the map to lay out.
    AreaModel alone;
    // One recorder serves as both of the reader's listeners, which keeps everything it reports in
    // a single sequence.
    test::Recorder expected;
    ReadArea(alone, file.string(), expected, expected, RoomLayout::Deferred);
    Program p;
    TMainForm& main = *p.set().MainForm;
    // Has to exist before Open is triggered, or the first lines would be painted unseen.
    StatusPaints paints(*p.set().iostatus());
    // A line too long for the window is shown shortened in its middle (a long path to the file).
    const auto shown = [&](const QLabel& label, const QString& text) {
        // Uses the font and the width of the label in question, because the same text may fit one
        // label and be cut on the other.
        return label.fontMetrics().elidedText(text, Qt::ElideMiddle, label.contentsRect().width());
    };
    QStringList steps;
    // Only the two kinds of status line count here; whatever else the recorder noted never shows
    // in the status window.
    for (const std::string& line : expected.log)
        if (line.rfind("show:", 0) == 0 || line.rfind("step:", 0) == 0) {
            const bool upper = line.rfind("show:", 0) == 0;
            const QLabel& label = upper ? *p.set().iostatus()->Aktion : *p.set().iostatus()->status;
            // Both prefixes are five characters long, so substr(0, 5) keeps "show:" or "step:" and
            // substr(5) is the text, which alone is shortened.
            const QString entry = QString::fromStdString(line.substr(0, 5)) + shown(label, QString::fromStdString(line.substr(5)));
            // Painting an unchanged text adds no line to StatusPaints, so an entry equal to the
            // one before it is dropped here too.
            if (steps.isEmpty() || steps.last() != entry)
                steps << entry;
        }

    p.dialogs.ChooseFile(QString::fromStdString(file.string()));
    main.ffnen1->trigger();

    EXPECT_EQ(paints.lines, steps);
    // Keeps the comparison above from passing on two lists that are empty or nearly so.
    EXPECT_GT(steps.size(), 5);
    EXPECT_FALSE(p.set().iostatus()->isVisible());
    EXPECT_EQ(p.dialogs.Log, QStringList{OpenAsked});
    // The stock loader's own counts of this file.
    EXPECT_EQ(Counts(main), (QStringList{"0", "65", "160", "143", "352", "19", "19", "0"}));
    EXPECT_EQ(main.aname->text(), QString::fromStdString(p.area.AreaHeader.Name.str()));
    // Without this the line above would also hold if both names were empty.
    EXPECT_FALSE(main.aname->text().isEmpty());
    EXPECT_EQ(p.area.AreaPath, file.string());
    EXPECT_FALSE(p.area.AreaModified);

    // The map, when it shows, has the rooms where a read that laid them out at once puts them.
    EXPECT_TRUE(p.area.RoomsAwaitLayout);
    // Showing the rooms window is what triggers the layout: the flag is true up to here and false
    // right after.
    main.Rooms1->trigger();
    EXPECT_FALSE(p.area.RoomsAwaitLayout);
    AreaModel placed;
    // Without the layout argument the reader places the rooms itself, which gives the coordinates
    // to compare with.
    ReadArea(placed, file.string(), expected, expected);
    // Stops the test on unequal counts, since the loop uses one index for both tables.
    ASSERT_EQ(p.area.Rooms.Count(), placed.Rooms.Count());
    // Record numbers start at 1 and the last one equals Count().
    for (int i = 1; i <= placed.Rooms.Count(); ++i) {
        const TRoomRec& a = p.area.Rooms[i];
        const TRoomRec& b = placed.Rooms[i];
        EXPECT_EQ((std::array{a.X, a.Y, a.Z}), (std::array{b.X, b.Y, b.Z})) << "room " << i;
    }
    const MapBounds& m = p.area.Bounds;
    const MapBounds& n = placed.Bounds;
    EXPECT_EQ((std::array{m.MapMinX, m.MapMaxX, m.MapMinY, m.MapMaxY}), (std::array{n.MapMinX, n.MapMaxX, n.MapMinY, n.MapMaxY}));
    // Placing the rooms is no edit: merely looking at the map must not make the program ask about
    // unsaved work.
    EXPECT_FALSE(p.area.AreaModified);
}

// A file of helps only opens with an empty header, whatever the area before had, and is saved
// without one.
TEST(MainForm, AFileOfHelpsOnlyOpensAndSavesWithoutAHeader)
{
    const std::filesystem::path stock = test::CorpusDir();
    if (!std::filesystem::exists(stock / "rom.are"))
        GTEST_SKIP() << "no corpus at " << stock;
    test::TempDir dir;
    const std::filesystem::path saved = dir.path() / "rom.are";
    Program p;
    TMainForm& main = *p.set().MainForm;
    // An area with a full header comes first, so that empty fields after the second Open prove
    // they were cleared and not just never filled.
    p.dialogs.ChooseFile(QString::fromStdString((stock / "midgaard.are").string()));
    main.ffnen1->trigger();
    ASSERT_FALSE(main.aname->text().isEmpty());
    p.dialogs.ChooseFile(QString::fromStdString((stock / "rom.are").string()));
    main.ffnen1->trigger();
    // Neither Open is preceded by the load question, as the area was not modified in between.
    EXPECT_EQ(p.dialogs.Log, (QStringList{OpenAsked, OpenAsked}));
    for (const QLineEdit* field : {main.afname, main.aname, main.acommand, main.avnum})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    EXPECT_EQ(Counts(main), (QStringList{"27", "0", "0", "0", "0", "0", "0", "0"}));

    p.dialogs.ChooseFile(QString::fromStdString(saved.string()));
    main.Speicher1->trigger();
    const std::string text = test::ReadFile(saved);
    // The helps have to begin at the very first byte, which rules out an #AREA section in front of
    // them.
    EXPECT_TRUE(text.starts_with("#HELPS\r\n-1 NEWBIE INFO~\r\n")) << text.substr(0, 80);
    EXPECT_EQ(text.find("#MOBILES"), std::string::npos);
}

TEST(MainForm, OpenOfAFileThatIsNotAnAreaStillGivesAnAreaToEdit)
{
    test::TempDir dir;
    // The text has no #AREA line, and no area was open before; the next test covers the same
    // refusal over an open area.
    test::WriteFile(dir.path() / "notes.txt", "shopping list\r\n");
    Program p;
    TMainForm& main = *p.set().MainForm;
    p.dialogs.Answer(true);
    p.dialogs.ChooseFile(QString::fromStdString((dir.path() / "notes.txt").string()));
    main.ffnen1->trigger();
    EXPECT_EQ(p.dialogs.Log, (QStringList{OpenAsked, "error:This is not a valid area file !\n" +
                                                          QString::fromStdString((dir.path() / "notes.txt").string()) +
                                                          " does not begin with the #AREA header of an area."}));
    // Despite the error the commands are on, so the builder can start on an empty area.
    ExpectAreaCommands(p, true);
    EXPECT_FALSE(p.set().iostatus()->isVisible());
}

TEST(MainForm, AFileThatIsNotAnAreaLeavesTheOpenAreaAsItWas)
{
    // A file of socials opened over a modified area: the area, its header, its file name and its
    // modified flag stay, so that the next save does not write an empty area over the builder's file.
    test::TempDir dir;
    test::WriteFile(dir.path() / "social.are", "#SOCIALS\r\naccuse~\r\n#0\r\n#$\r\n");
    Program p;
    TMainForm& main = *p.set().MainForm;
    p.dialogs.ChooseFile(SamplePath());
    main.ffnen1->trigger();
    p.area.AreaModified = true;
    // Takes the status reports of AreaText and lets them go; only the text matters here.
    NoStatus quiet;
    // The whole area as it would be saved serves as a snapshot, so a change in any record that
    // reaches the file is caught by one comparison.
    const std::string before = AreaText(p.area, FileForm::WithCoords, quiet);
    const QStringList header = Header(main);
    const QStringList counts = Counts(main);
    // Drops the entry of the first Open, which leaves only what the second one asks.
    p.dialogs.Log.clear();
    p.dialogs.Answer(true);
    const QString social = QString::fromStdString((dir.path() / "social.are").string());
    p.dialogs.ChooseFile(social);
    main.ffnen1->trigger();
    // The error comes last: the file is judged after the builder has agreed to lose the changes,
    // so that OK alone must not have emptied the area.
    EXPECT_EQ(p.dialogs.Log, (QStringList{LoadQuestion, OpenAsked,
                                          "error:This is not a valid area file !\n" + social +
                                              " holds socials, not an area."}));
    EXPECT_EQ(AreaText(p.area, FileForm::WithCoords, quiet), before);
    EXPECT_EQ(p.area.AreaPath.str(), test::SamplePath().string());
    EXPECT_TRUE(p.area.AreaModified);
    EXPECT_EQ(Header(main), header);
    EXPECT_EQ(Counts(main), counts);
}

TEST(MainForm, OpenOfAFileThatCannotBeOpenedEndsTheCommandWithTheReason)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    p.dialogs.ChooseFile(SamplePath());
    main.ffnen1->trigger();
    p.area.AreaModified = true;
    // Typed text that is not in the header yet. If the failed Open refilled the fields from the
    // area, it would be lost.
    main.aname->setText(QStringLiteral("typed"));
    const int mobs = p.area.Mobs.Count();

    const QString missing = QStringLiteral("/nonexistent/tirnel/gone.are");
    p.dialogs.Answer(true);
    p.dialogs.ChooseFile(missing);
    main.ffnen1->trigger();
    // Stops here on a different size, as entry 3 is read next. The four are the first Open, the
    // load question, the second Open and the error.
    ASSERT_EQ(p.dialogs.Log.size(), 4);
    EXPECT_TRUE(p.dialogs.Log[3].startsWith(QStringLiteral("error:Cannot open ") + missing)) << p.dialogs.Log[3].toStdString();
    // Part of the system's own message for a missing file, so the reason reaches the builder and
    // not just the path.
    EXPECT_TRUE(p.dialogs.Log[3].contains(QStringLiteral("No such file"))) << p.dialogs.Log[3].toStdString();
    EXPECT_TRUE(p.area.AreaModified);
    EXPECT_EQ(main.aname->text(), QStringLiteral("typed"));
    EXPECT_EQ(p.area.Mobs.Count(), mobs);
    EXPECT_EQ(main.mobs->text(), QString::number(mobs));
}

TEST(MainForm, SaveAsCancelledCommitsNothing)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    main.DNeu->trigger();
    p.area.AreaModified = true;
    main.aname->setText(QStringLiteral("Changed"));
    p.dialogs.ChooseFile(QString());
    main.Speicher1->trigger();
    EXPECT_EQ(p.dialogs.Log, QStringList{SaveAsked});
    // The typed name is still only in the field: the header takes it after a file is chosen, not
    // when the command starts.
    EXPECT_EQ(p.area.AreaHeader.Name, "Area Name");
    EXPECT_TRUE(p.area.AreaModified);
    EXPECT_TRUE(p.area.AreaPath.empty());
}

TEST(MainForm, SaveAsStoresTheHeaderCutToItsWidthsAndClearsTheModifiedFlag)
{
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "new.are";
    Program p;
    TMainForm& main = *p.set().MainForm;
    main.DNeu->trigger();
    p.area.AreaModified = true;
    // Longer than the header can hold: of these 100 characters 80 reach the file, and of the 40
    // below 32 do.
    const QString longName(100, u'n');
    const QString longVnums(40, u'9');
    main.aname->setText(longName);
    main.avnum->setText(longVnums);
    // The umlaut is one character in the field and has to become the single byte FC in the file,
    // not the two bytes of UTF-8.
    main.acommand->setText(QStringLiteral(u"{ 1 10} M\u00FCller"));
    p.dialogs.ChooseFile(QString::fromStdString(file.string()));
    main.Speicher1->trigger();

    EXPECT_EQ(p.dialogs.Log, QStringList{SaveAsked});
    EXPECT_FALSE(p.area.AreaModified);
    EXPECT_EQ(p.area.AreaPath, file.string());
    // Only the stored header is cut; the field goes on showing all 100 characters.
    EXPECT_EQ(main.aname->text(), longName);
    AreaModel back;
    test::Recorder rec;
    EXPECT_EQ(ReadArea(back, file.string(), rec, rec), ReadResult::Complete);
    // This is the name that New put in the header, not new.are, the name of the file it was saved
    // to.
    EXPECT_EQ(back.AreaHeader.FileName, "filename.are");
    EXPECT_EQ(back.AreaHeader.Name, std::string(80, 'n'));
    EXPECT_EQ(back.AreaHeader.Command, "{ 1 10} M\xFCller");
    EXPECT_EQ(back.AreaHeader.Vnums, std::string(32, '9'));
}

TEST(MainForm, TheTwoSaveOptionsWriteTheFourForms)
{
    test::TempDir dir;
    for (const bool coords : {true, false})
        for (const bool rom24 : {false, true}) {
            SCOPED_TRACE(std::string(coords ? "coords" : "no coords") + (rom24 ? ", Rom 2.4" : ""));
            Program p;
            TMainForm& main = *p.set().MainForm;
            // Arranged before FormShow because the intro is modal and holds up the caller until it
            // is accepted.
            test::WhenModal([&](QWidget&) { p.set().Intro()->accept(); });
            main.FormShow();
            p.dialogs.ChooseFile(SamplePath());
            main.ffnen1->trigger();
            // Coordinates start switched on and Rom 2.4 switched off, so each option is triggered
            // only where the wanted value differs from that.
            if (!coords)
                main.Savewithoutcoords1->trigger();
            if (rom24)
                main.SavetoRom241->trigger();
            // The check mark means that coordinates are written, as the caption "Save with coords"
            // says, although the action is called Savewithoutcoords1.
            EXPECT_EQ(main.Savewithoutcoords1->isChecked(), coords);
            EXPECT_EQ(main.SavetoRom241->isChecked(), rom24);
            EXPECT_EQ(main.Savewithoutcoords1->isEnabled(), !rom24) << "greyed while the Rom 2.4 form is chosen";
            EXPECT_EQ(p.area.SaveWithCoords, coords);
            EXPECT_EQ(p.area.SaveRom24, rom24);

            const std::filesystem::path file = dir.path() / "form.are";
            p.dialogs.ChooseFile(QString::fromStdString(file.string()));
            // The Rom 2.4 form leaves out the sample's own lines: the save asks first.
            if (rom24)
                p.dialogs.Answer(true);
            main.Speicher1->trigger();
            const std::string written = test::ReadFile(file);
            NoStatus quiet;
            EXPECT_EQ(written, AreaText(p.area, FormOf(rom24, coords), quiet));
            // Rom 2.4 wins over the coordinates option: with both on, SaveWithCoords stays true
            // but no K XYZ line is written.
            EXPECT_EQ(written.find("\r\nK XYZ ") != std::string::npos, coords && !rom24);
            EXPECT_EQ(written.find("\r\n#TRIGGER\r\n") != std::string::npos, !rom24);

            AreaModel back;
            test::Recorder rec;
            EXPECT_EQ(ReadArea(back, file.string(), rec, rec), ReadResult::Complete);
            EXPECT_EQ(back.Rooms.Count(), p.area.Rooms.Count());
            EXPECT_EQ(back.Mobs.Count(), p.area.Mobs.Count());
            // The Rom 2.4 form has no trigger section, so reading it back gives none, while rooms
            // and mobs are kept in all four forms.
            EXPECT_EQ(back.Triggers.Count(), rom24 ? 0 : p.area.Triggers.Count());
        }
}

TEST(MainForm, ASaveOptionToggledTwiceIsAsBefore)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    test::WhenModal([&](QWidget&) { p.set().Intro()->accept(); });
    main.FormShow();
    for (QAction* option : {main.Savewithoutcoords1, main.SavetoRom241}) {
        // Compares with the state found rather than a fixed value, as the two options start out
        // differently: one checked, one not.
        const bool before = option->isChecked();
        option->trigger();
        EXPECT_NE(option->isChecked(), before);
        option->trigger();
        EXPECT_EQ(option->isChecked(), before);
    }
    EXPECT_TRUE(p.area.SaveWithCoords);
    EXPECT_FALSE(p.area.SaveRom24);
}

TEST(MainForm, AfterSaveAsAndNewTheEditorsShowWhatIsThere)
{
    test::TempDir dir;
    Program p;
    TMainForm& main = *p.set().MainForm;
    p.dialogs.ChooseFile(SamplePath());
    main.ffnen1->trigger();
    // The form stays the same object through Save As and New, so this reference serves for the
    // whole test.
    auto& objects = *p.set().Get<TObjForm>();
    main.Objects1->trigger();
    objects.SelectRecord(3);
    objects.Short->setText(QStringLiteral("a small brass key, bent"));

    // Save As writes what is typed, and the editor goes on showing that object, its fields open.
    const std::filesystem::path out = dir.path() / "out.are";
    p.dialogs.ChooseFile(QString::fromStdString(out.string()));
    main.Speicher1->trigger();
    // The tilde closes a string in an area file; with it in the search, the text must have been
    // written to its end with nothing after it.
    EXPECT_NE(test::ReadFile(out).find("a small brass key, bent~"), std::string::npos);
    EXPECT_EQ(objects.actnum->text(), QStringLiteral("3"));
    EXPECT_EQ(objects.Short->text(), QStringLiteral("a small brass key, bent"));
    EXPECT_TRUE(objects.Short->isEnabled());
    EXPECT_FALSE(p.area.AreaModified);

    // New: nothing of the old area stays in view.
    main.DNeu->trigger();
    main.Objects1->trigger();
    // Record 0 of 0 is how the editor shows an empty table.
    EXPECT_EQ(objects.actnum->text(), QStringLiteral("0"));
    EXPECT_EQ(objects.maxnum->text(), QStringLiteral("0"));
    EXPECT_TRUE(objects.Short->text().isEmpty());
    objects.hide();
}

TEST(MainForm, AFailedSaveIsReportedAndLeavesTheAreaModified)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    p.dialogs.ChooseFile(SamplePath());
    main.ffnen1->trigger();
    p.area.AreaModified = true;

    // The folder does not exist, so the file cannot be created, whatever rights the test runs
    // with.
    const QString unwritable = QStringLiteral("/nonexistent/tirnel/out.are");
    p.dialogs.ChooseFile(unwritable);
    main.Speicher1->trigger();
    // The three entries are the Open, the Save As dialog and the error, which is read by its index
    // next.
    ASSERT_EQ(p.dialogs.Log.size(), 3);
    EXPECT_TRUE(p.dialogs.Log[2].startsWith(QStringLiteral("error:Cannot save ") + unwritable)) << p.dialogs.Log[2].toStdString();
    EXPECT_TRUE(p.area.AreaModified);
    EXPECT_FALSE(p.set().iostatus()->isVisible());
}

TEST(MainForm, SaveAsRefusesAPathTheAreaCannotHold)
{
    test::TempDir dir;
    // The file name alone has 254 characters, within the 255 that common file systems allow, so
    // the refusal has to come from the program and not from the disk.
    const std::string longPath = (dir.path() / (std::string(250, 'a') + ".are")).string();
    Program p;
    TMainForm& main = *p.set().MainForm;
    main.DNeu->trigger();
    p.area.AreaModified = true;
    main.aname->setText(QStringLiteral("Changed"));
    p.dialogs.ChooseFile(QString::fromStdString(longPath));
    main.Speicher1->trigger();
    ASSERT_EQ(p.dialogs.Log.size(), 2);
    EXPECT_TRUE(p.dialogs.Log[1].startsWith(QStringLiteral("error:Cannot save "))) << p.dialogs.Log[1].toStdString();
    EXPECT_TRUE(p.area.AreaModified);
    // The path is checked before the header is committed; in the other order a refused save would
    // already have changed the area.
    EXPECT_EQ(p.area.AreaHeader.Name, "Area Name");
    EXPECT_FALSE(std::filesystem::exists(longPath));
}

TEST(MainForm, EndAndTheCloseBoxAskOnlyWhenModified)
{
    const QString endQuestion = QStringLiteral("okcancel:Your current area file is not saved!\r\nYou want quit anyway ?");
    // Differs from the question of End by the word "to"; the log is compared to the letter, so the
    // two must not be merged.
    const QString closeQuestion = QStringLiteral("okcancel:Your current area file is not saved!\r\nYou want to quit anyway ?");
    const struct {
        const char* what;
        bool viaClose;
        bool modified;
        std::vector<bool> answers;
        QStringList asked;
        bool ends;
    } cases[] = {
        {"End, not modified", false, false, {}, {}, true},
        {"End, modified, OK", false, true, {true}, {endQuestion}, true},
        {"End, modified, Cancel", false, true, {false}, {endQuestion}, false},
        {"close, not modified", true, false, {}, {}, true},
        {"close, modified, OK", true, true, {true}, {closeQuestion}, true},
        {"close, modified, Cancel", true, true, {false}, {closeQuestion}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        TMainForm& main = *p.set().MainForm;
        // Attached before the command, as a spy counts only the signals sent after it was made.
        QSignalSpy ended(&main, &TMainForm::Terminated);
        p.area.AreaModified = c.modified;
        for (const bool a : c.answers)
            p.dialogs.Answer(a);
        // close() returns false when the window declines the close event, which is how Cancel
        // shows here.
        if (c.viaClose)
            EXPECT_EQ(main.close(), c.ends);
        else
            main.Beenden1->trigger();
        EXPECT_EQ(p.dialogs.Log, c.asked);
        EXPECT_EQ(p.area.Terminating, c.ends);
        // Exactly one signal when the program ends, also on the way through the close box, and
        // none after Cancel.
        EXPECT_EQ(ended.count(), c.ends ? 1 : 0);
    }
}

// A header field typed into is unsaved work even though the area is not marked: End, New and Open
// ask first, with their own questions, and a Cancel keeps what was typed.
TEST(MainForm, TypedHeaderFieldsAreAskedAboutBeforeTheyAreLost)
{
    const QString endQuestion = QStringLiteral("okcancel:Your current area file is not saved!\r\nYou want quit anyway ?");
    const struct {
        const char* what;
        // A pointer to member, because the table is built before any window exists; it is applied
        // to the main window of each row's program.
        QAction* TMainForm::*command;
        QString question;
    } cases[] = {
        {"Open", &TMainForm::ffnen1, LoadQuestion},
        {"New", &TMainForm::DNeu, LoadQuestion},
        {"End", &TMainForm::Beenden1, endQuestion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        TMainForm& main = *p.set().MainForm;
        main.DNeu->trigger();
        // Types at the end of "Area Name", which gives "Area Name changed" in the field while the
        // header keeps the old name.
        QTest::keyClicks(main.aname, QStringLiteral(" changed"));
        EXPECT_FALSE(p.area.AreaModified);
        p.dialogs.Answer(false);
        (main.*c.command)->trigger();
        EXPECT_EQ(p.dialogs.Log, QStringList{c.question});
        EXPECT_EQ(main.aname->text(), QStringLiteral("Area Name changed"));
        EXPECT_FALSE(p.area.Terminating);
        EXPECT_EQ(p.area.AreaHeader.Name, "Area Name");
    }

    // Typed back to what the header holds, or cut to the same text, is no edit.
    Program p;
    TMainForm& main = *p.set().MainForm;
    main.DNeu->trigger();
    main.aname->setText(QStringLiteral("x"));
    main.aname->setText(QStringLiteral("Area Name"));
    main.avnum->setText(QStringLiteral("XX00 XX99"));
    // The header now holds the longest value it can, 32 nines. The 40 nines set next are cut to
    // the same 32 and so count as unchanged.
    p.area.AreaHeader.Vnums = std::string(32, '9');
    main.avnum->setText(QString(40, u'9'));
    main.Beenden1->trigger();
    EXPECT_TRUE(p.dialogs.Log.isEmpty());
    EXPECT_TRUE(p.area.Terminating);
}

// Before the first New or Open the fields stand for the empty header: what is typed is saved.
TEST(MainForm, SaveAsBeforeAnyAreaWritesTheTypedHeader)
{
    test::TempDir dir;
    const std::filesystem::path file = dir.path() / "first.are";
    Program p;
    TMainForm& main = *p.set().MainForm;
    main.aname->setText(QStringLiteral("Typed first"));
    p.dialogs.ChooseFile(QString::fromStdString(file.string()));
    main.Speicher1->trigger();
    EXPECT_EQ(p.area.AreaHeader.Name, "Typed first");
    // Only what was typed is stored: the file name field was left empty and is not filled from the
    // path chosen for the save.
    EXPECT_TRUE(p.area.AreaHeader.FileName.empty());
}

TEST(MainForm, ClosingWithCancelKeepsTheWindowOpen)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    test::WhenModal([&](QWidget&) { p.set().Intro()->BOk->click(); });
    main.show();
    // Events are run until the toolbar shows, so the start of the program, intro included, is over
    // before the close is tried.
    ASSERT_TRUE(test::ProcessUntil([&] { return p.set().ToolBar()->isVisible(); }));
    p.area.AreaModified = true;
    p.dialogs.Answer(false);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(p.area.Terminating);
    main.hide();
}

TEST(MainForm, CountsFollowTheAreasNoticesWithoutTheWindowActive)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    main.DNeu->trigger();
    // An editor elsewhere adds records; the main window hears it at once.
    {
        // The Change lasts until the end of this block, so the counts below are read once it is
        // finished. Both tables are touched before they grow, and a single Undo takes back all
        // three records.
        Change edit(p.area, "new records");
        edit.TouchTable(p.area.Helps);
        edit.TouchTable(p.area.Triggers);
        p.area.Helps.AppendNew();
        p.area.Triggers.AppendNew();
        p.area.Triggers.AppendNew();
    }
    // Rules out that the labels were refreshed because the window was activated.
    EXPECT_FALSE(main.isActiveWindow());
    EXPECT_EQ(Counts(main), (QStringList{"1", "0", "0", "0", "0", "0", "0", "2"}));
    ASSERT_TRUE(Undo(p.area));
    EXPECT_EQ(Counts(main), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST(MainForm, ShowToolbarBringsItBackWhereItWasAsItWas)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    TToolBar& bar = *p.set().ToolBar();
    main.DNeu->trigger();
    bar.show();
    // Taken while the bar is showing, to be compared after it was closed and brought back.
    const QPoint where = bar.pos();
    bar.close();
    EXPECT_FALSE(bar.isVisible());
    main.showtoolbar1->trigger();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.pos(), where);
    // The buttons keep the state New gave them; closing the bar does not reset them.
    EXPECT_TRUE(bar.BUnit1->isEnabled());
    bar.hide();
}

TEST(MainForm, AboutShowsTheAboutBoxModally)
{
    Program p;
    TMainForm& main = *p.set().MainForm;
    // Stays null if no modal window ever appears, and the comparison with the about form then
    // fails.
    QWidget* seen = nullptr;
    // Set up before the action is triggered, since the box holds up trigger() until its button is
    // clicked.
    test::WhenModal([&](QWidget& modal) {
        seen = &modal;
        QTest::mouseClick(p.set().AboutForm()->BOk, Qt::LeftButton);
    });
    main.About1->trigger();
    EXPECT_EQ(seen, p.set().AboutForm());
    EXPECT_FALSE(p.set().AboutForm()->isVisible());
    EXPECT_TRUE(p.dialogs.Log.isEmpty());
}

}  // namespace
}  // namespace tirnel
