// The recovery file: its form, a torn file told from a whole one, the folder shared by programs
// running at once, and the writer thread.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "recovery/recovery_file.h"
#include "recovery/recovery_folder.h"
#include "recovery/recovery_writer.h"
#include "test_support.h"

namespace tirnel {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;
namespace fs = std::filesystem;

TEST(RecoveryFile, CarriesTheAreaAndWhatItWas)
{
    struct Case {
        RecoveryInfo info;
        std::string text;
    };
    const auto info = [](std::string path, std::int64_t changedAt, bool rom24, bool coords) {
        RecoveryInfo i;
        i.AreaPath = std::move(path);
        i.ChangedAt = changedAt;
        i.SaveRom24 = rom24;
        i.SaveWithCoords = coords;
        return i;
    };
    // Filled one by one: g++ 12 at -O3 takes the strings of a braced list of these for uninitialised.
    std::vector<Case> cases;
    cases.push_back({info("/home/b/areas/midgaard.are", 1766675100, false, true), "#AREA\r\nx~\r\n"});
    cases.push_back({info("", 0, true, false), ""});
    // A path may hold any byte a file name can, a line break and the words of the form too.
    cases.push_back({info("/tmp/odd\nname area 3 check .are", -5, true, true), std::string("a\0b\r\ncheck 0\n", 14)});
    for (const auto& c : cases) {
        const std::optional<Recovery> back = ParseRecovery(RecoveryBytes(c.info, c.text));
        ASSERT_TRUE(back) << c.info.AreaPath;
        EXPECT_EQ(back->Info.AreaPath, c.info.AreaPath);
        EXPECT_EQ(back->Info.ChangedAt, c.info.ChangedAt);
        EXPECT_EQ(back->Info.SaveRom24, c.info.SaveRom24);
        EXPECT_EQ(back->Info.SaveWithCoords, c.info.SaveWithCoords);
        EXPECT_EQ(back->AreaText, c.text);
    }
}

TEST(RecoveryFile, TornOrChangedIsNeverWhole)
{
    AreaModel area;
    test::Recorder rec;
    ASSERT_EQ(ReadArea(area, test::SamplePath().string(), rec, rec), ReadResult::Complete);
    const std::string bytes = RecoveryBytes({"/a/tirnel.are", 1766675100, false, true}, RecoveryAreaText(area));
    ASSERT_TRUE(ParseRecovery(bytes));
    for (std::size_t cut = 0; cut < bytes.size(); cut += 10)
        EXPECT_FALSE(ParseRecovery(std::string_view(bytes).substr(0, cut))) << "cut at " << cut;
    // The last bytes too, where only the check line is cut.
    for (std::size_t cut = bytes.size() - 30; cut < bytes.size(); ++cut)
        EXPECT_FALSE(ParseRecovery(std::string_view(bytes).substr(0, cut))) << "cut at " << cut;
    for (std::size_t at = 0; at < bytes.size(); at += 97) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        EXPECT_FALSE(ParseRecovery(changed)) << "byte " << at;
    }
    EXPECT_FALSE(ParseRecovery(bytes + "\n"));
    EXPECT_FALSE(ParseRecovery(std::string(bytes.size(), '\0')));
}

TEST(RecoveryFile, AreaTextIsThePlainFormWithPositionsAndReadsBack)
{
    AreaModel area;
    test::Recorder rec;
    ASSERT_EQ(ReadArea(area, test::SamplePath().string(), rec, rec), ReadResult::Complete);
    area.SaveRom24 = true;
    area.SaveWithCoords = false;
    const std::string text = RecoveryAreaText(area);
    // The builder's choice for the next save is left as it was.
    EXPECT_TRUE(area.SaveRom24);
    EXPECT_FALSE(area.SaveWithCoords);
    AreaModel back;
    ASSERT_EQ(ReadAreaText(back, text, "r.are", rec, rec), ReadResult::Complete);
    ASSERT_EQ(back.Rooms.Count(), area.Rooms.Count());
    for (int i = 1; i <= area.Rooms.Count(); ++i) {
        EXPECT_EQ(back.Rooms[i].X, area.Rooms[i].X);
        EXPECT_EQ(back.Rooms[i].Y, area.Rooms[i].Y);
        EXPECT_EQ(back.Rooms[i].Z, area.Rooms[i].Z);
    }
    EXPECT_EQ(RecoveryAreaText(back), text);
}

std::string Whole(std::string_view path) { return RecoveryBytes({std::string(path), 100, false, true}, "#AREA\r\n"); }

TEST(RecoveryFolder, ProgramsRunningAtOnceKeepTheirOwn)
{
    TempDir dir;
    const std::string folder = (dir.path() / "deep" / "recovery").string();
    auto first = std::make_unique<RecoveryFolder>(folder);
    ASSERT_EQ(first->Start(), "");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    WriteFile(first->OwnFile(), Whole("first.are"));

    RecoveryFolder second(folder);
    ASSERT_EQ(second.Start(), "");
    EXPECT_NE(second.OwnFile(), first->OwnFile());
    // The first program runs: its file is not the second's to offer.
    EXPECT_TRUE(second.TakeLeft().empty());

    // The first program is killed: its lock goes with it, its file stays.
    const std::string firstFile = first->OwnFile();
    first.reset();
    std::vector<LeftRecovery> left = second.TakeLeft();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].File, firstFile);
    ASSERT_TRUE(left[0].Content);
    EXPECT_EQ(left[0].Content->Info.AreaPath, "first.are");

    // A third program starting meanwhile does not see what the second holds.
    RecoveryFolder third(folder);
    ASSERT_EQ(third.Start(), "");
    EXPECT_TRUE(third.TakeLeft().empty());

    // Taken on, the file is the second program's own; nothing is left of the first.
    ASSERT_EQ(second.Adopt(left[0]), "");
    EXPECT_EQ(ReadFile(second.OwnFile()), Whole("first.are"));
    EXPECT_FALSE(fs::exists(firstFile));
    EXPECT_TRUE(third.TakeLeft().empty());

    // A normal end leaves nothing behind.
    second.Finish();
    third.Finish();
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(RecoveryFolder, LeftFilesNewestFirstTornSetAsideDebrisCleared)
{
    TempDir dir;
    const std::string folder = dir.path().string();
    WriteFile(dir.path() / "1-a.recovery", RecoveryBytes({"old.are", 100, false, true}, "x"));
    WriteFile(dir.path() / "2-b.recovery", RecoveryBytes({"new.are", 200, false, true}, "y"));
    const std::string torn = RecoveryBytes({"torn.are", 300, false, true}, "z");
    WriteFile(dir.path() / "3-c.recovery", torn.substr(0, torn.size() / 2));
    WriteFile(dir.path() / "4-d.lock", "");
    WriteFile(dir.path() / ".5-e.recovery.tirnel-AbC123", "half");
    WriteFile(dir.path() / "notes.txt", "the builder's own");

    RecoveryFolder folderOf(folder);
    ASSERT_EQ(folderOf.Start(), "");
    std::vector<LeftRecovery> left = folderOf.TakeLeft();
    ASSERT_EQ(left.size(), 3u);
    ASSERT_TRUE(left[0].Content && left[1].Content);
    EXPECT_EQ(left[0].Content->Info.AreaPath, "new.are");
    EXPECT_EQ(left[1].Content->Info.AreaPath, "old.are");
    EXPECT_FALSE(left[2].Content);
    EXPECT_FALSE(fs::exists(dir.path() / "4-d.lock"));
    EXPECT_FALSE(fs::exists(dir.path() / ".5-e.recovery.tirnel-AbC123"));
    EXPECT_TRUE(fs::exists(dir.path() / "notes.txt"));

    EXPECT_EQ(RecoveryFolder::SetAsideDamaged(left[2]), "");
    EXPECT_EQ(left[2].File, (dir.path() / "3-c.damaged").string());
    RecoveryFolder::Delete(left[1]);
    EXPECT_FALSE(fs::exists(dir.path() / "1-a.recovery"));
    // Let go without a decision: offered again next time, the torn and deleted ones never.
    left[0].Lock.Release();
    RecoveryFolder next(folder);
    ASSERT_EQ(next.Start(), "");
    std::vector<LeftRecovery> again = next.TakeLeft();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].File, (dir.path() / "2-b.recovery").string());
}

TEST(RecoveryFolder, NoFolderIsAReasonNotACrash)
{
    TempDir dir;
    WriteFile(dir.path() / "file", "");
    RecoveryFolder folder((dir.path() / "file" / "recovery").string());
    EXPECT_NE(folder.Start().find("cannot make the folder"), std::string::npos);
    EXPECT_FALSE(folder.Started());
    EXPECT_TRUE(folder.TakeLeft().empty());
    folder.Finish();
}

TEST(RecoveryWriter, WritesTheLastAndRemovesForGood)
{
    TempDir dir;
    const fs::path file = dir.path() / "own.recovery";
    {
        RecoveryWriter writer(file.string());
        for (int i = 0; i < 50; ++i)
            writer.Write("step " + std::to_string(i));
        writer.Wait();
        EXPECT_EQ(ReadFile(file), "step 49");
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(writer.LastError(), "");
        EXPECT_GE(writer.Written(), 1);

        writer.Write("late");
        writer.Remove();
        writer.Wait();
        EXPECT_FALSE(fs::exists(file));

        // What is handed over before the end is written all the same.
        writer.Write("at the end");
    }
    EXPECT_EQ(ReadFile(file), "at the end");

    RecoveryWriter nowhere((dir.path() / "missing" / "own.recovery").string());
    nowhere.Write("x");
    nowhere.Wait();
    EXPECT_NE(nowhere.LastError(), "");
}

}  // namespace
}  // namespace tirnel
