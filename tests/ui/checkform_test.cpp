// The Check command and window, and the check before a save in the Rom 2.4 form.

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include "document/document.h"
#include "editors/specialform.h"
#include "map/maped.h"
#include "mobobj/mobform.h"
#include "shell/checkform.h"
#include "shell/mainform.h"
#include "ui_support.h"

namespace tirnel {
namespace {

// A small area that a stock server loads; `change` replaces one text of it.
std::string Area(std::string_view from = {}, std::string_view to = {})
{
    std::string text = test::Crlf({
        "#AREA", "check.are~", "Check~", "{ 1 50} Check~", "3000 3099", "",
        "#MOBILES", "#3000", "wizard~", "the wizard~", "A wizard walks around.", "~", "He looks old.", "~",
        "human~", "ABV D 900 0", "23 0 1d1+999 1d1+999 1d8+32 magic", "-15 -15 -15 -15", "AF ABCD 0 0",
        "stand stand male 15000", "0 0 medium 0", "#0", "",
        "#OBJECTS", "#0", "",
        "#ROOMS", "#3001", "The Temple~", "A temple.", "~", "0 CDS 0", "D0", "~", "door~", "1 -1 3002", "S",
        "#3002", "The Hall~", "A hall.", "~", "0 CDS 0", "D2", "~", "door~", "1 -1 3001", "S", "#0", "",
        "#RESETS", "M 0 3000 1 3001 1", "D 0 3001 0 1", "D 0 3002 2 1", "S", "",
        "#SHOPS", "0", "",
        "#SPECIALS", "S", "",
        "#$", "",
    });
    if (!from.empty())
        text.replace(text.find(from), from.size(), to);
    return text;
}

struct Opened {
    test::Program p;
    test::TempDir dir;
    std::string path;

    explicit Opened(const std::string& text) : path((dir.path() / "check.are").string())
    {
        // Like the editors, the check waits for an area.
        EXPECT_FALSE(p.set().MainForm->Check1->isEnabled());
        test::WriteFile(path, text);
        p.dialogs.ChooseFile(QString::fromStdString(path));
        p.set().MainForm->ffnen1->trigger();
        EXPECT_TRUE(p.set().MainForm->Check1->isEnabled());
        // A file without this program's own lines opens to be saved in the Rom 2.4 form; these
        // tests start from our own form.
        if (p.area.SaveRom24)
            p.set().MainForm->SavetoRom241->trigger();
        p.dialogs.Log.clear();
    }
    TMainForm& main() { return *p.set().MainForm; }
};

QStringList Rows(const QTreeWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list.topLevelItem(i);
        rows << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
    }
    return rows;
}

TEST(CheckForm, ListsWhatWouldStopTheServer)
{
    Opened o(Area("M 0 3000 1 3001 1", "M 0 -5 1 3001 1"));
    o.main().Check1->trigger();
    ASSERT_NE(o.main().CheckForm, nullptr);
    const TCheckForm& form = *o.main().CheckForm;
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Check"));
    EXPECT_EQ(Rows(*form.Findings),
              QStringList{"stops the server|reset M 0 -5 1 3001 1|M line: mobile -5 is not loaded before this line (in "
                          "this file or an area listed earlier)  [Get_mob_index: bad vnum -5.]"});
    EXPECT_EQ(form.Summary->text(), QStringLiteral("1 finding; it would stop a Rom 2.4 server at boot."));
    // The check looks at the Rom 2.4 form without changing the area's own setting.
    EXPECT_FALSE(o.p.area.SaveRom24);

    // A second Check shows the area as it is then, in the same window.
    o.p.area.Rooms[1].Resets[0]->Args[1] = "3000";
    o.main().Check1->trigger();
    EXPECT_EQ(o.main().CheckForm, &form);
    EXPECT_EQ(Rows(*form.Findings), QStringList{});
    EXPECT_EQ(form.Summary->text(),
              QStringLiteral("Saved in the Rom 2.4 form, the area loads on a stock Rom 2.4 server without a word."));

    // New and Open hide it, as they hide the editors: its findings were of the area before.
    o.main().DNeu->trigger();
    EXPECT_FALSE(form.isVisible());
}

TEST(CheckForm, ADoubleClickOpensTheRecord)
{
    {
        Opened o(Area("human~", "elephant~"));
        o.main().Check1->trigger();
        QTreeWidget& list = *o.main().CheckForm->Findings;
        ASSERT_EQ(list.topLevelItemCount(), 1) << Rows(list).join(u'\n').toStdString();
        EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("mobile 3000"));
        emit list.itemDoubleClicked(list.topLevelItem(0), 0);
        auto* mobs = o.p.set().Get<TMobform>();
        ASSERT_NE(mobs, nullptr);
        EXPECT_TRUE(mobs->isVisible());
        EXPECT_EQ(mobs->vnum->text(), QStringLiteral("3000"));
        mobs->hide();
    }
    {
        // The second of two specials: the one the finding names.
        Opened o(Area("#SPECIALS\r\nS", "#SPECIALS\r\nM 3000 spec_cast_mage\r\nM 3000 spec_cast\r\nS"));
        o.main().Check1->trigger();
        QTreeWidget& list = *o.main().CheckForm->Findings;
        ASSERT_EQ(list.topLevelItemCount(), 1) << Rows(list).join(u'\n').toStdString();
        EXPECT_EQ(list.topLevelItem(0)->text(1), QStringLiteral("special of 3000"));
        emit list.itemDoubleClicked(list.topLevelItem(0), 0);
        auto* specials = o.p.set().Get<TSpecialForm>();
        ASSERT_NE(specials, nullptr);
        EXPECT_TRUE(specials->isVisible());
        EXPECT_EQ(specials->ShownSpecial(), 2);
        specials->hide();
    }
    {
        // A room's finding shows the room on the map.
        Opened o(Area("1 -1 3001", "1 -1 3098"));
        o.main().Check1->trigger();
        QTreeWidget& list = *o.main().CheckForm->Findings;
        const QList<QTreeWidgetItem*> rows = list.findItems(QStringLiteral("room 3002"), Qt::MatchExactly, 1);
        ASSERT_FALSE(rows.isEmpty()) << Rows(list).join(u'\n').toStdString();
        emit list.itemDoubleClicked(rows.front(), 0);
        auto* map = o.p.set().Get<TMapEd>();
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->isVisible());
        EXPECT_EQ(map->State().CurrentRoom, 2);
        map->hide();
    }
}

// Save As in the Rom 2.4 form asks once when the server would stop on the file; the save goes
// ahead on OK only. An area the server loads is saved without a question.
TEST(CheckForm, SaveAsInTheRom24FormSaysWhatWouldStopTheServer)
{
    for (const bool ok : {false, true}) {
        Opened o(Area("D 0 3001 0 1", "D 0 3001 0 3"));
        o.main().SavetoRom241->trigger();
        const std::string target = (o.dir.path() / "out.are").string();
        o.p.dialogs.ChooseFile(QString::fromStdString(target));
        o.p.dialogs.Answer(ok);
        o.main().Speicher1->trigger();
        ASSERT_EQ(o.p.dialogs.Log.size(), 2) << o.p.dialogs.Log.join(u'\n').toStdString();
        EXPECT_EQ(o.p.dialogs.Log[1],
                  QStringLiteral("okcancel:A Rom 2.4 server would stop at boot on this area:\n- reset D 0 3001 0 3: D line: "
                                 "door state 3 is not 0 (open), 1 (closed) or 2 (locked)\n\nSave it all the same ?"));
        EXPECT_EQ(std::filesystem::exists(target), ok);
        EXPECT_EQ(o.p.area.AreaPath == target, ok);
    }
    Opened clean(Area());
    clean.main().SavetoRom241->trigger();
    const std::string target = (clean.dir.path() / "out.are").string();
    clean.p.dialogs.ChooseFile(QString::fromStdString(target));
    clean.main().Speicher1->trigger();
    EXPECT_EQ(clean.p.dialogs.Log.size(), 1) << clean.p.dialogs.Log.join(u'\n').toStdString();
    EXPECT_TRUE(std::filesystem::exists(target));
}

// A save in the Rom 2.4 form that would leave out the builder's own work asks first and names it;
// Cancel keeps the file as it was. After an OK, saves that leave out the same ask no more (the
// save's note still names it); something more to leave out asks again.
TEST(CheckForm, ASaveToRom24AsksOnceBeforeItLeavesOutTheBuildersWork)
{
    Opened o(Area());
    o.main().SavetoRom241->trigger();
    ASSERT_TRUE(o.p.area.SaveRom24);
    {
        Change edit(o.p.area, "town");
        edit.TouchHeader();
        o.p.area.TownPresent = true;
        o.p.area.TownText = LongText("A quiet town.");
    }
    const QString head = QStringLiteral(
        "okcancel:A save to Rom 2.4 leaves out what that form has no place for, and the file then lacks it (a save "
        "without \"Save to Rom 2.4\" keeps it):\n- the town text (a section the server does not read)");
    const std::string before = test::ReadFile(o.path);
    const auto save = [&o](std::optional<bool> answer) {
        o.p.dialogs.Log.clear();
        if (answer)
            o.p.dialogs.Answer(*answer);
        o.main().Speichern1->trigger();
        return o.p.dialogs.Log;
    };
    QStringList asked = save(false);
    ASSERT_EQ(asked.size(), 1) << asked.join(u'\n').toStdString();
    EXPECT_EQ(asked[0], head + QStringLiteral("\n\nSave it all the same ?"));
    EXPECT_EQ(test::ReadFile(o.path), before);
    EXPECT_TRUE(o.p.area.AreaModified);

    asked = save(true);
    ASSERT_EQ(asked.size(), 2) << asked.join(u'\n').toStdString();
    EXPECT_TRUE(asked[1].startsWith(QStringLiteral("warning:"))) << "the save's note";
    EXPECT_FALSE(o.p.area.AreaModified);
    EXPECT_EQ(test::ReadFile(o.path).find("#TOWN"), std::string::npos);

    asked = save(std::nullopt);
    ASSERT_EQ(asked.size(), 1) << asked.join(u'\n').toStdString();
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("warning:")));
    {
        Change edit(o.p.area, "home town");
        edit.Touch(o.p.area.Mobs[1]);
        o.p.area.Mobs[1].Hometown = "midgaard";
    }
    asked = save(false);
    ASSERT_EQ(asked.size(), 1) << asked.join(u'\n').toStdString();
    EXPECT_EQ(asked[0], head + QStringLiteral("\n- mobile 3000's home town midgaard\n\nSave it all the same ?"));
}

// The window with the findings of a stock area, as a picture to look at.
TEST(CheckForm, Gallery)
{
    const std::filesystem::path haon = test::CorpusDir() / "midgaard.are";
    if (!std::filesystem::exists(haon))
        GTEST_SKIP() << "no stock areas";
    test::Program p;
    p.dialogs.ChooseFile(QString::fromStdString(haon.string()));
    p.set().MainForm->ffnen1->trigger();
    p.set().MainForm->Check1->trigger();
    TCheckForm& form = *p.set().MainForm->CheckForm;
    ASSERT_GT(form.Findings->topLevelItemCount(), 0);
    const QDir folder(QStringLiteral(TIRNEL_GALLERY_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(form.grab().save(folder.filePath(QStringLiteral("CheckForm.png"))));
    form.hide();
}


// Once checked, the area is checked again after each change, undo included: a finding that is
// gone leaves the list, a new one comes in, and the main window shows the tally.
TEST(CheckForm, FollowsTheAreaAsItIsEdited)
{
    Opened o(Area("human~", "elephant~"));
    EXPECT_EQ(o.main().CheckStatus->text(), QString());
    o.main().Check1->trigger();
    const TCheckForm& form = *o.main().CheckForm;
    ASSERT_EQ(form.Findings->topLevelItemCount(), 1);
    EXPECT_EQ(o.main().CheckStatus->text(), QStringLiteral("0 errors, 0 warnings, 1 note"));

    // The race mended in the mobile editor and committed as the editor goes.
    auto* mobs = o.p.set().Get<TMobform>();
    ASSERT_NE(mobs, nullptr);
    o.main().Mobiles1->trigger();
    auto* race = mobs->findChild<QComboBox*>(QStringLiteral("race"));
    ASSERT_NE(race, nullptr);
    race->setEditText(QStringLiteral("human"));
    mobs->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(Rows(*form.Findings), QStringList{});
    EXPECT_EQ(o.main().CheckStatus->text(), QStringLiteral("0 errors, 0 warnings, 0 notes"));

    // A change that stops the server, made through the door without any window.
    {
        TResetNode& reset = *o.p.area.Rooms[1].Resets[0];
        Change edit(o.p.area, "set reset");
        edit.Touch(reset);
        reset.Args[1] = "-5";
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(form.Findings->topLevelItemCount(), 1);
    EXPECT_EQ(form.Findings->topLevelItem(0)->text(0), QStringLiteral("stops the server"));
    EXPECT_EQ(o.main().CheckStatus->text(), QStringLiteral("1 error, 0 warnings, 0 notes"));

    // Undone twice: the mended race is undone too, and its finding comes back.
    ASSERT_TRUE(Undo(o.p.area));
    ASSERT_TRUE(Undo(o.p.area));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Findings->topLevelItemCount(), 1);
    EXPECT_EQ(o.main().CheckStatus->text(), QStringLiteral("0 errors, 0 warnings, 1 note"));

    // A new area: nothing stands checked.
    o.p.dialogs.Answer(true);
    o.main().DNeu->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(o.main().CheckStatus->text(), QString());
}

// File > Check world: the open area, as edited and not saved, among the files of an area list.
TEST(CheckForm, ChecksTheAreaInItsWorld)
{
    Opened o(Area());
    test::WriteFile((o.dir.path() / "other.are").string(),
                    test::Crlf({"#AREA", "other.are~", "Other~", "{ 1 50} Other~", "3100 3199", "", "#HELPS",
                                "-1 GREETING~", "Welcome.", "~", "0 $~", "", "#MOBILES", "#3100", "guard~", "the guard~",
                                "A guard stands here.", "~", "~", "human~", "AB 0 0 0", "1 0 1d1+1 1d1+1 1d1+1 pound",
                                "0 0 0 0", "0 0 0 0", "stand stand male 0", "0 0 medium 0", "#0", "", "#$", ""}));
    // Not saved: the file on disk still names mobile 3000.
    o.p.area.Rooms[1].Resets[0]->Args[1] = "3100";
    const std::string list = (o.dir.path() / "area.lst").string();
    for (const bool before : {true, false}) {
        test::WriteFile(list, before ? "other.are\ncheck.are\n$\n" : "check.are\nother.are\n$\n");
        o.p.dialogs.ChooseFile(QString::fromStdString(list));
        o.main().CheckWorld1->trigger();
        ASSERT_NE(o.main().CheckForm, nullptr);
        const TCheckForm& form = *o.main().CheckForm;
        EXPECT_TRUE(form.isVisible());
        if (before) {
            EXPECT_EQ(Rows(*form.Findings), QStringList{});
            EXPECT_EQ(form.Summary->text(),
                      QStringLiteral("With the other files of area.lst, the world loads on a stock Rom 2.4 server without a word."));
        } else {
            ASSERT_EQ(form.Findings->topLevelItemCount(), 1) << Rows(*form.Findings).join(u'\n').toStdString();
            EXPECT_TRUE(form.Findings->topLevelItem(0)->text(2).endsWith(QStringLiteral("[Get_mob_index: bad vnum 3100.]")));
            EXPECT_EQ(form.Findings->topLevelItem(0)->text(3), QStringLiteral("check.are"));
            EXPECT_EQ(o.main().CheckStatus->text(), QStringLiteral("1 error, 0 warnings, 0 notes"));
        }
    }
    // A list that cannot be read is said so, and the window stays as it was.
    o.p.dialogs.ChooseFile(QString::fromStdString((o.dir.path() / "none.lst").string()));
    o.main().CheckWorld1->trigger();
    ASSERT_FALSE(o.p.dialogs.Log.isEmpty());
    EXPECT_TRUE(o.p.dialogs.Log.last().endsWith(QStringLiteral("none.lst: No such file or directory.")))
        << o.p.dialogs.Log.last().toStdString();
}

}  // namespace
}  // namespace tirnel
