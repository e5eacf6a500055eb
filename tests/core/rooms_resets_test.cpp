// Rooms, resets (and their placing into the rooms' trees), shops and specials.

#include <gtest/gtest.h>

#include "areafile/reader.h"
#include "areafile/writer.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

std::string AreaWith(std::string_view sections)
{
    return "#AREA\nmill.are~\nThe Mill~\n{ 1 10} Mill~\n9000 9099\n\n" + std::string(sections) + "#$\n\n";
}

// Makes one room record. `vnumLine` brings its own "#" and may carry coordinates after the vnum;
// `body` goes between the flags line and the "S" that ends the record, so each of its lines needs
// its own newline.
std::string Room(std::string_view vnumLine, std::string_view body = "")
{
    return std::string(vnumLine) + "\nA room~\nIt is quiet.\n~\n0 D 1\n" + std::string(body) + "S\n";
}

// Makes an exit of five lines with the locks 1 and the key 9050, the values that the tests below
// look for.
std::string Exit(int d, std::string_view to) { return "D" + std::to_string(d) + "\nA way.\n~\ndoor~\n1 9050 " + std::string(to) + "\n"; }

// Reads the sections as it is made. `area` and `rec` have to stay declared before `result`:
// members are set up in the order of declaration, and the read that gives `result` fills both.
struct Loaded {
    AreaModel area;
    Recorder rec;
    ReadResult result;
    explicit Loaded(std::string_view sections) : result(Read(area, AreaWith(sections), rec)) {}
};

TEST(Rooms, FieldsExitsExtrasAndExtensionLines)
{
    Loaded l("#ROOMS\n" +
             Room("#9001", Exit(0, "9002") + Exit(5, "3001") + "E\nsign~\nIt reads: welcome.\n~\n" +
                               "M 110 H 90\nclan Knights~\nX gate 1 2 3 4 5\nX bell a b c d e\nK XYZ 40 -20 0\n") +
             "#0\n");
    ASSERT_EQ(l.area.Rooms.Count(), 1);
    const TRoomRec& r = l.area.Rooms[1];
    EXPECT_EQ(r.Name.str(), "A room");
    // The model holds line ends as "\r\n", although the text that was read has "\n" alone.
    EXPECT_EQ(r.Description.str(), "It is quiet.\r\n");
    EXPECT_EQ(r.RoomFlags.str(), "D");
    EXPECT_EQ(r.Sector.str(), "1");
    ASSERT_EQ(r.ExitCount(), 2);
    EXPECT_EQ(r.Exit(1).Direction, 0);
    EXPECT_EQ(r.Exit(1).Description.str(), "A way.\r\n");
    EXPECT_EQ(r.Exit(1).Keywords.str(), "door");
    EXPECT_EQ(r.Exit(1).Locks.str(), "1");
    EXPECT_EQ(r.Exit(1).KeyVnum.str(), "9050");
    EXPECT_EQ(r.Exit(2).ToVnum.str(), "3001");
    // These entries go by direction, not by place in the list: the second exit is found at 5, and
    // 1 is clear.
    EXPECT_TRUE(r.ExitPresent[0] && r.ExitPresent[5] && !r.ExitPresent[1]);
    EXPECT_FALSE(r.ExitLinked[5]) << "an exit out of the area";
    ASSERT_EQ(r.Extras.Count(), 1);
    EXPECT_EQ(r.Extras[1].Keywords.str(), "sign");
    EXPECT_EQ(r.Mana.str(), "110");
    EXPECT_EQ(r.Heal.str(), "90");
    EXPECT_EQ(r.Clan.str(), "Knights");
    ASSERT_EQ(r.XLines.Count(), 2);
    // The X lines count from 1, the values in each from 0. The word after "X" is the text and the
    // five after it are the values, which are kept as text and need not be numbers.
    EXPECT_EQ(r.XLines[2].Text.str(), "bell");
    EXPECT_EQ(r.XLines[2].Values[4].str(), "e");
    // From the "K XYZ" line, since the "#" line of this room has no coordinates.
    EXPECT_TRUE(r.HasCoords);
    EXPECT_EQ(r.X, 40);
    EXPECT_EQ(r.Y, -20);
    EXPECT_TRUE(l.rec.messages.empty());
}

TEST(Rooms, LinesOfTheStockForm)
{
    // Heal before mana, an owner line, and exits after the extras: all as the server reads them.
    Loaded l("#ROOMS\n" + Room("#9001", "H 110 M 120\nO Saska~\nE\nrug~\nA rug.\n~\n" + Exit(2, "9001")) +
             Room("#9002", "H 80\n") + "#0\n");
    // The letter before each value decides the field, so the order of the lines does not matter.
    const TRoomRec& r = l.area.Rooms[1];
    EXPECT_EQ(r.Heal.str(), "110");
    EXPECT_EQ(r.Mana.str(), "120");
    EXPECT_EQ(r.Owner.str(), "Saska");
    EXPECT_EQ(r.Extras.Count(), 1);
    ASSERT_EQ(r.ExitCount(), 1);
    EXPECT_EQ(r.Exit(1).Direction, 2);
    EXPECT_EQ(l.area.Rooms[2].Heal.str(), "80");
    // A room with an "H" line alone leaves its mana empty; no default is filled in.
    EXPECT_TRUE(l.area.Rooms[2].Mana.empty());
}

TEST(Rooms, ClanLinesOfBothForms)
{
    // The server's "C name~" (a name of several words, read from its first non-blank) and this
    // program's "clan name~"; a second clan line replaces the first and is reported, since a stock
    // server refuses such a room.
    Loaded l("#ROOMS\n" + Room("#9001", "C  Red Hand~\n") + Room("#9002", "clan Millers~\n") +
             Room("#9003", "clan Millers~\nC rom~\n") + "#0\n");
    EXPECT_EQ(l.area.Rooms[1].Clan.str(), "Red Hand");
    EXPECT_EQ(l.area.Rooms[2].Clan.str(), "Millers");
    EXPECT_EQ(l.area.Rooms[3].Clan.str(), "rom");
    EXPECT_EQ(l.rec.messages, std::vector<std::string>{
                                  "warning:1 room has a second clan line (room #9003, line 28); it replaces the first."});

    // A plain save keeps the "clan" line for a name of one word; one that it would cut goes in the
    // server's form, so that it reads back whole.
    NoStatus quiet;
    const std::string saved = AreaText(l.area, FileForm::WithCoords, quiet);
    EXPECT_NE(saved.find("\r\nC Red Hand~\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\nclan Millers~\r\n"), std::string::npos);
    AreaModel back;
    // The saved text is read back because the two words of "Red Hand" have to survive the whole
    // way, not just be written.
    ASSERT_EQ(Read(back, saved, l.rec), ReadResult::Complete);
    EXPECT_EQ(back.Rooms[1].Clan.str(), "Red Hand");

    // A "C" line without its "~" does not take in the lines after it.
    Loaded open("#ROOMS\n" + Room("#9001", "C rom\n") + Room("#9002") + "#0\n");
    // The name ends with its line, so the "S" after it still closes the room and the next record
    // is read as a room of its own.
    EXPECT_EQ(open.area.Rooms[1].Clan.str(), "rom");
    EXPECT_EQ(open.area.Rooms.Count(), 2);
}

TEST(Rooms, Coordinates)
{
    // Coordinates may stand after the vnum or on a "K" line, where the word XYZ is taken in either
    // case. With another word, as in the third room, the line places nothing.
    Loaded l("#ROOMS\n" + Room("#9001 10 -20 0") + Room("#9002 10 -20 0", "K XYZ 1 2 3\n") +
             Room("#9003", "K ABC 1 2 3\n") + Room("#9004", "K xyz 7 8 9\n") + "#0\n");
    const auto& rooms = l.area.Rooms;
    EXPECT_EQ((std::array{rooms[1].X, rooms[1].Y, rooms[1].Z}), (std::array{10, -20, 0}));
    EXPECT_EQ((std::array{rooms[2].X, rooms[2].Y, rooms[2].Z}), (std::array{1, 2, 3})) << "the later line wins";
    EXPECT_EQ((std::array{rooms[3].X, rooms[3].Y}), (std::array{0, 0})) << "placed by the layout as a seed";
    EXPECT_EQ((std::array{rooms[4].X, rooms[4].Y, rooms[4].Z}), (std::array{7, 8, 9}));
}

TEST(Rooms, ExitsTheModelHasNoPlaceFor)
{
    std::string seven;
    // The directions run 0 to 5 and then 0 again, so the seventh exit repeats the direction of the
    // first.
    for (int i = 0; i < 7; ++i)
        seven += Exit(i % 6, "9002");
    Loaded l("#ROOMS\n" + Room("#9001", seven + "D9\nx\n~\n~\n0 -1 9001\n" + "Dx\n~\n~\n0 -1 9001\n") +
             Room("#9002") + "#0\n");
    // The exits that find no place are still read to their end. If one were left half read, its
    // remaining lines would be taken for other parts of the room.
    ASSERT_EQ(l.area.Rooms.Count(), 2) << "the rooms after stay in step";
    const TRoomRec& room = l.area.Rooms[1];
    EXPECT_EQ(room.ExitCount(), 6);
    // Kept as their lines: the seventh exit, which a server reads (the later exit of a direction
    // wins), and the two it stops at.
    ASSERT_EQ(room.KeptBlocks.size(), 3u);
    // The flag of a block is true for an exit that a server can read and false for one it stops
    // at. The Rom 2.4 form, tested below, saves only the first kind.
    EXPECT_EQ(room.KeptBlocks[0], (TKeptBlock{{"D0", "A way.", "~", "door~", "1 9050 9002"}, true}));
    EXPECT_EQ(room.KeptBlocks[1], (TKeptBlock{{"D9", "x", "~", "~", "0 -1 9001"}, false}));
    EXPECT_EQ(room.KeptBlocks[2].Lines.front(), "Dx");
    EXPECT_EQ(l.rec.messages,
              (std::vector<std::string>{
                  "warning:1 exit beyond the six of a room (room #9001, line 43) is kept and saved after the room's "
                  "extra descriptions; the doors window shows the first six.",
                  "warning:2 exits with a direction other than 0 to 5 (room #9001) are kept, but a Rom 2.4 server stops "
                  "at them; the Rom 2.4 form leaves them out."}));
    // Each form is saved and read back. The Rom 2.4 form loses the two blocks it cannot hold, so
    // one is left of three, and the room after them is found either way.
    for (const bool rom24 : {false, true}) {
        AreaModel& a = l.area;
        NoStatus quiet;
        AreaModel back;
        ASSERT_EQ(Read(back, AreaText(a, FormOf(rom24, true), quiet), l.rec), ReadResult::Complete);
        EXPECT_EQ(back.Rooms[1].KeptBlocks.size(), rom24 ? 1u : 3u) << rom24;
        EXPECT_EQ(back.Rooms[1].KeptBlocks[0], room.KeptBlocks[0]);
        EXPECT_EQ(back.Rooms.Count(), 2);
    }
}

// As a server reads the "#" line: "#0123" is the room 123, "#00" and "#0x" the end of the rooms.
TEST(Rooms, RecordsWhoseVnumReadsAsZeroEndTheSection)
{
    Loaded kept("#ROOMS\n" + Room("#9001") + Room("#0123") + "#0\n");
    ASSERT_EQ(kept.area.Rooms.Count(), 2);
    // The vnum keeps its leading zero as text; its value only decides whether the section ends.
    EXPECT_EQ(kept.area.Rooms[2].Vnum, "0123");
    for (const char* end : {"#00", "#0x", "#-0"}) {
        Loaded l("#ROOMS\n" + Room("#9001") + Room(end) + "#0\n");
        EXPECT_EQ(l.area.Rooms.Count(), 1) << end;
    }
}

// One mobile, 3000, for the M lines to name.
const std::string Mobiles = "#MOBILES\n#3000\nx~\nx~\n~\n~\nhuman~\n0 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 punch\n"
                            "0 0 0 0\n0 0 0 0\nstand stand male 0\n0 0 medium 0\n#0\n";
// Room 3001 has two exits of direction 0, so that a door reset has more than one to reach, and
// 3002 has none.
const std::string Rooms = "#ROOMS\n" + Room("#3001", Exit(0, "3002") + Exit(0, "3002")) + Room("#3002") + "#0\n";

TEST(Resets, MobilesWithEquipmentAndInventoryHangInTheirRoom)
{
    // The eight lines count from 1 below. E and G lines go to the mobile of the M line before
    // them; the second M names a room that is not there, so what follows it has no mobile to hang
    // on.
    Loaded l(Mobiles + Rooms +
             "#RESETS\nM 0 3000 2 3001 1 * the miller\nE 1 3020 1 16\nG 1 3021 -1\nM 0 3000 5 3099 1\n"
             "E 1 3022 1 16\nO 0 3015 1 3002\nP 1 3016 1 3015 1\nG 1 3015 1\nS\n");
    const TRoomRec& room = l.area.Rooms[1];
    ASSERT_EQ(room.Resets.size(), 1u);
    const TResetNode& m = *room.Resets[0];
    EXPECT_EQ(m.Kind, ResetKind::Mobile);
    EXPECT_EQ(m.Comment.str(), "* the miller");
    ASSERT_EQ(m.Equipment.size(), 1u);
    // Args counts from 0, so this is the object's vnum, the second word behind the command.
    EXPECT_EQ(m.Equipment[0]->Args[1].str(), "3020");
    ASSERT_EQ(m.Contents.size(), 1u);
    EXPECT_EQ(m.Contents[0]->Kind, ResetKind::Given);
    // The two M lines for this mobile carry the limits 2 and 5, and the larger one stays.
    EXPECT_EQ(l.area.Mobs[1].ResetLimit, 5) << "raised by an M line whose room is elsewhere too";

    const auto& resets = l.area.Resets;
    ASSERT_EQ(resets.Count(), 8);
    EXPECT_FALSE(resets[1].Unplaced);
    EXPECT_TRUE(resets[4].Unplaced) << "room 3099 is not in the area";
    EXPECT_TRUE(resets[5].Unplaced) << "equipment of a mobile that was not placed";

    const TRoomRec& other = l.area.Rooms[2];
    ASSERT_EQ(other.Resets.size(), 1u);
    // The P line hangs under the object 3015 that the O line put into the room.
    ASSERT_EQ(other.Resets[0]->Contents.size(), 1u);
    EXPECT_EQ(other.Resets[0]->Contents[0]->Kind, ResetKind::Put);
    // The O line between them does not matter: a G line looks back to the last M, here the one for
    // room 3099.
    EXPECT_TRUE(resets[8].Unplaced) << "a G line after an unplaced M";
}

TEST(Resets, PutIntoAContainerOnlyOnARoomsTopLevel)
{
    // The P line is the third. An object 3015 exists, but below the mobile and not directly in the
    // room, so the line finds no container.
    Loaded l(Mobiles + Rooms + "#RESETS\nM 0 3000 1 3001 1\nG 1 3015 1\nP 1 3016 1 3015 1\nS\n");
    EXPECT_TRUE(l.area.Resets[3].Unplaced) << "the container is carried by a mobile";
}

TEST(Resets, DoorResets)
{
    // The first line is taken into the exits and leaves the list; the other five stay, so r[1] is
    // the second line of the text.
    Loaded l(Rooms + "#RESETS\nD 0 3001 0 2 * locked\nD 0 3001 0 1\nD 0 3002 0 1\nD 0 3001 3 1\nD 0 3001 0 0\n"
                     "D 0 4000 x 1 far away\nS\n");
    const TRoomRec& room = l.area.Rooms[1];
    EXPECT_EQ(room.Exit(1).DoorState.str(), "2");
    EXPECT_EQ(room.Exit(2).DoorState.str(), "2") << "every exit of that direction";
    EXPECT_EQ(room.Exit(1).DoorComment.str(), "* locked");
    // Kept as lines: a repeat for the same door, doors without an exit that way, state 0, and a
    // room of another area.
    const auto& r = l.area.Resets;
    ASSERT_EQ(r.Count(), 5);
    EXPECT_EQ(r[1].Args[1].str(), "3001");
    EXPECT_EQ(r[1].Args[3].str(), "1");
    EXPECT_EQ(r[2].Args[1].str(), "3002");
    EXPECT_EQ(r[4].Args[3].str(), "0");
    EXPECT_EQ(r[5].Command.str(), "D");
    // Reading the arguments stops at "x", so the state 1 behind it is not read as a field either
    // but becomes part of the comment.
    EXPECT_EQ(r[5].Args[2].str(), "") << "a direction that is not a number";
    EXPECT_EQ(r[5].Comment.str(), "x 1 far away") << "kept as written";
    for (const auto& line : r)
        EXPECT_TRUE(line->Unplaced);
}

TEST(Resets, OtherLinesAreKeptAsTheyCame)
{
    Loaded l("#RESETS\n* a comment line\nR 0 3001 4\n\nO 0 3010 1 3054\tfrom\tmidgaard\nS\n");
    const auto& r = l.area.Resets;
    // The empty line counts as an entry, with an empty command, so that the save can put it back
    // in its place.
    ASSERT_EQ(r.Count(), 4);
    EXPECT_EQ(r[1].Command.str(), "*");
    EXPECT_EQ(r[1].Comment.str(), " a comment line") << "a comment line is kept whole";
    EXPECT_EQ(r[2].Command.str(), "R");
    EXPECT_EQ(r[3].Command.str(), "");
    EXPECT_EQ(r[4].Args[3].str(), "3054") << "a tab separates words like a blank";
    EXPECT_EQ(r[4].Comment.str(), "\tfrom\tmidgaard");
}

// A server reads a fixed number of words behind each command; the rest of the line is a comment,
// which comes back as it was written, whatever the number of arguments before it.
TEST(Resets, CommentsComeBackAsWritten)
{
    // `args` and `comment` are what the first read gives; `saved` is null where the save writes
    // the line unchanged. A lone blank before the comment is dropped and put back by the save,
    // while the longer gap of the first case stays in the comment. The nine-digit number is not
    // taken into a field, so it and all after it become the comment, and the two missing fields of
    // the G line are saved as 0.
    struct Case {
        const char* line;
        std::array<const char*, 5> args;
        const char* comment;
        const char* saved;  // the line as a save writes it
    } cases[] = {
        {"G 1 9231  30     \t*   anti-cyclops elixir", {"1", "9231", "30", "", ""}, "     \t*   anti-cyclops elixir",
         "G 1 9231 30     \t*   anti-cyclops elixir"},
        {"G 1 100 30 * anti-cyclops elixir", {"1", "100", "30", "", ""}, "* anti-cyclops elixir", nullptr},
        {"E 1 3005 1 16 * wielded", {"1", "3005", "1", "16", ""}, "* wielded", nullptr},
        {"M 0 3000 1 3001 1 * the wizard", {"0", "3000", "1", "3001", "1"}, "* the wizard", nullptr},
        {"M 0 3000 1 3001 1", {"0", "3000", "1", "3001", "1"}, "", nullptr},
        {"M 0 3000 1 3001 1   ", {"0", "3000", "1", "3001", "1"}, "", "M 0 3000 1 3001 1"},
        {"O 0 3010 1 3054 99 extra", {"0", "3010", "1", "3054", ""}, "99 extra", nullptr},
        // A field missing before the comment: the comment stays whole, and a save fills the field
        // with 0 so that no word of the comment is read in its place.
        {"M 0 3142 1 3137 * x", {"0", "3142", "1", "3137", ""}, "* x", "M 0 3142 1 3137 0 * x"},
        {"G 1 123456789 1", {"1", "", "", "", ""}, "123456789 1", "G 1 0 0 123456789 1"},
        {"Q 0 some words here", {"0", "", "", "", ""}, "some words here", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = "#AREA\na~\nb~\nc~\n1 2\n#RESETS\n" + std::string(c.line) + "\nS\n#$\n\n";
        // `first` is the area as read from the text, `second` the one read back from its save, and
        // `saved` the text between them.
        const auto r = SaveAndRead(text);
        for (const AreaModel* area : {r->first.get(), r->second.get()}) {
            ASSERT_EQ(area->Resets.Count(), 1);
            const TResetRec& line = area->Resets[1];
            // Checked for the first read only: where a field was missing, the save has put a 0
            // that the second read finds as an argument.
            if (area == r->first.get()) {
                for (std::size_t i = 0; i < 5; ++i)
                    EXPECT_EQ(line.Args[i].str(), c.args[i]) << i;
            }
            EXPECT_EQ(line.Comment.str(), c.comment);
        }
        // The line is looked for with the line end before it and the "S" after it, so that any
        // word too many or a blank left at the end would fail the test.
        EXPECT_NE(r->saved.find(std::string("\r\n") + (c.saved ? c.saved : c.line) + "\r\nS\r\n"), std::string::npos)
            << r->saved;
    }
}

TEST(Resets, ADoorCommentIsKeptWhole)
{
    const std::string comment(200, 'c');
    // The exit leads back to its own room, which is enough for the door reset to be taken into it.
    // The comment then comes back from the exit on saving, with its 200 letters uncut and the tab
    // before them.
    const auto r = SaveAndRead("#AREA\na~\nb~\nc~\n1 2\n#ROOMS\n#1\nx~\n~\n0 0 0\nD0\n~\n~\n1 -1 1\nS\n#0\n"
                               "#RESETS\nD 0 1 0 1\t* " + comment + "\nS\n#$\n\n");
    for (const AreaModel* area : {r->first.get(), r->second.get()})
        EXPECT_EQ(area->Rooms[1].Exit(1).DoorComment.str(), "\t* " + comment);
}

TEST(ShopsAndSpecials, Lines)
{
    Loaded l("#SHOPS\n3000 2 3 4 10 0 105 15 0 23 * the wizard\n1305 17 19  0  0  0 \t 210  50 \t 0 23 \t* Strick\n"
             "0123 1 2 3 4 5 1 1 1 1\n00 1 2 3 4 5 1 1 1 1\n#SPECIALS\nM 3000 spec_cast_mage * the wizard\n\nM 3001 spec_thief\nS\n");
    const auto& shops = l.area.Shops;
    // The fourth record starts with "00" and is not a shop.
    ASSERT_EQ(shops.Count(), 3) << "a keeper that reads as 0 ends the section, \"0123\" does not";
    EXPECT_EQ(shops[3].Keeper.str(), "0123");
    EXPECT_EQ(shops[1].Keeper.str(), "3000");
    // The shops count from 1, the five types from 0: 2, 3, 4, 10 and 0. The two profits follow,
    // then the hours.
    EXPECT_EQ(shops[1].BuyTypes[3].str(), "10");
    EXPECT_EQ(shops[1].ProfitBuy.str(), "105");
    EXPECT_EQ(shops[1].CloseHour.str(), "23");
    EXPECT_EQ(shops[1].Comment.str(), "* the wizard");
    EXPECT_EQ(shops[2].ProfitBuy.str(), "210") << "tabs between the values";
    EXPECT_EQ(shops[2].CloseHour.str(), "23");
    const auto& specials = l.area.Specials;
    // The empty line between the two specials is the second entry; each entry keeps its line
    // whole.
    ASSERT_EQ(specials.Count(), 3);
    EXPECT_EQ(specials[1].Line.str(), "M 3000 spec_cast_mage * the wizard");
    EXPECT_EQ(specials[2].Line.str(), "");
}

}  // namespace
}  // namespace tirnel::test
