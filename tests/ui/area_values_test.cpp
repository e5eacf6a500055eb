// The windows for what the file holds beyond the first editors' fields: the town window, the
// header's own lines in the main window, the room window.

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "document/document.h"
#include "edit/reset_ops.h"
#include "edit/room_ops.h"
#include "edit/room_values.h"
#include "map/roomfields.h"
#include "mapcore/geometry.h"
#include "mobobj/mobform.h"
#include "mobobj/objform.h"
#include "editors/townform.h"
#include "map/roomform.h"
#include "map_support.h"
#include "platform/convert.h"
#include "shell/intro.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"
#include "ui_support.h"

namespace tirnel {
namespace {

using test::Program;

const QString Filter = QStringLiteral("Area files (*.are)|*.are|All files (*.*)|*.*");
const QString SaveAsked = QStringLiteral("save:|") + Filter;

// Saves the area under `name` in `dir` by Save As; the file's text.
std::string SaveAs(Program& p, const test::TempDir& dir, const char* name)
{
    const std::filesystem::path file = dir.path() / name;
    p.dialogs.ChooseFile(QString::fromStdString(file.string()));
    p.set().MainForm->Speicher1->trigger();
    return test::ReadFile(file);
}

// The main window up, its intro box closed: an undo brings the window of the change to the front.
void ShowMain(Program& p)
{
    test::WhenModal([&p](QWidget&) { p.set().Intro()->accept(); });
    p.set().MainForm->show();
    ASSERT_TRUE(test::ProcessUntil([&p] { return p.set().ToolBar()->isVisible(); }));
}

void Open(Program& p, const std::filesystem::path& file)
{
    p.dialogs.ChooseFile(QString::fromStdString(file.string()));
    p.set().MainForm->ffnen1->trigger();
}

// The sample's town, shown and hidden without an edit, saves as it was; typed, it is saved and
// reads back, an undo puts the memo back, and a memo typed into is unsaved work Open asks about.
TEST(TownWindow, ShownUntouchedTypedSavedAndUndone)
{
    test::TempDir dir;
    Program p;
    ShowMain(p);
    TMainForm& main = *p.set().MainForm;
    Open(p, test::SamplePath());
    ASSERT_TRUE(p.area.TownPresent);
    const std::string plain = SaveAs(p, dir, "plain.are");
    auto* town = p.set().Get<TTownForm>();
    ASSERT_TRUE(town);
    QAction* item = main.Edit1->findChild<QAction*>(QStringLiteral("Town1"));
    ASSERT_TRUE(item);
    item->trigger();
    ASSERT_TRUE(town->isVisible());
    EXPECT_EQ(town->windowTitle(), QStringLiteral("Town"));
    EXPECT_EQ(MemoToModel(town->text->toPlainText()), p.area.TownText.str());
    town->hide();
    EXPECT_EQ(SaveAs(p, dir, "shown.are"), plain);
    EXPECT_FALSE(p.area.AreaModified);

    town->show();
    town->text->moveCursor(QTextCursor::End);
    QTest::keyClicks(town->text, QStringLiteral("*north gate"));
    EXPECT_FALSE(town->lbNote->text().isEmpty()) << "a leading star is named";
    EXPECT_TRUE(town->HoldsEdits());
    p.dialogs.Answer(false);
    main.ffnen1->trigger();
    EXPECT_EQ(p.dialogs.Log.last().left(9), QStringLiteral("okcancel:"));
    const std::string typed = SaveAs(p, dir, "typed.are");
    EXPECT_NE(typed.find(" *north gate"), std::string::npos);
    EXPECT_TRUE(town->isVisible()) << "a save commits and leaves the window open";

    ASSERT_TRUE(Undo(p.area));
    EXPECT_EQ(MemoToModel(town->text->toPlainText()), p.area.TownText.str());
    EXPECT_EQ(town->text->toPlainText().indexOf(QStringLiteral("north gate")), -1);
    town->hide();
}

// A town typed into an area without one makes the section; emptied, the section goes.
TEST(TownWindow, TypedIntoANewAreaMakesTheSection)
{
    test::TempDir dir;
    Program p;
    p.set().MainForm->DNeu->trigger();
    auto* town = p.set().Get<TTownForm>();
    town->show();
    EXPECT_TRUE(town->text->toPlainText().isEmpty());
    QTest::keyClicks(town->text, QStringLiteral("Midtown"));
    town->hide();
    EXPECT_TRUE(p.area.TownPresent);
    EXPECT_TRUE(p.area.AreaModified);
    EXPECT_NE(SaveAs(p, dir, "town.are").find("#TOWN\r\nMidtown*"), std::string::npos);
    // Saved in the server's form the town is left out, and the window says so.
    p.set().MainForm->SavetoRom241->trigger();
    town->show();
    EXPECT_NE(town->lbNote->text().indexOf(QStringLiteral("Rom 2.4")), -1);
    p.set().MainForm->SavetoRom241->trigger();
    town->show();
    town->text->clear();
    town->hide();
    EXPECT_FALSE(p.area.TownPresent);
    EXPECT_EQ(SaveAs(p, dir, "none.are").find("#TOWN"), std::string::npos);
}

const std::string AreaData = test::Crlf({"#AREADATA", "Name        In the Air~", "Builders    None~",
                                         "VNUMs       1000 1099", "Security    9", "Credits     Copper~", "End", "",
                                         "#ROOMS", "#1000", "Sky~", "Blue.", "~", "0 0 9", "S", "#0", "", "#$", ""});

// An "#AREADATA" header's own lines are edited in the main window: shown untouched they save as
// they were; typed, they are saved, an End line typed among them is refused with a message.
TEST(HeaderLines, AreaDataLinesEditedInTheMainWindow)
{
    test::TempDir dir;
    test::WriteFile(dir.path() / "air.are", AreaData);
    Program p;
    ShowMain(p);
    TMainForm& main = *p.set().MainForm;
    Open(p, dir.path() / "air.are");
    // Read as a stock server's file, it would be saved in the Rom 2.4 form, which has no such block.
    if (main.SavetoRom241->isChecked())
        main.SavetoRom241->trigger();
    EXPECT_TRUE(main.alines->isVisibleTo(&main));
    EXPECT_FALSE(main.alines->isReadOnly());
    EXPECT_EQ(main.alines->toPlainText(), QStringLiteral("Builders    None~\nSecurity    9"));
    const std::string plain = SaveAs(p, dir, "plain.are");

    main.alines->setPlainText(QStringLiteral("Builders    Ann~\nSecurity    9\nEnd\nFlags 1"));
    p.dialogs.Answer(false);
    main.ffnen1->trigger();  // typed lines are asked about
    p.dialogs.Log.clear();
    const std::string typed = SaveAs(p, dir, "typed.are");
    EXPECT_EQ(p.dialogs.Log,
              (QStringList{SaveAsked, QStringLiteral("warning:The line \"End\" was not taken into the #AREADATA header: "
                                                     "an End line would end the header there.")}));
    EXPECT_EQ(typed.substr(0, typed.find("#HELPS")),
              test::Crlf({"#AREADATA", "Name        In the Air~", "Builders    Ann~", "VNUMs       1000 1099",
                          "Security    9", "Flags 1", "Credits     Copper~", "End", ""}));
    EXPECT_EQ(main.alines->toPlainText(), QStringLiteral("Builders    Ann~\nSecurity    9\nFlags 1"));
    ASSERT_TRUE(Undo(p.area));
    EXPECT_EQ(main.alines->toPlainText(), QStringLiteral("Builders    None~\nSecurity    9"));
    EXPECT_EQ(SaveAs(p, dir, "undone.are"), plain);
}

// An "#AREA" header shows the lines it keeps read-only, and none at all when it has none.
TEST(HeaderLines, AnAreaHeaderShowsItsKeptLinesReadOnly)
{
    test::TempDir dir;
    test::WriteFile(dir.path() / "rot.are",
                    test::Crlf({"#AREA", "ROT v1.2 format~", "rot.are~", "Rot~", "{ 1 5} Me~", "1000 1099", "",
                                "#$", ""}));
    Program p;
    TMainForm& main = *p.set().MainForm;
    main.DNeu->trigger();
    EXPECT_FALSE(main.alines->isVisibleTo(&main));
    Open(p, dir.path() / "rot.are");
    ASSERT_EQ(p.area.AreaHeader.LeadLines.size(), 1u);
    EXPECT_TRUE(main.alines->isVisibleTo(&main));
    EXPECT_TRUE(main.alines->isReadOnly());
    EXPECT_EQ(main.alines->toPlainText(), QStringLiteral("ROT v1.2 format~"));
}


// The map with the sample area, its room window shown on room `vnum`.
struct RoomWindowOn {
    test::MapWindows w;
    int room = 0;
    explicit RoomWindowOn(const char* vnum)
    {
        test::Recorder rec;
        EXPECT_EQ(ReadArea(w.area, test::SamplePath().string(), rec, rec), ReadResult::Complete);
        w.area.SaveRom24 = false;
        w.map->show();
        room = FindRoom(w.area, vnum);
        w.map->SelectRoom(room);
        QTest::mouseClick(w.map->Fields->BMore, Qt::LeftButton);
    }
    std::string Saved()
    {
        NoStatus quiet;
        return AreaText(w.area, FileForm::WithCoords, quiet);
    }
};

// Every room of the sample shown in the room window and committed untouched: the file is as it
// was, and nothing was a step.
TEST(RoomWindow, ShownUntouchedChangesNothing)
{
    RoomWindowOn on("4810");
    ASSERT_TRUE(on.w.room->isVisible());
    EXPECT_EQ(on.w.room->Clan->text(), QStringLiteral("Millers"));
    EXPECT_EQ(on.w.room->XLines->toPlainText(), QStringLiteral("current 2 0 0 0 0"));
    EXPECT_EQ(on.w.room->PosX->value(), 40);
    EXPECT_EQ(on.w.room->PosZ->value(), -20);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(TIRNEL_GALLERY_DIR)));  // a clean build may not have it yet
    EXPECT_TRUE(on.w.room->grab().save(QStringLiteral(TIRNEL_GALLERY_DIR "/RoomForm-sample.png")));
    EXPECT_TRUE(on.w.map->grab().save(QStringLiteral(TIRNEL_GALLERY_DIR "/MapEd-sample.png")));
    const std::string before = on.Saved();
    for (int i = 1; i <= on.w.area.Rooms.Count(); ++i)
        on.w.map->SelectRoom(i);
    on.w.map->SelectRoom(0);
    EXPECT_EQ(HistorySteps(on.w.area), 0u);
    EXPECT_EQ(on.Saved(), before);
}

// The area number, the clan and the X lines are the room's fields: committed with the room,
// saved, read back, and one undo takes them back into the window.
TEST(RoomWindow, TypedFieldsAreCommittedWithTheRoomAndUndone)
{
    RoomWindowOn on("4810");
    TRoomForm& room = *on.w.room;
    room.AreaNumber->setText(QStringLiteral("7"));
    room.Clan->setText(QStringLiteral("Bakers"));
    room.XLines->setPlainText(QStringLiteral("current 3\nwind  1 2"));
    EXPECT_TRUE(on.w.map->HoldsEdits());
    on.w.map->SelectRoom(1);
    const TRoomRec& r = on.w.area.Rooms[on.room];
    EXPECT_EQ(r.AreaNumber, "7");
    EXPECT_EQ(r.Clan, "Bakers");
    ASSERT_EQ(r.XLines.Count(), 2);
    const std::string saved = on.Saved();
    EXPECT_NE(saved.find(test::Crlf({"clan Bakers~", "X current 3 0 0 0 0", "X wind 1 2 0 0 0", "K XYZ 40 20 -20"})), std::string::npos)
        << saved.substr(saved.find("clan "), 120);
    AreaModel back;
    test::Recorder rec;
    ReadAreaText(back, saved, "back.are", rec, rec);
    EXPECT_EQ(back.Rooms[on.room].XLines, r.XLines);
    EXPECT_EQ(back.Rooms[on.room].AreaNumber, "7");

    on.w.map->SelectRoom(on.room);
    ASSERT_TRUE(Undo(on.w.area));
    EXPECT_EQ(r.Clan, "Millers");
    EXPECT_EQ(room.Clan->text(), QStringLiteral("Millers"));
    EXPECT_EQ(room.XLines->toPlainText(), QStringLiteral("current 2 0 0 0 0"));
    room.XLines->setPlainText(QStringLiteral("x\n").repeated(MaxListEntries + 1));
    EXPECT_EQ(room.lbXLines->text(), QStringLiteral("A room holds 32 X lines: the lines after them are not kept."));
}

// Numbers typed move the room on the map at once, a drag on the map shows in the numbers, a
// room put on another's cell names it, and an undo puts the numbers back.
TEST(RoomWindow, ThePlaceFollowsTheMapBothWays)
{
    RoomWindowOn on("4810");
    TRoomForm& room = *on.w.room;
    const TRoomRec& r = on.w.area.Rooms[on.room];
    const RoomBox box = Box(on.w.area, on.w.state, on.room);
    room.PosX->setValue(60);
    EXPECT_EQ(r.X, 60);
    EXPECT_NE(Box(on.w.area, on.w.state, on.room), box) << "the square moved on the map";
    EXPECT_EQ(HistorySteps(on.w.area), 1u);
    EXPECT_TRUE(room.lbCell->text().isEmpty());

    const int other = FindRoom(on.w.area, "4811");
    room.PosX->setValue(on.w.area.Rooms[other].X);
    room.PosY->setValue(on.w.area.Rooms[other].Y);
    EXPECT_NE(room.lbCell->text().indexOf(QStringLiteral("#4811")), -1) << room.lbCell->text().toStdString();

    on.w.state.SelectedRoom = on.room;
    const RoomBox at = Box(on.w.area, on.w.state, on.room);
    DragRoom(on.w.area, on.w.state, at[0][0] + 200, at[0][1] + 5);
    EndRoomDrag(on.w.area, on.w.state);
    EXPECT_EQ(room.PosX->value(), r.X);
    EXPECT_EQ(room.PosY->value(), r.Y);
    const int dragged = r.X;
    ASSERT_TRUE(Undo(on.w.area));
    EXPECT_NE(r.X, dragged);
    EXPECT_EQ(room.PosX->value(), r.X);
    while (Undo(on.w.area)) {
    }
    EXPECT_EQ(room.PosX->value(), 40);
    EXPECT_FALSE(on.w.area.AreaModified);
}

// The randomised exits are the room's "R" line: set, saved, taken away, undone.
TEST(RoomWindow, RandomisedExitsAreTheRoomsRLine)
{
    RoomWindowOn on("4810");
    TRoomForm& room = *on.w.room;
    EXPECT_EQ(room.Shuffle->value(), 0);
    EXPECT_EQ(room.Shuffle->text(), QStringLiteral("none"));
    room.Shuffle->setValue(2);
    EXPECT_EQ(RoomShuffle(on.w.area, on.room), 2);
    EXPECT_NE(on.Saved().find("R 0 4810 2"), std::string::npos);
    room.Shuffle->setValue(0);
    EXPECT_EQ(RoomShuffle(on.w.area, on.room), 0);
    EXPECT_EQ(on.Saved().find("R 0 4810"), std::string::npos);
    ASSERT_TRUE(Undo(on.w.area));
    EXPECT_EQ(room.Shuffle->value(), 2);
    on.w.map->SelectRoom(1);
    EXPECT_EQ(room.Shuffle->value(), 0) << "the window follows the current room";
}

// A stored count a stock server does not take (it stops at an R line outside 0 to 6) shows as it
// is, with the server's reading beside it, and stays as it is through a commit of the room; a
// step of the box from there stores what it shows.
TEST(RoomWindow, ARandomisedExitCountOutsideTheServersRangeShowsAndStaysAsStored)
{
    const struct {
        const char* stored;
        int step;
        int stepped;  // what a step of the box from there stores
    } cases[] = {{"7", -1, 6}, {"12", -1, 6}, {"-1", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        RoomWindowOn on("4810");
        std::string text = test::ReadFile(test::SamplePath());
        const std::string line = std::string("R 0 4810 ") + c.stored + "\r\n";
        text.insert(text.find("\r\nS\r\n", text.find("#RESETS")) + 2, line);
        test::Recorder rec;
        ASSERT_EQ(ReadAreaText(on.w.area, text, "r.are", rec, rec), ReadResult::Complete);
        AreaReplaced(on.w.area);
        on.w.area.SaveRom24 = false;
        on.w.map->SelectRoom(on.room);
        TRoomForm& room = *on.w.room;
        EXPECT_EQ(room.Shuffle->text(), QString::fromLatin1(c.stored));
        EXPECT_FALSE(room.lbShuffle->isHidden());
        EXPECT_EQ(room.lbShuffle->text().toStdString(),
                  std::string("A stock Rom 2.4 server stops at boot on this count: bad exit ") + c.stored + ".");
        if (c.step < 0 && std::string_view(c.stored) == "7") {
            ASSERT_TRUE(QDir().mkpath(QStringLiteral(TIRNEL_GALLERY_DIR)));
            EXPECT_TRUE(room.grab().save(QStringLiteral(TIRNEL_GALLERY_DIR "/RoomForm-bad-count.png")));
        }
        const std::string before = on.Saved();
        ASSERT_NE(before.find(line), std::string::npos);
        room.Shuffle->setFocus();
        room.Shuffle->clearFocus();
        on.w.map->SelectRoom(1);
        on.w.map->SelectRoom(on.room);
        EXPECT_EQ(on.Saved(), before);
        EXPECT_EQ(HistorySteps(on.w.area), 0u);
        EXPECT_EQ(room.Shuffle->text(), QString::fromLatin1(c.stored));

        room.Shuffle->stepBy(c.step);
        EXPECT_EQ(RoomShuffle(on.w.area, on.room), c.stepped);
        EXPECT_TRUE(room.lbShuffle->isHidden());
        EXPECT_EQ(room.Shuffle->minimum(), 0);
        EXPECT_EQ(room.Shuffle->maximum(), DirectionCount);
    }
}

// Lines of another server in a room are shown, and cannot be typed into; without a room the
// window takes nothing.
TEST(RoomWindow, KeptLinesAreShownReadOnly)
{
    test::MapWindows w;
    w.Load(test::Crlf({"#AREA", "a.are~", "A~", "Me~", "100 199", "", "#ROOMS", "#100", "Sky~", "Blue.", "~",
                       "0 0 9", "Z odd line", "S", "#0", "", "#$"}));
    w.map->show();
    w.map->SelectRoom(1);
    QTest::mouseClick(w.map->Fields->BMore, Qt::LeftButton);
    EXPECT_EQ(w.room->KeptLines->toPlainText(), QStringLiteral("Z odd line"));
    EXPECT_TRUE(w.room->KeptLines->isReadOnly());
    w.map->SelectRoom(0);
    EXPECT_TRUE(w.room->Clan->isReadOnly());
    EXPECT_FALSE(w.room->PosX->isEnabled());
    w.map->hide();
    EXPECT_FALSE(w.room->isVisible()) << "it goes with the map";
}


// A mobile's and an object's lines of another server are shown read-only in their editors, only
// for a record that has them; walked through and committed untouched, the file stays as it was.
TEST(KeptLinesShown, MobileAndObjectEditors)
{
    const std::string text = test::Crlf({
        "#AREADATA", "Name Air~", "VNUMs 1000 1099", "End", "", "#MOBILES",
        "#1000", "bird~", "a bird~", "A bird.", "~", "Small.", "~", "human~", "AB 0 0 0",
        "1 0 1d1+1 1d1+1 1d1+1 bite", "0 0 0 0", "0 0 0 0", "stand stand male 0", "0 0 small 0",
        "M SPEECH 11500 nice doggy~", "F par AB", "#1001", "fish~", "a fish~", "A fish.", "~", "Wet.", "~",
        "human~", "AB 0 0 0", "1 0 1d1+1 1d1+1 1d1+1 bite", "0 0 0 0", "0 0 0 0", "stand stand male 0",
        "0 0 small 0", "#0", "", "#OBJECTS", "#1000", "stone~", "a stone~", "A stone.~", "stone~", "trash 0 A",
        "0 0 0 0 0", "1 1 1 P", "R odd line", "#1001", "pebble~", "a pebble~", "A pebble.~", "stone~", "trash 0 A",
        "0 0 0 0 0", "1 1 1 P", "#0", "", "#$"});
    test::OneWindow w;
    test::Recorder rec;
    ReadAreaText(w.area, text, "air.are", rec, rec);
    ASSERT_EQ(w.area.Mobs.Count(), 2);
    ASSERT_EQ(w.area.Objs.Count(), 2);
    ASSERT_FALSE(w.area.Objs[1].KeptLines.empty()) << "the fixture keeps an object line";
    NoStatus quiet;
    const std::string before = AreaText(w.area, FileForm::WithCoords, quiet);

    TMobform mobs(w.context);
    mobs.show();
    mobs.SelectRecord(1);
    EXPECT_TRUE(mobs.KeptLines->isVisibleTo(&mobs));
    EXPECT_TRUE(mobs.KeptLines->isReadOnly());
    EXPECT_EQ(mobs.KeptLines->toPlainText(), QStringLiteral("M SPEECH 11500 nice doggy~"));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(TIRNEL_GALLERY_DIR)));
    EXPECT_TRUE(mobs.grab().save(QStringLiteral(TIRNEL_GALLERY_DIR "/Mobform-kept.png")));
    mobs.SelectRecord(2);
    EXPECT_FALSE(mobs.KeptLines->isVisibleTo(&mobs));
    mobs.SelectRecord(0);

    TObjForm objs(w.context);
    objs.show();
    objs.SelectRecord(1);
    EXPECT_TRUE(objs.KeptLines->isVisibleTo(&objs));
    EXPECT_EQ(MemoToModel(objs.KeptLines->toPlainText()), KeptLinesText(w.area.Objs[1]));
    objs.SelectRecord(2);
    EXPECT_FALSE(objs.lbKept->isVisibleTo(&objs));
    objs.SelectRecord(0);

    EXPECT_EQ(HistorySteps(w.area), 0u);
    EXPECT_EQ(AreaText(w.area, FileForm::WithCoords, quiet), before);
}

}  // namespace
}  // namespace tirnel
