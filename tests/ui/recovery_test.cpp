// The recovery file in the program: kept while the area has unsaved changes, offered and restored
// at the next start, torn ones never offered; the real program killed and started again; the
// recent files and the settings kept between runs.

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

#include "document/document.h"
#include "map/maped.h"
#include "mapcore/map_state.h"
#include "recovery/recovery_file.h"
#include "shell/intro.h"
#include "shell/mainform.h"
#include "shell/recovery_keeper.h"
#include "shell/toolbar.h"
#include "ui_support.h"

namespace tirnel {
namespace {

namespace fs = std::filesystem;
using test::Program;
using test::TempDir;

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

// The recovery files (whole names) in a folder, torn or whole.
std::vector<fs::path> RecoveryFiles(const fs::path& folder)
{
    // A folder that does not exist gives an empty list instead of an exception, because the
    // iterator is opened with an error code. That lets a test ask before a recovery folder was
    // ever made. The search is recursive, so callers can pass a parent such as the temporary
    // directory.
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.path().extension() == ".recovery")
            files.push_back(e.path());
    return files;
}

// Makes one undoable change of the area. The header is touched before it is written, and the
// change ends when `edit` goes out of scope, so on return the area is modified and a caller can
// flush or undo at once.
void EditName(AreaModel& area, const char* name)
{
    Change edit(area, "edit header");
    edit.TouchHeader();
    area.AreaHeader.Name = name;
}

// The program's start as the builder sees it: the main window shown, the intro box closed, and
// what follows it (the offer of a recovery) done.
void Start(Program& p)
{
    // The handler is set before the window is shown, so that the intro box finds it waiting.
    // `closed` is shared with both lambdas by reference.
    bool closed = false;
    test::WhenModal([&](QWidget&) {
        p.set().Intro()->accept();
        closed = true;
    });
    p.set().MainForm->show();
    // The closed intro box alone is not enough. The visible tool bar is the sign that the rest of
    // the start has run, and tests read the dialog log right after this call. A failed ASSERT here
    // leaves only this helper, not the calling test.
    ASSERT_TRUE(test::ProcessUntil([&] { return closed && p.set().ToolBar()->isVisible(); }));
}

// The sample area, opened from a copy in `dir`.
QString OpenSample(Program& p, const TempDir& dir)
{
    // A copy, so that tests which save never write to the sample. It is overwritten because one
    // test opens it twice from the same folder, after saving an edit into it.
    const fs::path copy = dir.path() / "tirnel.are";
    fs::copy_file(test::SamplePath(), copy, fs::copy_options::overwrite_existing);
    // The file must be chosen before the click, which asks for it at once.
    p.dialogs.ChooseFile(Q(copy));
    p.set().MainForm->ffnen1Click();
    return Q(copy);
}

TEST(Recovery, KeptWhileUnsavedGoneWhenNothingIsUnsaved)
{
    TempDir dir;
    Program p;
    TMainForm& main = *p.set().MainForm;
    // Declared after the program whose area it is given, so it is destroyed first. The test calls
    // Flush before it looks at the folder, so that it need not wait for the keeper to write by
    // itself.
    RecoveryKeeper keeper(p.area, Q(dir.path() / "recovery"), 60000);
    main.KeepRecovery(keeper);
    Start(p);
    const QString path = OpenSample(p, dir);
    keeper.Flush();
    EXPECT_TRUE(RecoveryFiles(dir.path()).empty()) << "nothing unsaved yet";

    EditName(p.area, "Kept");
    keeper.Flush();
    ASSERT_EQ(RecoveryFiles(dir.path()).size(), 1u);
    // Reads the file back through the parser, which gives no value for a file it cannot read. The
    // "Kept~" looked for below includes the tilde that ends a string in area text.
    const std::optional<Recovery> kept = ParseRecovery(test::ReadFile(RecoveryFiles(dir.path())[0]));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Info.AreaPath, path.toStdString());
    EXPECT_NE(kept->AreaText.find("Kept~"), std::string::npos);

    // Each way back to nothing unsaved takes the file away; each new change brings it back.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"undo to the saved point", [&] { while (p.area.AreaModified && Undo(p.area)) {} }},
        {"save", [&] { main.Speichern1Click(); }},
        {"new, after the question", [&] { p.dialogs.Answer(true); main.DNeuClick(); }},
        {"open, after the question", [&] { p.dialogs.Answer(true); OpenSample(p, dir); }},
    };
    // Each round edits, sees the one file, goes back to nothing unsaved and sees it gone. The
    // first round begins with "Kept" still unsaved beneath its own edit, so its undo loops until
    // AreaModified is false.
    for (const auto& [way, act] : ways) {
        // The label of the way is also the new area name, so every round really changes the
        // header.
        EditName(p.area, way);
        keeper.Flush();
        ASSERT_EQ(RecoveryFiles(dir.path()).size(), 1u) << way;
        act();
        keeper.Flush();
        EXPECT_TRUE(RecoveryFiles(dir.path()).empty()) << way;
    }

    // Declining the question keeps it; a normal End leaves the folder empty.
    EditName(p.area, "Last");
    p.dialogs.Answer(false);
    main.DNeuClick();
    keeper.Flush();
    EXPECT_EQ(RecoveryFiles(dir.path()).size(), 1u);
    p.dialogs.Answer(true);
    main.Beenden1Click();
    // Looks at the folder itself and not through RecoveryFiles, so a leftover with any other
    // extension would fail too. is_empty throws when the folder is missing, so End has to leave
    // the empty folder in place.
    EXPECT_TRUE(fs::is_empty(dir.path() / "recovery"));
}

// A recovery as a program killed with the sample area modified would have left it.
fs::path LeaveRecovery(const fs::path& folder, const std::string& areaPath, const char* name)
{
    AreaModel area;
    test::Recorder rec;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // path.
    EXPECT_EQ(ReadArea(area, test::SamplePath().string(), rec, rec), ReadResult::Complete);
    area.AreaHeader.Name = name;
    fs::create_directories(folder);
    const fs::path file = folder / (std::string("99-") + name + ".recovery");
    // Written directly, not by a keeper, so no running program holds it. The number is the time of
    // the recovery in seconds since 1970, which the offer shows. The Rom 2.4 option, off by
    // default, is found switched on after a restore, so it comes from these values too.
    test::WriteFile(file, RecoveryBytes({areaPath, 1766675100, true, false}, RecoveryAreaText(area)));
    return file;
}

TEST(Recovery, OfferedAtStartAndRestoredAsItWas)
{
    TempDir dir;
    const fs::path folder = dir.path() / "recovery";
    const fs::path left = LeaveRecovery(folder, "/home/b/tirnel.are", "Restored");
    Program p;
    TMainForm& main = *p.set().MainForm;
    RecoveryKeeper keeper(p.area, Q(folder), 60000);
    main.KeepRecovery(keeper);
    // Set up before the start, since the restore happens inside it and a later spy would miss the
    // signal.
    QSignalSpy replaced(&main, &TMainForm::AreaReplaced);

    // Another program running beside this one does not see what this one holds.
    RecoveryKeeper other(p.area, Q(folder), 60000);
    // Queued before the start, because the offer is made while Start runs.
    p.dialogs.Answer(true);
    Start(p);
    ASSERT_EQ(p.dialogs.Log.size(), 1);
    EXPECT_TRUE(p.dialogs.Log[0].startsWith(QStringLiteral("yesno:Tirnel did not end normally while /home/b/tirnel.are "
                                                           "had unsaved changes.")));
    // The expected time is formatted in local time, so the check holds in any time zone.
    EXPECT_TRUE(p.dialogs.Log[0].contains(
        QDateTime::fromSecsSinceEpoch(1766675100).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    EXPECT_EQ(p.area.AreaHeader.Name, "Restored");
    EXPECT_EQ(main.aname->text(), QStringLiteral("Restored"));
    EXPECT_EQ(p.area.AreaPath, "/home/b/tirnel.are");
    // A restored area counts as unsaved: its text came from the recovery and not from the file at
    // AreaPath.
    EXPECT_TRUE(p.area.AreaModified);
    EXPECT_TRUE(main.SavetoRom241->isChecked());
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_TRUE(main.Rooms1->isEnabled());
    // It is this program's recovery now: the left file moved under its name, not copied.
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(keeper.OwnFile().toStdString()));
    QStringList damaged;
    EXPECT_TRUE(other.TakeLeft(damaged).empty());
    // Undone to the start, the area is still not the file's.
    EditName(p.area, "Then");
    // This takes back only the edit just made. Elsewhere an undo to the saved point clears
    // AreaModified, but a restored area has no such point.
    Undo(p.area);
    EXPECT_TRUE(p.area.AreaModified);
}

TEST(Recovery, DeclinedIsKeptAsideAndAskedAboutAtTheEnd)
{
    // Each answer gets its own folder and program, since the round finishes with End.
    for (const bool deleteIt : {true, false}) {
        TempDir dir;
        const fs::path folder = dir.path() / "recovery";
        // The empty area path is what makes the questions speak of "a new area" instead of naming
        // a file.
        const fs::path left = LeaveRecovery(folder, "", "Declined");
        Program p;
        TMainForm& main = *p.set().MainForm;
        RecoveryKeeper keeper(p.area, Q(folder), 60000);
        main.KeepRecovery(keeper);
        p.dialogs.Answer(false);
        Start(p);
        EXPECT_TRUE(p.dialogs.Log.last().contains(QStringLiteral("while a new area had unsaved changes")));
        EXPECT_NE(p.area.AreaHeader.Name, "Declined");
        // Unlike an accepted recovery, a declined one stays under its old name.
        EXPECT_TRUE(fs::exists(left));
        // Held by this program until its end: a second program does not offer it.
        RecoveryKeeper other(p.area, Q(folder), 60000);
        QStringList damaged;
        EXPECT_TRUE(other.TakeLeft(damaged).empty());

        // Answers the question End asks about the declined recovery: yes deletes the file, no
        // keeps it.
        p.dialogs.Answer(deleteIt);
        main.Beenden1Click();
        EXPECT_TRUE(p.dialogs.Log.last().startsWith(QStringLiteral("yesno:The recovery of a new area")));
        EXPECT_EQ(fs::exists(left), !deleteIt);
        // Kept, it is offered again at the next start.
        EXPECT_EQ(other.TakeLeft(damaged).size(), deleteIt ? 0u : 1u);
    }
}

TEST(Recovery, ATornFileIsNeverOfferedAndNeverStopsTheStart)
{
    TempDir dir;
    const fs::path folder = dir.path() / "recovery";
    const fs::path whole = LeaveRecovery(folder, "/a/tirnel.are", "Torn");
    // The whole bytes are kept in memory and the file is removed, so that only the cut versions
    // are ever found in the folder.
    const std::string bytes = test::ReadFile(whole);
    fs::remove(whole);
    Program p;
    TMainForm& main = *p.set().MainForm;
    RecoveryKeeper keeper(p.area, Q(folder), 60000);
    main.KeepRecovery(keeper);
    // Starts with an empty file and never reaches the full length: 25 bytes would be cut at 0, 10
    // and 20.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 10) {
        test::WriteFile(folder / "7-torn.recovery", std::string_view(bytes).substr(0, cut));
        // Cleared in each round, so that the size of 1 below means one warning for this cut.
        p.dialogs.Log.clear();
        // Called directly instead of through Start, which spares an intro box for every cut.
        ASSERT_FALSE(main.OfferRecovery()) << cut;
        ASSERT_EQ(p.dialogs.Log.size(), 1) << cut;
        ASSERT_TRUE(p.dialogs.Log[0].startsWith(QStringLiteral("warning:A recovery file left by Tirnel is torn")));
        // The torn file is renamed from .recovery to .damaged. From the second round on a file of
        // that name is already there, and the warning must still name exactly this one.
        ASSERT_TRUE(p.dialogs.Log[0].endsWith(Q(folder / "7-torn.damaged")));
        ASSERT_FALSE(fs::exists(folder / "7-torn.recovery"));
    }
    // No part of a torn file may have reached the area, not even from the longest cut.
    EXPECT_EQ(p.area.Rooms.Count(), 0);
    EXPECT_FALSE(p.area.AreaModified);
}

// The real program, killed with SIGKILL after an edit, started again: the edit is offered and
// restored, and a normal End leaves no recovery behind.
TEST(Recovery, TheRealProgramKilledGetsItsEditBack)
{
    TempDir home;
    const fs::path area = home.path() / "areas" / "tirnel.are";
    fs::create_directories(area.parent_path());
    fs::copy_file(test::SamplePath(), area);
    // Both runs share this home, which is how the second finds what the first left. The process is
    // returned by pointer because a QProcess cannot be copied or moved.
    const auto run = [&](const char* mode, const QStringList& args) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Never the user's own settings or recovery folder.
        env.insert(QStringLiteral("HOME"), Q(home.path()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Q(home.path() / "config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), Q(home.path() / "data"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TIRNEL_DRIVE"), QLatin1String(mode));
        process->setProcessEnvironment(env);
        // Error output goes straight to the test's own, so the texts read below are standard
        // output only.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(TIRNEL_DRIVEN), args);
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    };
    // True once a recovery on disk holds the vnum range that the driven edit sets. A file that
    // does not parse counts as not there yet, and the next poll looks again.
    const auto edited = [&] {
        for (const fs::path& f : RecoveryFiles(home.path() / "data"))
            if (const auto r = ParseRecovery(test::ReadFile(f)); r && r->AreaText.find("4200 4299") != std::string::npos)
                return true;
        return false;
    };

    std::unique_ptr<QProcess> first = run("edit", {Q(area)});
    QByteArray said;
    // At most 1200 waits of 50 ms, about a minute. The loop ends early when the edit is on disk,
    // or when the program has ended and nothing more can come.
    for (int i = 0; i < 1200 && !edited() && first->state() == QProcess::Running; ++i)
        if (first->waitForReadyRead(50))
            said += first->readAll();
    ASSERT_TRUE(edited()) << said.toStdString();
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    // The first program must be gone before the second starts, or its recovery could still count
    // as held.
    ASSERT_TRUE(first->waitForFinished(10000));
    said += first->readAll();
    EXPECT_TRUE(said.contains("edited: modified=1")) << said.toStdString();

    // Started without an area argument, so the path it reports can only come from the recovery.
    std::unique_ptr<QProcess> second = run("restore", {});
    ASSERT_TRUE(second->waitForFinished(60000));
    const QString out = QString::fromUtf8(second->readAll());
    // Checked beside the exit code, which means nothing after a crash.
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("asked: Tirnel did not end normally while %1 had unsaved changes.").arg(Q(area))))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("restored: vnums=4200 4299 modified=1 path=%1").arg(Q(area))))
        << out.toStdString();
    EXPECT_TRUE(RecoveryFiles(home.path() / "data").empty()) << "a normal End leaves no recovery";
    EXPECT_EQ(test::ReadFile(area), test::ReadFile(test::SamplePath())) << "the file itself was never written";
}

TEST(RecentFiles, LastOpenedFirstAtMostEightAGoneOneTakenOff)
{
    TempDir dir;
    // Outlives both programs below. The inner block destroys the first one before the second reads
    // the same settings.
    MemorySettings settings;
    std::vector<QString> files;
    for (int i = 0; i < 10; ++i) {
        const fs::path f = dir.path() / ("a" + std::to_string(i) + ".are");
        fs::copy_file(test::SamplePath(), f);
        files.push_back(Q(f));
    }
    {
        Program p(&settings);
        TMainForm& main = *p.set().MainForm;
        EXPECT_FALSE(main.RecentItems[0]->isVisible());
        EXPECT_FALSE(main.N4->isVisible());
        // An empty name stands for a cancelled file dialog. OpenedIn records the folder the dialog
        // was given to start in.
        p.dialogs.ChooseFile(QString());
        main.ffnen1Click();
        EXPECT_EQ(p.dialogs.OpenedIn, QString()) << "no last folder yet";
        for (const QString& f : files) {
            p.dialogs.ChooseFile(f);
            main.ffnen1Click();
        }
        // Opened a second time, to see that a file already listed moves to the front and is not
        // listed twice.
        p.dialogs.ChooseFile(files[8]);
        main.ffnen1Click();
        EXPECT_EQ(p.dialogs.OpenedIn, Q(dir.path()));
        // An area list usually stands beside its areas.
        p.dialogs.OpenedIn.clear();
        p.dialogs.ChooseFile(QString());
        main.CheckWorld1Click();
        EXPECT_EQ(p.dialogs.OpenedIn, Q(dir.path()));
        const QStringList recent = main.RecentFiles();
        // Opened were a0 to a9, then a8 again. So a8 leads, a9 and a7 follow, and the limit of
        // eight drops a0 and a1.
        EXPECT_EQ(recent, (QStringList{files[8], files[9], files[7], files[6], files[5], files[4], files[3], files[2]}));
        EXPECT_EQ(main.RecentItems[0]->text(), QStringLiteral("&1 a8.are  (%1)").arg(Q(dir.path())));
        EXPECT_TRUE(main.RecentItems[7]->isVisible());
        EXPECT_TRUE(main.N4->isVisible());

        // One click opens it (after the question when the area is modified).
        EditName(p.area, "Changed");
        p.dialogs.Answer(true);
        // Index 3 is the fourth entry of the list above, a6, which then moves to the front.
        main.RecentItems[3]->trigger();
        EXPECT_EQ(p.area.AreaPath.str(), files[6].toStdString());
        EXPECT_FALSE(p.area.AreaModified);
        EXPECT_EQ(main.RecentFiles().front(), files[6]);

        fs::remove(files[5].toStdString());
        p.dialogs.Log.clear();
        // The area is unmodified here, so the error is the only entry in the log and no question
        // comes before it.
        main.OpenRecent(files[5]);
        EXPECT_EQ(p.dialogs.Log, QStringList{QStringLiteral("error:Cannot open %1: the file is not there any more. It is "
                                                            "taken off the recent files.").arg(files[5])});
        EXPECT_FALSE(main.RecentFiles().contains(files[5]));
        EXPECT_EQ(p.area.AreaPath.str(), files[6].toStdString()) << "the open area stays";

        // Save As of a new area proposes the folder of the last file; the saved file comes first.
        main.DNeuClick();
        p.area.AreaPath = "";
        const QString saved = Q(dir.path() / "new.are");
        p.dialogs.ChooseFile(saved);
        main.Speicher1Click();
        // The trailing slash means a folder without a file name.
        EXPECT_EQ(p.dialogs.Proposed, Q(dir.path()) + QLatin1Char('/'));
        EXPECT_EQ(main.RecentFiles().front(), saved);
    }
    // Kept for the next run.
    Program next(&settings);
    EXPECT_EQ(next.set().MainForm->RecentFiles().front(), Q(dir.path() / "new.are"));
    EXPECT_TRUE(next.set().MainForm->RecentItems[0]->isVisible());
}

TEST(SettingsKept, SaveOptionsAndMapDisplayUntilPutBackToTheDefaults)
{
    MemorySettings settings;
    {
        Program p(&settings);
        TMainForm& main = *p.set().MainForm;
        main.SavetoRom241Click();
        main.Savewithoutcoords1Click();
        auto* map = p.set().Get<TMapEd>();
        ASSERT_NE(map, nullptr);
        map->labels1->trigger();
        map->shadeother1->trigger();
        // The test emits the signal of the program's end itself, as no event loop is left here by
        // End.
        emit main.Terminated();
    }
    {
        Program p(&settings);
        TMainForm& main = *p.set().MainForm;
        EXPECT_TRUE(p.area.SaveRom24);
        EXPECT_FALSE(p.area.SaveWithCoords);
        auto* map = p.set().Get<TMapEd>();
        EXPECT_FALSE(map->labels1->isChecked());
        EXPECT_FALSE(map->shadeother1->isChecked());
        EXPECT_TRUE(map->ShowzOnly->isChecked());
        // The map's own state is checked as well as the menu item, since the two could differ.
        EXPECT_FALSE(p.windows->Context().map->ShowLabels);

        // Cancelled, nothing changes; confirmed, the defaults come back at once and for the next run.
        p.dialogs.Answer(false);
        main.DefaultSettings1Click();
        EXPECT_TRUE(p.area.SaveRom24);
        // Two entries planted for the reset: the window position has to go, the recent files have
        // to stay.
        settings.SetValue(QStringLiteral("windows/MapEd/pos"), QPoint(300, 200));
        settings.SetValue(QStringLiteral("recent/files"), QStringList{QStringLiteral("/a.are")});
        p.dialogs.Answer(true);
        main.DefaultSettings1Click();
        EXPECT_TRUE(p.dialogs.Log.last().startsWith(QStringLiteral("okcancel:Put every window back")));
        EXPECT_FALSE(p.area.SaveRom24);
        EXPECT_TRUE(p.area.SaveWithCoords);
        EXPECT_FALSE(main.SavetoRom241->isChecked());
        // Despite its name, this item is checked while SaveWithCoords is true.
        EXPECT_TRUE(main.Savewithoutcoords1->isChecked());
        EXPECT_TRUE(map->labels1->isChecked());
        EXPECT_TRUE(map->shadeother1->isChecked());
        EXPECT_FALSE(settings.Value(QStringLiteral("windows/MapEd/pos")).isValid());
        // The key is removed and not rewritten with the default, so a later read falls back by
        // itself.
        EXPECT_FALSE(settings.Value(QStringLiteral("save/rom24")).isValid());
        EXPECT_EQ(main.RecentFiles(), QStringList{QStringLiteral("/a.are")});
    }
    Program p(&settings);
    EXPECT_FALSE(p.area.SaveRom24);
    EXPECT_TRUE(p.set().Get<TMapEd>()->labels1->isChecked());
}

TEST(SettingsKept, FlagsFromASettingsFileReadAsFlags)
{
    MemorySettings s;
    s.SetValue(QStringLiteral("a"), QStringLiteral("true"));
    s.SetValue(QStringLiteral("b"), QStringLiteral("false"));
    s.SetValue(QStringLiteral("c"), QStringLiteral("yes"));
    s.SetValue(QStringLiteral("d"), 1);
    // For "true" and "false" the fallback is the opposite of the stored text, so a passing check
    // proves that the text was read.
    EXPECT_TRUE(BoolValue(s, QStringLiteral("a"), false));
    EXPECT_FALSE(BoolValue(s, QStringLiteral("b"), true));
    EXPECT_TRUE(BoolValue(s, QStringLiteral("c"), true));
    EXPECT_FALSE(BoolValue(s, QStringLiteral("missing"), false));
    EXPECT_TRUE(BoolValue(s, QStringLiteral("d"), true)) << "a number is not a flag";
}

}  // namespace
}  // namespace tirnel
