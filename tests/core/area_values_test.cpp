// The values a file holds beyond the fields of the first windows: the town text, the own lines of
// an "#AREADATA" header, a room's X lines and its place on the map as numbers.

#include <gtest/gtest.h>

#include "document/document.h"
#include "edit/header_ops.h"
#include "edit/room_values.h"
#include "edit/town_ops.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

const std::string AreaData = Crlf({"#AREADATA", "Name        In the Air~", "Builders    None~", "VNUMs       1000 1099",
                                   "Security    9", "Credits     { 5 10} Copper  In the Air~", "End", ""});

std::string HeaderPart(const std::string& saved) { return saved.substr(0, saved.find("#HELPS")); }

TEST(TownText, LinesThatWouldEndTheTownGetABlank)
{
    const struct {
        std::string_view typed;
        std::string_view kept;
    } cases[] = {
        {"The square.", "The square."},
        {"*star", " *star"},
        {"end*", "end* "},
        {"*", " * "},
        {"a * b\r\n*x\r\ny*\r\n", "a * b\r\n *x\r\ny* \r\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TownTextKept(c.typed), c.kept) << c.typed;
        for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + 2) {
            const std::string kept = TownTextKept(c.typed);
            end = kept.find("\r\n", at);
            EXPECT_FALSE(EndsTownText(std::string_view(kept).substr(at, end == std::string::npos ? end : end - at)));
        }
    }
}

// A town typed into an area without one makes the section, emptied takes it away; each is a step
// that undoes, and the same text again is none. A line with "*" reads back as itself.
TEST(TownText, SetThroughTheDocumentSavedAndReadBack)
{
    AreaModel area;
    EXPECT_FALSE(SetTownText(area, ""));
    EXPECT_EQ(HistorySteps(area), 0u);
    ASSERT_TRUE(SetTownText(area, "Market*\r\nsquare\r\n"));
    EXPECT_TRUE(area.TownPresent);
    EXPECT_TRUE(area.AreaModified);
    EXPECT_FALSE(SetTownText(area, "Market*\r\nsquare\r\n")) << "the same text is no change";
    EXPECT_EQ(HistorySteps(area), 1u);

    NoStatus quiet;
    const std::string saved = AreaText(area, FileForm::WithCoords, quiet);
    EXPECT_NE(saved.find(Crlf({"#TOWN", "Market* ", "square", "*"})), std::string::npos) << saved;
    AreaModel back;
    Recorder rec;
    Read(back, saved, rec);
    EXPECT_TRUE(back.TownPresent);
    EXPECT_EQ(back.TownText.view(), "Market* \r\nsquare\r\n");

    ASSERT_TRUE(SetTownText(area, ""));
    EXPECT_FALSE(area.TownPresent);
    EXPECT_EQ(AreaText(area, FileForm::WithCoords, quiet).find("#TOWN"), std::string::npos);
    ASSERT_TRUE(Undo(area));
    EXPECT_TRUE(area.TownPresent);
    ASSERT_TRUE(Undo(area));
    EXPECT_FALSE(area.TownPresent);
    EXPECT_FALSE(area.AreaModified);
}

TEST(AreaDataLines, OwnLinesAndWhatIsRefused)
{
    AreaModel area;
    Recorder rec;
    Read(area, AreaData + "#$\r\n", rec);
    EXPECT_EQ(AreaDataOwnLines(area.AreaHeader), (std::vector<std::string>{"Builders    None~", "Security    9"}));
    const struct {
        std::string_view line;
        bool refused;
    } cases[] = {
        {"Builders Me~", false}, {"Flags 0", false},   {"  name Other~", true}, {"CREDITS x~", true},
        {"vnums 1 2", true},     {"End", true},        {"#MOBILES", true},      {" #x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!AreaDataLineRefusal(c.line).empty(), c.refused) << c.line;
    // The lines of an "#AREA" header are not these.
    AreaModel plain;
    plain.AreaHeader.KeptLines = {"second credits~"};
    EXPECT_TRUE(AreaDataOwnLines(plain.AreaHeader).empty());
    EXPECT_FALSE(SetAreaDataOwnLines(plain, {"Security 9"}));
    EXPECT_EQ(plain.AreaHeader.KeptLines, std::vector<std::string>{"second credits~"});
}

// Lines typed in place of the own lines take their places; more come after the last of them, fewer
// take the rest away; what is refused is named and left out. Each is one step, saved as typed.
TEST(AreaDataLines, SetInPlaceSavedAndUndone)
{
    NoStatus quiet;
    const struct {
        std::vector<std::string> typed;
        std::string header;  // the saved block, LF for CR LF
        std::vector<std::string> refused;
    } cases[] = {
        {{"Builders    None~", "Security    9"}, "", {}},
        {{"Builders    Ann Bob~", "Security    9"},
         "#AREADATA\nName        In the Air~\nBuilders    Ann Bob~\nVNUMs       1000 1099\nSecurity    9\n"
         "Credits     { 5 10} Copper  In the Air~\nEnd\n\n",
         {}},
        {{"Builders    None~", "Security    9", "", "Flags 0", "End", "Name X~"},
         "#AREADATA\nName        In the Air~\nBuilders    None~\nVNUMs       1000 1099\nSecurity    9\nFlags 0\n"
         "Credits     { 5 10} Copper  In the Air~\nEnd\n\n",
         {"End", "Name X~"}},
        {{"Security 2"},
         "#AREADATA\nName        In the Air~\nSecurity 2\nVNUMs       1000 1099\n"
         "Credits     { 5 10} Copper  In the Air~\nEnd\n\n",
         {}},
        {{}, "#AREADATA\nName        In the Air~\nVNUMs       1000 1099\nCredits     { 5 10} Copper  In the Air~\nEnd\n\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        AreaModel area;
        Recorder rec;
        Read(area, AreaData + "#$\r\n", rec);
        const std::string before = AreaText(area, FileForm::WithCoords, quiet);
        std::vector<std::string> refused;
        EXPECT_EQ(SetAreaDataOwnLines(area, c.typed, &refused), !c.header.empty());
        EXPECT_EQ(refused, c.refused);
        const std::string saved = AreaText(area, FileForm::WithCoords, quiet);
        if (c.header.empty()) {
            EXPECT_EQ(saved, before);
            EXPECT_EQ(HistorySteps(area), 0u);
            continue;
        }
        std::string expected;
        for (const char ch : c.header)
            expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        EXPECT_EQ(HeaderPart(saved), expected);
        AreaModel back;
        Recorder backLog;
        Read(back, saved, backLog);
        EXPECT_EQ(back.AreaHeader.KeptLines, area.AreaHeader.KeptLines);
        ASSERT_TRUE(Undo(area));
        EXPECT_EQ(AreaText(area, FileForm::WithCoords, quiet), before);
    }
    // A header without own lines takes new ones before "End".
    AreaModel bare;
    Recorder rec;
    Read(bare, Crlf({"#AREADATA", "Name Bare~", "End", "", "#$"}), rec);
    ASSERT_TRUE(SetAreaDataOwnLines(bare, {"Security 5"}));
    EXPECT_EQ(bare.AreaHeader.KeptLines, (std::vector<std::string>{"Name Bare~", "Security 5", "End"}));
}

TEST(RoomXLines, TextAndBack)
{
    const struct {
        std::string_view text;
        std::vector<std::array<std::string_view, 6>> lines;
        std::string_view shown;  // the text the lines give back
    } cases[] = {
        {"current 2 0 0 0 0", {{"current", "2", "0", "0", "0", "0"}}, "current 2 0 0 0 0"},
        {"a 1\r\n\r\n  b  2 3\r\n", {{"a", "1", "0", "0", "0", "0"}, {"b", "2", "3", "0", "0", "0"}},
         "a 1 0 0 0 0\r\nb 2 3 0 0 0"},
        {"'two words' 1 2 3 4 5 6 7", {{"'two words'", "1", "2", "3", "4", "5"}}, "'two words' 1 2 3 4 5"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TRoomData room;
        room.XLines = XLinesFrom(c.text);
        ASSERT_EQ(room.XLines.Count(), static_cast<int>(c.lines.size()));
        for (std::size_t n = 0; n < c.lines.size(); ++n) {
            const TRoomXLine& x = room.XLines[static_cast<int>(n) + 1];
            EXPECT_EQ(x.Text, c.lines[n][0]);
            for (std::size_t v = 0; v < 5; ++v)
                EXPECT_EQ(x.Values[v], c.lines[n][v + 1]);
        }
        EXPECT_EQ(XLinesText(room), c.shown);
        EXPECT_EQ(XLinesFrom(XLinesText(room)), room.XLines);
    }
    // A line read with values missing shows them as they are; typed back it gets its zeros.
    TRoomData read;
    read.XLines.Add()->Text = "a";
    read.XLines[1].Values[1] = "5";
    EXPECT_EQ(XLinesText(read), "a 0 5");
    EXPECT_EQ(XLinesFrom("a 0 5")[1].Values[4], "0");
    std::string many;
    for (int n = 0; n < 34; ++n)
        many += "x " + std::to_string(n) + "\n";
    int leftOut = 0;
    EXPECT_EQ(XLinesFrom(many, &leftOut).Count(), MaxListEntries);
    EXPECT_EQ(leftOut, 2);
}

// Numbers typed for a room's place move it as a drag would, in one step that undoes; the map's
// bounds take it in; rooms that share its cell are named.
TEST(RoomPosition, TypedPlaceIsAStepAndTheCellIsShared)
{
    AreaModel area;
    AddRoom(area, "100", 0, 0);
    AddRoom(area, "101", 20, 0);
    AddRoom(area, "102", 20, 0, 20);
    EXPECT_TRUE(RoomsOnCell(area, 1).empty());
    EXPECT_FALSE(SetRoomPosition(area, 1, 0, 0, 0));
    EXPECT_FALSE(SetRoomPosition(area, 4, 1, 1, 1));
    EXPECT_EQ(HistorySteps(area), 0u);
    ASSERT_TRUE(SetRoomPosition(area, 1, 20, 0, 0));
    EXPECT_EQ(RoomsOnCell(area, 1), std::vector<int>{2});
    EXPECT_EQ(RoomsOnCell(area, 2), std::vector<int>{1});
    ASSERT_TRUE(SetRoomPosition(area, 3, -500, 900, 20));
    EXPECT_EQ(area.Bounds.MapMinX, -500);
    EXPECT_EQ(area.Bounds.MapMaxY, 900);
    NoStatus quiet;
    EXPECT_NE(AreaText(area, FileForm::WithCoords, quiet).find("K XYZ -500 900 20"), std::string::npos);
    ASSERT_TRUE(Undo(area));
    EXPECT_EQ(area.Rooms[3].X, 20);
    ASSERT_TRUE(Undo(area));
    EXPECT_EQ(area.Rooms[1].X, 0);
    EXPECT_FALSE(area.AreaModified);
}

// Over the stock areas and our own: the X lines give back what they were, the header's own lines
// set again change nothing, and the kept lines are shown as the file has them.
TEST(AreaValuesCorpus, ShownValuesStoreBackUnchanged)
{
    std::vector<std::filesystem::path> files = StockAreas();
    files.push_back(SamplePath());
    NoStatus quiet;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        AreaModel area;
        Recorder rec;
        Read(area, ReadFile(file), rec);
        const std::string before = AreaText(area, FileForm::WithCoords, quiet);
        for (auto& room : area.Rooms)
            EXPECT_EQ(XLinesFrom(XLinesText(*room)), room->XLines);
        EXPECT_FALSE(SetAreaDataOwnLines(area, AreaDataOwnLines(area.AreaHeader)));
        EXPECT_FALSE(SetTownText(area, area.TownPresent ? area.TownText.view() : std::string_view()));
        for (int i = 1; i <= area.Rooms.Count(); ++i)
            EXPECT_FALSE(SetRoomPosition(area, i, area.Rooms[i].X, area.Rooms[i].Y, area.Rooms[i].Z));
        EXPECT_EQ(HistorySteps(area), 0u);
        EXPECT_EQ(AreaText(area, FileForm::WithCoords, quiet), before);
    }
}

TEST(KeptLines, ShownAsTheFileHasThem)
{
    const std::string text = AreaData + Crlf({"#MOBILES", "#1000", "bird~", "a bird~", "A bird.", "~", "Small.", "~",
                                              "human~", "AB 0 0 0", "1 0 1d1+1 1d1+1 1d1+1 bite", "0 0 0 0",
                                              "0 0 0 0", "stand stand male 0", "0 0 small 0",
                                              "M SPEECH 11500 nice doggy~", "F par AB", "D Lost.~", "#0", "",
                                              "#ROOMS", "#1000", "Sky~", "Blue.", "~", "0 0 9", "Z odd line",
                                              "S", "#0", "", "#$"});
    AreaModel area;
    Recorder rec;
    Read(area, text, rec);
    ASSERT_EQ(area.Mobs.Count(), 1);
    EXPECT_EQ(KeptLinesText(area.Mobs[1]), "M SPEECH 11500 nice doggy~\r\nD Lost.~");
    ASSERT_EQ(area.Rooms.Count(), 1);
    EXPECT_EQ(KeptLinesText(area.Rooms[1]), "Z odd line");
}

}  // namespace
}  // namespace tirnel::test
