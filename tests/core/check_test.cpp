// The check of an area against what a stock Rom 2.4 server does with it: each refusal, BUG line and
// silent change as a small area, the stock areas alone and as the stock world, and the command.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include "areafile/reader.h"
#include "areafile/writer.h"
#include "check/check.h"
#include "check/server_stream.h"
#include "test_support.h"
#include "tool_run.h"

namespace tirnel::test {
namespace {

// An area that a stock server loads without a word: every case below changes one thing in it.
const std::string Base = R"(#AREA
test.are~
Test~
{ 1 50} Test~
3000 3099

#HELPS
-1 GREETING~
Welcome.
~
0 $~

#MOBILES
#3000
wizard~
the wizard~
A wizard walks around.
~
He looks old.
~
human~
ABV D 900 0
23 0 1d1+999 1d1+999 1d8+32 magic
-15 -15 -15 -15
AF ABCD 0 0
stand stand male 15000
0 0 medium 0
#0

#OBJECTS
#3005
scimitar~
a scimitar~
A scimitar lies here.~
steel~
weapon 0 AN
sword 2 8 slash 0
10 100 500 P
#3010
bag~
a bag~
A bag lies here.~
cloth~
container 0 A
50 0 0 10 100
1 5 10 P
#0

#ROOMS
#3001
The Temple~
A temple.
~
0 CDS 0
D0
~
door~
1 -1 3002
S
#3002
The Hall~
A hall.
~
0 CDS 0
D2
~
door~
1 -1 3001
S
#0

#RESETS
M 0 3000 1 3001 1
E 1 3005 1 16
O 0 3010 1 3002
P 1 3005 1 3010 1
D 0 3001 0 1
D 0 3002 2 1
S

#SHOPS
3000 2 3 4 10 0 105 15 0 23
0

#SPECIALS
M 3000 spec_cast_mage
S

#$
)";

// From the far side of the hall's door to the door resets, so that one change can reach both.
const std::string HallToDoors = "1 -1 3001\nS\n#0\n\n#RESETS\nM 0 3000 1 3001 1\nE 1 3005 1 16\nO 0 3010 1 3002\n"
                                "P 1 3005 1 3010 1\nD 0 3001 0 1\nD 0 3002 2 1";

long LineOf(const std::string& text, std::string_view marker)
{
    const std::size_t at = text.find(marker);
    return at == std::string::npos ? -1 : 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

std::vector<Finding> CheckWorldOf(const std::string& text, bool single)
{
    WorldCheck world(single);
    world.AddFile("test.are", text);
    return world.Finish();
}

std::string Show(const std::vector<Finding>& findings)
{
    std::string s;
    for (const Finding& f : findings)
        s += FormatFinding(f) + "\n";
    return s;
}

// The server's reading of a "~" text, taken byte by byte: what Stream::String must give wherever
// the "~", the line ends and the CRs fall in the text.
struct ServerText {
    std::string text;  // CRs dropped
    std::size_t lineEnds = 0;
    bool ended = false;  // a "~" was found
    std::size_t after = 0;
};

ServerText ServerReads(const std::string& in)
{
    ServerText t;
    std::size_t p = 0;
    while (p < in.size() && server::IsSpace(static_cast<unsigned char>(in[p])))
        ++p;
    for (; p < in.size() && in[p] != '~'; ++p) {
        t.lineEnds += in[p] == '\n';
        if (in[p] != '\r')
            t.text += in[p];
    }
    t.ended = p < in.size();
    t.after = p + (t.ended ? 1 : 0);
    return t;
}

TEST(ServerStream, TextsWhereverTheirEndAndLineEndsFall)
{
    // Lengths across several blocks of the scan, with a line end, a CR, both or neither at each
    // place, and texts without their "~".
    for (std::size_t length = 0; length <= 40; ++length)
        for (std::size_t at = 0; at <= length; ++at)
            for (const char* inside : {"", "\n", "\r\n", "\r"})
                for (const bool tilde : {true, false}) {
                    std::string in = "x" + std::string(length, 'a');
                    in.insert(1 + std::min(at, length), inside);
                    if (tilde)
                        in += "~ rest\nnext";
                    const ServerText expected = ServerReads(in);
                    server::Stream stream(in);
                    std::string_view text;
                    std::size_t lineEnds = 99;
                    SCOPED_TRACE(testing::Message() << length << " " << at << " " << testing::PrintToString(in));
                    EXPECT_EQ(stream.String(text, lineEnds), expected.ended);
                    EXPECT_EQ(std::string(text), expected.text);
                    EXPECT_EQ(lineEnds, expected.lineEnds);
                    EXPECT_EQ(stream.Line(), 1 + static_cast<long>(expected.lineEnds));
                    EXPECT_EQ(stream.Pos(), expected.after);
                    EXPECT_EQ(stream.StringInText(), std::string(inside).find('\r') == std::string::npos);
                }
}

TEST(ServerStream, NumbersFlagsWordsAndLineEnds)
{
    // Each read from the start of the text: its value, whether it succeeded, where the stream is
    // after it, and the line it has got to.
    enum class Read { Number, Flag, Word, ToEol, StringToEol };
    const struct {
        Read read;
        std::string in;
        std::int32_t value;  // a number or a flag
        std::string word;    // a word or a line
        bool ok;
        std::size_t pos;
        long line;
    } cases[] = {
        {Read::Number, "  42 rest", 42, "", true, 5, 1},
        {Read::Number, "\n\n-7\n", -7, "", true, 4, 3},         // a line end after it stays
        {Read::Number, "+3|4|-1 x", 6, "", true, 8, 1},           // "|" adds the next
        {Read::Number, "- 5", 0, "", false, 1, 1},                // the sign stays read
        {Read::Number, "abc", 0, "", false, 0, 1},
        {Read::Number, "", 0, "", false, 0, 1},
        {Read::Number, "4294967297 ", 1, "", true, 11, 1},       // wraps as the server's int
        {Read::Flag, " ABC 1", 7, "", true, 5, 1},
        {Read::Flag, "AB|4\n", 7, "", true, 4, 1},
        {Read::Flag, "-A|B", -3, "", true, 4, 1},
        {Read::Flag, "A2 ", 12, "", true, 3, 1},                  // digits after letters: the sum times 10
        {Read::Flag, "\n\t0\n", 0, "", true, 3, 2},
        {Read::Word, "  sword of x", 0, "sword", true, 7, 1},
        {Read::Word, "'two words' x", 0, "two words", true, 11, 1},
        {Read::Word, "\"a\nb\" x", 0, "a\nb", true, 5, 2},      // a quoted word runs over a line end
        {Read::Word, "last", 0, "last", false, 4, 1},            // the text ends in it
        {Read::Word, std::string(300, 'w'), 0, std::string(255, 'w'), false, 255, 1},
        {Read::Word, "'" + std::string(300, 'q'), 0, std::string(255, 'q'), false, 256, 1},
        {Read::Word, std::string(254, 'w') + " x", 0, std::string(254, 'w'), true, 254, 1},
        {Read::ToEol, "rest of it\r\n\r\nnext", 0, "", true, 14, 3},
        {Read::ToEol, "no end", 0, "", false, 6, 1},
        {Read::StringToEol, "\n  a social\r\nnext", 0, "a social", true, 12, 2},
        {Read::StringToEol, "  to the end", 0, "to the end", false, 12, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        server::Stream stream(c.in);
        std::int32_t value = 0;
        std::string word;
        bool ok = true;
        switch (c.read) {
        case Read::Number: ok = stream.Number(value); break;
        case Read::Flag: value = stream.Flag(); break;
        case Read::Word: ok = stream.Word(word); break;
        case Read::ToEol: ok = stream.ToEol(); break;
        case Read::StringToEol: ok = stream.StringToEol(word); break;
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(stream.Pos(), c.pos);
        EXPECT_EQ(stream.Line(), c.line);
    }
}

TEST(Check, TheBaseAreaIsClean)
{
    EXPECT_EQ(Show(CheckWorldOf(Base, false)), "");
    EXPECT_EQ(Show(CheckWorldOf(Base, true)), "");
}

struct Case {
    const char* name;
    std::string from, to;  // one change to the base area
    Severity severity;
    RecordKind kind;
    std::string vnum;     // of the record, or the reset line's words
    std::string message;  // the server's own, or a part of the text when it logs none
    std::string at;       // the finding's line holds this; empty: the line of `to`
};

const Case Cases[] = {
    // resets
    {"mobile missing", "M 0 3000 1 3001 1", "M 0 3999 1 3001 1", Severity::Stops, RecordKind::Reset,
     "M 0 3999 1 3001 1", "Get_mob_index: bad vnum 3999.", ""},
    {"object missing", "O 0 3010 1 3002", "O 0 3999 1 3002", Severity::Stops, RecordKind::Reset, "O 0 3999 1 3002",
     "Get_obj_index: bad vnum 3999.", ""},
    {"room missing", "M 0 3000 1 3001 1", "M 0 3000 1 3999 1", Severity::Stops, RecordKind::Reset,
     "M 0 3000 1 3999 1", "Get_room_index: bad vnum 3999.", ""},
    {"container missing", "P 1 3005 1 3010 1", "P 1 3005 1 3011 1", Severity::Stops, RecordKind::Reset,
     "P 1 3005 1 3011 1", "Get_obj_index: bad vnum 3011.", ""},
    {"negative vnum", "M 0 3000 1 3001 1", "M 0 -5 1 3001 1", Severity::Stops, RecordKind::Reset, "M 0 -5 1 3001 1",
     "Get_mob_index: bad vnum -5.", ""},
    {"vnum over 16 bits", "M 0 3000 1 3001 1", "M 0 68536 1 3001 1", Severity::Silent, RecordKind::Reset,
     "M 0 68536 1 3001 1", "reads 3000", ""},
    {"resets before rooms", "#ROOMS", "#RESETS\nO 0 3010 1 3002\nS\n\n#ROOMS", Severity::Stops, RecordKind::Reset,
     "O 0 3010 1 3002", "Get_room_index: bad vnum 3002.", "O 0 3010 1 3002"},
    {"door on no exit", "D 0 3001 0 1", "D 0 3001 1 1", Severity::Stops, RecordKind::Reset, "D 0 3001 1 1",
     "Load_resets: 'D': exit 1 not door.", ""},
    {"door on a plain exit", "door~\n1 -1 3002", "door~\n0 -1 3002", Severity::Stops, RecordKind::Reset,
     "D 0 3001 0 1", "Load_resets: 'D': exit 0 not door.", "D 0 3001"},
    {"door direction", "D 0 3001 0 1", "D 0 3001 7 1", Severity::Stops, RecordKind::Reset, "D 0 3001 7 1",
     "Load_resets: 'D': exit 7 not door.", ""},
    {"door state", "D 0 3001 0 1", "D 0 3001 0 3", Severity::Stops, RecordKind::Reset, "D 0 3001 0 3",
     "Load_resets: 'D': bad 'locks': 3.", ""},
    {"shuffle count", "D 0 3001 0 1", "R 0 3001 7", Severity::Stops, RecordKind::Reset, "R 0 3001 7",
     "Load_resets: 'R': bad exit 7.", ""},
    {"unknown command", "D 0 3001 0 1", "X 0 3001 1 1", Severity::Stops, RecordKind::Reset, "X 0 3001 1 1",
     "Load_resets: bad command 'X'.", ""},
    {"lower-case command", "D 0 3001 0 1", "d 0 3001 0 1", Severity::Stops, RecordKind::Reset, "d 0 3001 0 1",
     "Load_resets: bad command 'd'.", ""},
    {"field missing", "M 0 3000 1 3001 1", "M 0 3000 1 3001 * x", Severity::Stops, RecordKind::Reset,
     "M 0 3000 1 3001 * x", "Fread_number: bad format.", ""},
    {"S missing", "D 0 3002 2 1\nS\n", "D 0 3002 2 1\n", Severity::Stops, RecordKind::Reset, "#SHOPS",
     "Fread_number: bad format.", "#SHOPS"},
    {"door closed on one side", "D 0 3002 2 1\n", "", Severity::Silent, RecordKind::Reset, "D 0 3001 0 1",
     "closed on this side only", "D 0 3001 0 1"},
    {"world limit 0", "M 0 3000 1 3001 1", "M 0 3000 0 3001 1", Severity::Silent, RecordKind::Reset,
     "M 0 3000 0 3001 1", "never placed", ""},
    {"room limit 0", "M 0 3000 1 3001 1", "M 0 3000 1 3001 0", Severity::Bug, RecordKind::Reset, "E 1 3005 1 16",
     "Reset_area: 'E' or 'G': null mob for vnum 3005.", "E 1 3005"},
    {"G before any M", "M 0 3000 1 3001 1", "G 1 3005 -1\nM 0 3000 1 3001 1", Severity::Bug, RecordKind::Reset,
     "G 1 3005 -1", "Reset_area: 'E' or 'G': null mob for vnum 3005.", ""},
    {"wear location 25", "E 1 3005 1 16", "E 1 3005 1 25", Severity::Silent, RecordKind::Reset, "E 1 3005 1 25",
     "not 0 to 18", ""},
    {"wear location -1", "E 1 3005 1 16", "E 1 3005 1 -1", Severity::Bug, RecordKind::Reset, "E 1 3005 1 -1",
     "Equip_char: already equipped (-1).", ""},
    {"slot taken twice", "E 1 3005 1 16", "E 1 3005 1 16\nE 1 3005 2 16", Severity::Bug, RecordKind::Reset,
     "E 1 3005 2 16", "Equip_char: already equipped (16).", "E 1 3005 2"},
    {"worn without the wear flag", "E 1 3005 1 16", "E 1 3005 1 6", Severity::Silent, RecordKind::Reset,
     "E 1 3005 1 6", "cannot be worn at head", ""},
    {"anti-good on a good mobile", "weapon 0 AN", "weapon J AN", Severity::Silent, RecordKind::Reset,
     "E 1 3005 1 16", "anti-good", "E 1 3005"},
    {"container no reset makes", "O 0 3010 1 3002\n", "", Severity::Silent, RecordKind::Reset, "P 1 3005 1 3010 1",
     "no reset makes container 3010", "P 1 3005"},
    {"extra number on a reset line", "M 0 3000 1 3001 1", "M 0 3000 1 3001 1 99", Severity::Silent, RecordKind::Reset,
     "M 0 3000 1 3001 1 99", "reads 5 values here and skips the rest of the line, \"99\"", ""},
    {"P limit below its count", "P 1 3005 1 3010 1", "P 1 3005 1 3010 3", Severity::Silent, RecordKind::Reset,
     "P 1 3005 1 3010 3", "so it puts at most 1, not 3", ""},
    {"P limit over 50", "P 1 3005 1 3010 1", "P 1 3005 90 3010 8", Severity::Silent, RecordKind::Reset,
     "P 1 3005 90 3010 8", "limit 90 (read as 6) is below the count 8", ""},
    {"P limit 0", "P 1 3005 1 3010 1", "P 1 3005 0 3010 1", Severity::Silent, RecordKind::Reset, "P 1 3005 0 3010 1",
     "four resets in five put nothing", ""},
    {"a second O of one object in one room", "O 0 3010 1 3002\n", "O 0 3010 1 3002\nO 0 3010 2 3002\n",
     Severity::Silent, RecordKind::Reset, "O 0 3010 2 3002", "already lies in room 3002 (line ", "O 0 3010 2"},
    {"locked pick-proof door without a key", HallToDoors,
     "2 -1 3001\nS\n#0\n\n#RESETS\nM 0 3000 1 3001 1\nE 1 3005 1 16\nO 0 3010 1 3002\nP 1 3005 1 3010 1\n"
     "D 0 3001 0 1\nD 0 3002 2 2",
     Severity::Silent, RecordKind::Reset, "D 0 3002 2 2", "no key (-1): nothing ever opens it", "D 0 3002 2 2"},
    // rooms and exits
    {"exit to no room", "1 -1 3001", "1 -1 3999", Severity::Stops, RecordKind::Room, "3002",
     "Get_room_index: bad vnum 3999.", "1 -1 3999"},
    {"one-way exit", "1 -1 3001", "1 -1 3002", Severity::Bug, RecordKind::Room, "3001",
     "Fix_exits: 3001:0 -> 3002:2 -> 3002.", "1 -1 3002\nS\n#3002"},
    {"key that is no object", "1 -1 3002", "1 3999 3002", Severity::Silent, RecordKind::Room, "3001",
     "key 3999, which is no object", ""},
    {"direction 6", "D0\n", "D6\n", Severity::Stops, RecordKind::Room, "3001",
     "Fread_rooms: vnum 3001 has bad door number.", ""},
    {"the same direction twice", "1 -1 3002\nS", "1 -1 3002\nD0\n~\n~\n1 -1 3002\nS", Severity::Silent,
     RecordKind::Room, "3001", "the server keeps the later one", "1 -1 3002\nD0"},
    {"unknown letter in a room", "1 -1 3002\nS", "1 -1 3002\nK XYZ 0 0 0\nS", Severity::Stops, RecordKind::Room,
     "3001", "Load_rooms: vnum 3001 has flag not 'DES'.", "K XYZ"},
    {"room S missing", "1 -1 3001\nS\n#0", "1 -1 3001\n#0", Severity::Stops, RecordKind::Room, "3002",
     "Load_rooms: vnum 3002 has flag not 'DES'.", "#0\n\n#RESETS"},
    {"two owners", "1 -1 3002\nS", "1 -1 3002\nO Bob~\nO Ann~\nS", Severity::Stops, RecordKind::Room, "3001",
     "Load_rooms: duplicate owner.", "O Ann"},
    {"two clans", "1 -1 3002\nS", "1 -1 3002\nC rom~\nC loner~\nS", Severity::Stops, RecordKind::Room, "3001",
     "Load_rooms: duplicate clan fields.", "C loner"},
    {"duplicate room", "#3002\nThe Hall", "#3001\nThe Hall", Severity::Stops, RecordKind::Room, "3001",
     "Load_rooms: vnum 3001 duplicated.", ""},
    {"room outside the header's range", "S\n#0\n\n#RESETS", "S\n#3102\nX~\n~\n0 0 0\nS\n#0\n\n#RESETS",
     Severity::Silent, RecordKind::Room, "3102", "outside the area's range 3000 to 3099", "#3102"},
    {"room vnum 40000", "S\n#0\n\n#RESETS", "S\n#40000\nX~\n~\n0 0 0\nS\n#0\n\n#RESETS", Severity::Undefined,
     RecordKind::Room, "-25536",
     "vnum 40000 is outside 1 to 32767 and reads as -25536 (room); the server writes outside its tables: it may lose "
     "records, stop or crash later",
     "#40000"},
    {"room vnum -7", "S\n#0\n\n#RESETS", "S\n#-7\nX~\n~\n0 0 0\nS\n#0\n\n#RESETS", Severity::Undefined,
     RecordKind::Room, "-7", "vnum -7 is outside 1 to 32767 (room); the server writes outside its tables", "#-7"},
    {"mobile vnum 40000", "#0\n\n#OBJECTS", "#40000\nx~\nx~\nx~\nx~\nhuman~\n0 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 hit\n"
                                           "0 0 0 0\n0 0 0 0\nstand stand male 0\n0 0 medium 0\n#0\n\n#OBJECTS",
     Severity::Undefined, RecordKind::Mobile, "-25536", "it may lose records, stop or crash later", "#40000"},
    {"room without an exit", "S\n#0\n\n#RESETS", "S\n#3003\nX~\n~\n0 D 0\nS\n#0\n\n#RESETS", Severity::Silent,
     RecordKind::Room, "3003", "no exit that leads to a room: the server adds the flag no_mob (C)", "#3003"},
    {"a room of 3000 to 3399 without law", "0 CDS 0\nD0", "0 CD 0\nD0", Severity::Silent, RecordKind::Room, "3001",
     "the server gives the flag law (S)", "#3001"},
    {"door kind 5", "1 -1 3002\nS", "1 -1 3002\nD1\n~\n~\n5 -1 3002\nS", Severity::Silent, RecordKind::Room, "3001",
     "door kind 5 is not 0 to 4: the server makes a plain exit of it", "5 -1 3002"},
    {"locked door on an exit of door kind 5", "door~\n1 -1 3002", "door~\n5 -1 3002", Severity::Stops,
     RecordKind::Reset, "D 0 3001 0 1", "has an exit in direction 0 but no door on it (its door kind is 5)",
     "D 0 3001"},
    {"text after a ~", "The Temple~", "The Temple~ of Light", Severity::Silent, RecordKind::Room, "3001",
     "text follows the ~ of the name on its line: the server reads it as the start of the description",
     "The Temple~"},
    {"lower-case g among room flags", "0 CDS 0\nD0", "0 CDSg 0\nD0", Severity::Silent, RecordKind::Room, "3001",
     "room flags \"CDSg\": the letters g to z are no flags and add nothing; the server reads 262156 (CDS)",
     "0 CDSg"},
    {"sector 99", "0 CDS 0\nD0", "0 CDS 99\nD0", Severity::Silent, RecordKind::Room, "3001", "sector 99", "0 CDS 99"},
    {"tilde missing", "The Temple~", "The Temple", Severity::Stops, RecordKind::Room, "3001",
     "Fread_number: bad format.", "door~\n1 -1 3002"},
    // mobiles
    {"unknown race", "human~", "elephant~", Severity::Silent, RecordKind::Mobile, "3000", "race \"elephant\"", ""},
    {"unknown damage word", "1d8+32 magic", "1d8+32 zap", Severity::Silent, RecordKind::Mobile, "3000",
     "damage word \"zap\"", ""},
    {"unknown position", "stand stand male", "upright stand male", Severity::Silent, RecordKind::Mobile, "3000",
     "start position \"upright\"", ""},
    {"unknown sex", "stand stand male", "stand stand boy", Severity::Silent, RecordKind::Mobile, "3000",
     "sex \"boy\"", ""},
    {"unknown size", "0 0 medium 0", "0 0 floating 0", Severity::Silent, RecordKind::Mobile, "3000",
     "size \"floating\"", ""},
    {"F of unknown kind", "0 0 medium 0\n", "0 0 medium 0\nF xyz A\n", Severity::Stops, RecordKind::Mobile, "3000",
     "Flag remove: flag not found.", "F xyz"},
    {"duplicate mobile", "#0\n\n#OBJECTS", "#3000\nx~\nx~\nx~\nx~\nhuman~\n0 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 hit\n0 0 0 0\n"
                                            "0 0 0 0\nstand stand male 0\n0 0 medium 0\n#0\n\n#OBJECTS",
     Severity::Stops, RecordKind::Mobile, "3000", "Load_mobiles: vnum 3000 duplicated.", "#3000\nx~"},
    {"letter glued to a number", "23 0 1d1+999", "23x 0 1d1+999", Severity::Stops, RecordKind::Mobile, "3000",
     "Fread_number: bad format.", ""},
    {"flag f", "ABV D 900 0", "ABVf D 900 0", Severity::Silent, RecordKind::Mobile, "3000",
     "act flags \"ABVf\": f is bit 31, which makes the value negative; the server reads -2145386493 (ABVf)", ""},
    {"negative dice bonus", "1d8+32 magic", "1d8-32 magic", Severity::Silent, RecordKind::Mobile, "3000",
     "the damage dice \"1d8-32\": the server does not read the - as a sign, and takes the bonus as +32", ""},
    {"level over 32767", "23 0 1d1+999", "70000 0 1d1+999", Severity::Silent, RecordKind::Mobile, "3000",
     "level 70000 is outside -32768 to 32767; the server keeps 16 bits and reads 4464", ""},
    // objects
    {"unknown item type", "weapon 0 AN", "blade 0 AN", Severity::Bug, RecordKind::Object, "3005",
     "Read_object: vnum 3005 bad type.", ""},
    {"unknown weapon class", "sword 2 8 slash 0", "katana 2 8 slash 0", Severity::Silent, RecordKind::Object, "3005",
     "weapon class \"katana\"", ""},
    {"spear", "sword 2 8 slash 0", "spear 2 8 slash 0", Severity::Silent, RecordKind::Object, "3005",
     "word for a spear is staff", ""},
    {"unknown attack word", "sword 2 8 slash 0", "sword 2 8 zap 0", Severity::Silent, RecordKind::Object, "3005",
     "attack word \"zap\"", ""},
    {"unknown liquid", "container 0 A\n50 0 0 10 100", "drink 0 A\n50 50 'pond water' 0 0", Severity::Silent,
     RecordKind::Object, "3010", "liquid \"pond water\"", "50 50 'pond"},
    {"letter where a number belongs", "sword 2 8 slash 0", "sword A 8 slash 0", Severity::Stops, RecordKind::Object,
     "3005", "Fread_number: bad format.", ""},
    {"F with a bad where letter", "10 100 500 P\n#3010", "10 100 500 P\nF X 0 0 A\n#3010", Severity::Stops,
     RecordKind::Object, "3005", "Load_objects: Bad where on flag set.", "F X"},
    {"duplicate object", "#3010\nbag~", "#3005\nbag~", Severity::Stops, RecordKind::Object, "3005",
     "Load_objects: vnum 3005 duplicated.", ""},
    {"digits after flag letters", "weapon 0 AN", "weapon CD1 AN", Severity::Silent, RecordKind::Object, "3005",
     "extra flags \"CD1\": digits after letters multiply the letters' sum by 10 before they are added; the server "
     "reads 121 (ADEFG)",
     ""},
    {"object level over 60", "10 100 500 P\n#3010", "75 100 500 P\n#3010", Severity::Silent, RecordKind::Object,
     "3005", "level 75 is outside 0 to 60: the server keeps it as written", "75 100 500"},
    // shops and specials
    {"shopkeeper missing", "3000 2 3 4 10 0", "3999 2 3 4 10 0", Severity::Stops, RecordKind::Shop, "3999",
     "Get_mob_index: bad vnum 3999.", ""},
    {"two shop lines for one keeper", "0 105 15 0 23\n0", "0 105 15 0 23\n3000 0 0 0 0 0 100 100 0 23\n0",
     Severity::Silent, RecordKind::Shop, "3000", "has a later shop line (test.are line ", "3000 2 3"},
    {"buy type that is no item type", "3000 2 3 4 10 0", "3000 2 99 4 10 0", Severity::Silent, RecordKind::Shop,
     "3000", "buy type 99 is no item type", ""},
    {"shop field missing", "3000 2 3 4 10 0 105 15 0 23", "3000 2 3 4 10 0 105 15 0 * x", Severity::Stops,
     RecordKind::Shop, "3000", "Fread_number: bad format.", ""},
    {"unknown special", "M 3000 spec_cast_mage", "M 3000 spec_fireball", Severity::Stops, RecordKind::Special,
     "3000", "Load_specials: 'M': vnum 3000.", ""},
    {"special on a missing mobile", "M 3000 spec_cast_mage", "M 3999 spec_cast_mage", Severity::Stops,
     RecordKind::Special, "3999", "Get_mob_index: bad vnum 3999.", ""},
    {"prefix of a special", "M 3000 spec_cast_mage", "M 3000 spec_cast", Severity::Silent, RecordKind::Special,
     "3000", "the server takes spec_cast_adept", ""},
    {"special letter", "M 3000 spec_cast_mage", "O 3000 spec_x", Severity::Stops, RecordKind::Special, "",
     "Load_specials: letter 'O' not *MS.", ""},
    // the whole file
    {"text where # belongs", "\n#MOBILES", "\njunk\n#MOBILES", Severity::Stops, RecordKind::None, "",
     "Boot_db: # not found.", "junk"},
    {"unknown section", "#MOBILES", "#AREADATA\n#MOBILES", Severity::Stops, RecordKind::None, "",
     "Boot_db: bad section name.", "#AREADATA"},
    {"the program's own section", "#MOBILES", "#TRIGGER\n#MOBILES", Severity::Stops, RecordKind::None, "",
     "Boot_db: bad section name.", "#TRIGGER"},
    {"#$ missing", "\n#$\n", "\n", Severity::Stops, RecordKind::None, "", "Boot_db: # not found.", "$end"},
    {"no line end after #$", "\n#$\n", "\n#$", Severity::Stops, RecordKind::None, "", "hangs", "#$"},
    {"no greeting", "-1 GREETING~", "-1 HELLO~", Severity::Stops, RecordKind::Help, "",
     "no file of the world has a help with the keyword greeting", "$none"},
};

TEST(Check, EachFaultAsTheServerMeetsIt)
{
    for (const Case& c : Cases) {
        std::string text = Base;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.name;
        text.replace(at, c.from.size(), c.to);
        const std::vector<Finding> findings = CheckWorldOf(text, false);
        const auto match = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.severity == c.severity && (f.message == c.message || f.text.find(c.message) != std::string::npos);
        });
        ASSERT_NE(match, findings.end()) << c.name << "\n" << Show(findings);
        EXPECT_EQ(match->kind, c.kind) << c.name;
        if (c.kind != RecordKind::None && c.vnum != "#SHOPS") {
            EXPECT_EQ(match->vnum, c.vnum) << c.name;
        }
        const std::string& marker = c.at.empty() ? c.to : c.at;
        const long line = marker == "$end"    ? static_cast<long>(std::count(text.begin(), text.end(), '\n'))
                          : marker == "$none" ? 0
                                              : LineOf(text, marker);
        EXPECT_EQ(match->line, line) << c.name << "\n" << Show(findings);
        // Nothing else stops the server: each fault is found once, where it is.
        if (IsError(c.severity)) {
            EXPECT_EQ(std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return IsError(f.severity); }),
                      1)
                << c.name << "\n" << Show(findings);
        } else {
            EXPECT_FALSE(StopsServer(findings)) << c.name << "\n" << Show(findings);
        }
    }
}

TEST(Check, AloneAFileNamesWhatMustComeFromElsewhere)
{
    std::string text = Base;
    text.replace(text.find("M 0 3000 1 3001 1"), 17, "M 0 3142 1 3001 1");
    text.replace(text.find("1 -1 3001"), 9, "1 -1 3054");
    const std::vector<Finding> findings = CheckWorldOf(text, true);
    ASSERT_EQ(findings.size(), 2u) << Show(findings);
    EXPECT_EQ(findings[0].severity, Severity::Elsewhere);
    EXPECT_EQ(findings[0].message, "Get_room_index: bad vnum 3054.");
    EXPECT_EQ(findings[1].severity, Severity::Elsewhere);
    EXPECT_NE(findings[1].text.find("must come from an area listed earlier"), std::string::npos);
    EXPECT_FALSE(StopsServer(findings));
}

TEST(Check, FindingsPrintAsCompilersPrintThem)
{
    std::string text = Base;
    text.replace(text.find("M 0 3000 1 3001 1"), 17, "M 0 3999 1 3001 1");
    const std::vector<Finding> findings = CheckWorldOf(text, false);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(FormatFinding(findings[0]),
              "test.are:" + std::to_string(LineOf(text, "M 0 3999")) +
                  ": error: M line: mobile 3999 is not loaded before this line (in this file or an area listed "
                  "earlier) [Get_mob_index: bad vnum 3999.]");
}

// A later file may use what an earlier one defines, never the other way round; a vnum two files
// define stops the server at the second.
TEST(Check, AWorldInTheServersOrder)
{
    // The same area at 3700: every "30" of the base is a vnum's.
    std::string school = Base;
    for (std::size_t at = school.find("30"); at != std::string::npos; at = school.find("30", at))
        school.replace(at, 2, "37");
    school.replace(school.find("M 0 3700 1 3701 1"), 17, "M 0 3000 1 3701 1");
    {
        WorldCheck world;
        world.AddFile("midgaard.are", Base);
        world.AddFile("school.are", school);
        EXPECT_EQ(Show(world.Finish()), "");
    }
    {
        WorldCheck world;
        world.AddFile("school.are", school);
        world.AddFile("midgaard.are", Base);
        const std::vector<Finding> findings = world.Finish();
        ASSERT_EQ(findings.size(), 1u) << Show(findings);
        EXPECT_EQ(findings[0].file, "school.are");
        EXPECT_EQ(findings[0].message, "Get_mob_index: bad vnum 3000.");
    }
    {
        // A file without its own header: the server hangs its rooms on the area before.
        WorldCheck world;
        world.AddFile("midgaard.are", Base);
        world.AddFile("extra.are", std::string("#ROOMS\n#3100\nA Nook~\n~\n0 CS 0\nS\n#0\n\n#$\n"));
        const std::vector<Finding> findings = world.Finish();
        ASSERT_EQ(findings.size(), 1u) << Show(findings);
        EXPECT_EQ(findings[0].severity, Severity::Silent);
        EXPECT_EQ(findings[0].text, "the file has no #AREA section: its rooms join the area of midgaard.are");
    }
    {
        WorldCheck world;
        world.AddFile("midgaard.are", Base);
        world.AddFile("again.are", Base);
        const std::vector<Finding> findings = world.Finish();
        ASSERT_FALSE(findings.empty());
        EXPECT_EQ(findings[0].file, "again.are");
        EXPECT_EQ(findings[0].message, "Load_mobiles: vnum 3000 duplicated.");
        EXPECT_NE(findings[0].text.find("first in midgaard.are line " + std::to_string(LineOf(Base, "#3000"))),
                  std::string::npos)
            << findings[0].text;
    }
}

}  // namespace
}  // namespace tirnel::test

namespace tirnel::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> StockList()
{
    std::vector<std::string> files;
    std::istringstream list(ReadFile(CorpusDir() / "area.lst"));
    for (std::string word; list >> word && word[0] != '$';)
        files.push_back(word);
    return files;
}

TEST(CheckStock, EachAreaAloneStopsNothing)
{
    if (!fs::exists(CorpusDir() / "area.lst"))
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    for (const std::string& name : StockList()) {
        const std::string text = ReadFile(CorpusDir() / name);
        AreaModel area;
        Recorder rec;
        if (text.starts_with("#AREA"))
            Read(area, text, rec);
        const std::vector<Finding> findings = CheckArea(area, text, name);
        EXPECT_FALSE(StopsServer(findings)) << Show(findings);
        for (const Finding& f : findings)
            EXPECT_NE(f.severity, Severity::LeftOut) << FormatFinding(f);
        if (name == "school.are") {
            // It gives its mobiles objects of Midgaard, listed before it.
            const auto midgaard = std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
                return f.severity == Severity::Elsewhere && f.kind == RecordKind::Reset &&
                       (f.message == "Get_obj_index: bad vnum 3138." || f.message == "Get_obj_index: bad vnum 3031.");
            });
            EXPECT_EQ(midgaard, 2) << Show(findings);
        }
    }
}

// What the editor checks: the area as a save in the Rom 2.4 form writes it.
TEST(CheckStock, EachAreaSavedInTheRom24FormStopsNothing)
{
    if (!fs::exists(CorpusDir() / "area.lst"))
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    for (const std::string& name : StockList()) {
        const std::string text = ReadFile(CorpusDir() / name);
        if (!text.starts_with("#AREA"))
            continue;
        AreaModel area;
        Recorder rec;
        Read(area, text, rec);
        const std::vector<Finding> findings = CheckRom24Form(area, name);
        EXPECT_FALSE(StopsServer(findings)) << Show(findings);
        EXPECT_FALSE(area.SaveRom24);
    }
}

TEST(CheckStock, TheStockWorldBootsWithItsFourOneWayExits)
{
    if (!fs::exists(CorpusDir() / "area.lst"))
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    WorldCheck world;
    for (const std::string& name : StockList())
        world.AddFile(name, ReadFile(CorpusDir() / name));
    const long used = world.StringSpaceUsed();
    const std::vector<Finding> findings = world.Finish();
    std::vector<std::string> bugs;
    for (const Finding& f : findings) {
        EXPECT_TRUE(f.severity == Severity::Bug || f.severity == Severity::Silent) << FormatFinding(f);
        if (f.severity == Severity::Bug)
            bugs.push_back(f.file + " " + f.message);
    }
    EXPECT_EQ(bugs, (std::vector<std::string>{
                        "chapel.are Fix_exits: 3458:2 -> 3472:0 -> 10401.",
                        "pyramid.are Fix_exits: 8705:4 -> 8706:5 -> 8708.",
                        "pyramid.are Fix_exits: 8717:2 -> 8719:0 -> 8718.",
                        "tohell.are Fix_exits: 10525:1 -> 10535:3 -> 10534.",
                    }));
    EXPECT_EQ(used, StockStringSpace);
}

}  // namespace
}  // namespace tirnel::test

namespace tirnel::test {
namespace {

// A world whose texts no longer fit the server's string space stops in the file that overflows
// it; the stock world leaves about 25 KB.
TEST(CheckStock, TheStringSpaceOfTheStockServer)
{
    if (!std::filesystem::exists(CorpusDir() / "area.lst"))
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    for (const int kilobytes : {20, 26}) {
        WorldCheck world;
        for (const std::string& name : StockList())
            world.AddFile(name, ReadFile(CorpusDir() / name));
        std::string help = "#HELPS\n0 NEWAREA~\n";
        for (int i = 0; help.size() < static_cast<std::size_t>(kilobytes) * 1024; ++i)
            help += "A line of the new area's help, number " + std::to_string(i) + ".\n";
        help += "~\n0 $~\n\n#$\n";
        world.AddFile("new.are", help);
        const std::vector<Finding> findings = world.Finish();
        const auto full = std::find_if(findings.begin(), findings.end(), [](const Finding& f) {
            return f.message == "Fread_string: MAX_STRING 1413120 exceeded.";
        });
        ASSERT_EQ(full != findings.end(), kilobytes == 26) << kilobytes;
        if (full != findings.end()) {
            EXPECT_EQ(full->severity, Severity::Stops);
            EXPECT_EQ(full->file, "new.are");
        }
    }
}

// What the program's own form holds and the Rom 2.4 form cannot: from the model, each once.
TEST(Check, WhatTheRom24FormLeavesOut)
{
    AreaModel area;
    Recorder rec;
    ASSERT_EQ(ReadArea(area, (SourceDir() / "samples" / "tirnel.are").string(), rec, rec), ReadResult::Complete);
    NoStatus status;
    const std::string rom24 = AreaText(area, FileForm::Rom24, status);
    std::vector<std::string> left;
    for (const Finding& f : CheckArea(area, rom24, "tirnel.are"))
        if (f.severity == Severity::LeftOut)
            left.push_back(f.vnum + ": " + f.text);
    const auto has = [&left](const std::string& s) { return std::find(left.begin(), left.end(), s) != left.end(); };
    EXPECT_TRUE(has(": the Rom 2.4 form leaves out the " + std::to_string(area.Triggers.Count()) +
                    " triggers (a section the server does not read)"))
        << ::testing::PrintToString(left);
    EXPECT_TRUE(has(": the Rom 2.4 form leaves out the town text (a section the server does not read)"));
    EXPECT_TRUE(has("4805: the Rom 2.4 form leaves out mobile 4805's second act flags G"));
    EXPECT_TRUE(has("4800: the Rom 2.4 form leaves out mobile 4800's home town G"));
    EXPECT_TRUE(has("4807: the Rom 2.4 form leaves out object 4807's L line (range values)"));
    EXPECT_EQ(std::set<std::string>(left.begin(), left.end()).size(), left.size());
}

TEST(CheckTool, ExitStatusAndOneFindingALine)
{
    TempDir dir;
    const auto path = [&dir](const char* name) { return (dir.path() / name).string(); };
    WriteFile(path("clean.are"), Base);
    std::string broken = Base;
    broken.replace(broken.find("D 0 3001 0 1"), 12, "D 0 3001 0 3");
    WriteFile(path("broken.are"), broken);
    std::string warned = Base;
    for (std::size_t at = warned.find("30"); at != std::string::npos; at = warned.find("30", at))
        warned.replace(at, 2, "37");
    warned.replace(warned.find("1d8+32 magic"), 12, "1d8+32 zap");
    WriteFile(path("warned.are"), warned);
    WriteFile(path("area.lst"), "clean.are\nwarned.are\n$\n");
    WriteFile(path("missing.lst"), "clean.are\nnone.are\n$\n");
    WriteFile(path("open.lst"), "clean.are\n");
    WriteFile(path("only.lst"), "$\n");
    const long dline = LineOf(broken, "D 0 3001");
    const struct {
        std::string args;
        int status;
        std::string out;
    } cases[] = {
        {path("clean.are"), 0, ""},
        {path("warned.are"), 0,
         path("warned.are") + ":" + std::to_string(LineOf(warned, "1d8+32 zap")) + ": note: damage word \"zap\" is not one the server knows: it reads 0, and each copy "
                              "of the mobile hits with slash, pound or pierce at random\n"},
        {path("clean.are") + " " + path("broken.are"), 1,
         path("broken.are") + ":" + std::to_string(dline) +
             ": error: D line: door state 3 is not 0 (open), 1 (closed) or 2 (locked) [Load_resets: 'D': bad 'locks': 3.]\n"},
        {"--list " + path("area.lst"), 0, "warned.are:" + std::to_string(LineOf(warned, "1d8+32 zap")) + ": note:"},
        {"--list " + path("missing.lst"), 2, "none.are: error: the listed file cannot be read: No such file or directory"},
        {"--list " + path("open.lst"), 1, "open.lst: error: the list does not end with a $ line"},
        {"--list " + path("only.lst"), 1,
         path("only.lst") + ": error: the list names no area file: the server boots with no world, and crashes at the "
                            "first connection\n"},
        {"--format json " + path("clean.are"), 0, "[]\n"},
        {"--format json --list " + path("only.lst"), 1, "\"severity\": \"error\",\n    \"server\": \"stops\""},
        {"--format xml " + path("clean.are"), 2, ""},
        {path("none.are"), 2, "none.are: error: the listed file cannot be read"},
        {"--list", 2, ""},
        {"", 2, ""},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool("check " + c.args + " 2>/dev/null");
        EXPECT_EQ(run.status, c.status) << c.args;
        if (c.status == 0 && c.out.empty())
            EXPECT_EQ(run.out, "") << c.args;
        else
            EXPECT_NE(run.out.find(c.out), std::string::npos) << c.args << "\n" << run.out;
    }
}

// For editors and continuous integration: every field of a finding, the area's Windows-1252
// words as UTF-8, what has no line or message as null.
TEST(CheckTool, FindingsAsJson)
{
    TempDir dir;
    const std::string file = (dir.path() / "broken.are").string();
    std::string broken = Base;
    broken.replace(broken.find("1d8+32 magic"), 12, "1d8+32 z\xE9");
    broken.replace(broken.find("spec_cast_mage"), 14, "spec_fireball");
    WriteFile(file, broken);
    const ToolRun run = Tool("check --format json " + file + " 2>/dev/null");
    EXPECT_EQ(run.status, 1);
    const std::string json = "\"" + file + "\"";
    EXPECT_EQ(run.out, "[\n"
                       "  {\n"
                       "    \"file\": " + json + ",\n"
                       "    \"line\": " + std::to_string(LineOf(broken, "1d8+32")) + ",\n"
                       "    \"severity\": \"note\",\n"
                       "    \"server\": \"silent\",\n"
                       "    \"kind\": \"mobile\",\n"
                       "    \"vnum\": \"3000\",\n"
                       "    \"text\": \"damage word \\\"z\xC3\xA9\\\" is not one the server knows: it reads 0, and each "
                       "copy of the mobile hits with slash, pound or pierce at random\",\n"
                       "    \"message\": null\n"
                       "  },\n"
                       "  {\n"
                       "    \"file\": " + json + ",\n"
                       "    \"line\": " + std::to_string(LineOf(broken, "spec_fireball")) + ",\n"
                       "    \"severity\": \"error\",\n"
                       "    \"server\": \"stops\",\n"
                       "    \"kind\": \"special\",\n"
                       "    \"vnum\": \"3000\",\n"
                       "    \"text\": \"special function \\\"spec_fireball\\\" is not one the server knows\",\n"
                       "    \"message\": \"Load_specials: 'M': vnum 3000.\"\n"
                       "  }\n"
                       "]\n");
}

// File > Check world: the other files of a list as they are on disk, the open area as the editor
// holds it, in the list's place of its file or after the last.
TEST(Check, TheOpenAreaInItsWorld)
{
    TempDir dir;
    const auto path = [&dir](const char* name) { return (dir.path() / name).string(); };
    std::string school = Base;
    for (std::size_t at = school.find("30"); at != std::string::npos; at = school.find("30", at))
        school.replace(at, 2, "37");
    school.replace(school.find("M 0 3700 1 3701 1"), 17, "M 0 3000 1 3701 1");
    WriteFile(path("midgaard.are"), Base);
    WriteFile(path("school.are"), school);
    AreaModel area;
    Recorder rec;
    ASSERT_EQ(ReadArea(area, path("school.are"), rec, rec), ReadResult::Complete);
    // Edited, not saved: the check sees the edit, not the file.
    area.Mobs[1].Race = "elephant";

    const struct {
        const char* list;
        bool listed;
        std::vector<std::string> found;  // file name: the server's message or a part of the text
    } cases[] = {
        {"midgaard.are school.are $\n", true, {"school.are: race \"elephant\""}},
        {"school.are midgaard.are $\n", true,
         {"school.are: race \"elephant\"", "school.are: Get_mob_index: bad vnum 3000."}},
        {"midgaard.are $\n", false, {"school.are: race \"elephant\""}},
        {"midgaard.are none.are school.are\n", true,
         {"none.are: the listed file cannot be read", "school.are: race \"elephant\"",
          "area.lst: the list does not end with a $ line"}},
    };
    for (const auto& c : cases) {
        WriteFile(path("area.lst"), c.list);
        AreaInWorld world;
        std::string reason;
        ASSERT_TRUE(world.Load(path("area.lst"), path("school.are"), reason)) << reason;
        EXPECT_EQ(world.AreaListed(), c.listed) << c.list;
        std::string areaFile;
        const std::vector<Finding> findings = world.Check(area, &areaFile);
        EXPECT_EQ(areaFile, path("school.are")) << c.list;
        std::vector<std::string> found;
        for (const Finding& f : findings) {
            const std::string name = std::filesystem::path(f.file).filename().string();
            for (const std::string& want : c.found) {
                const std::string part = want.substr(want.find(": ") + 2);
                if (want.starts_with(name + ": ") && (f.message == part || f.text.find(part) != std::string::npos))
                    found.push_back(want);
            }
        }
        EXPECT_EQ(found, c.found) << c.list << "\n" << Show(findings);
        EXPECT_EQ(findings.size(), c.found.size()) << c.list << "\n" << Show(findings);
    }
    AreaInWorld none;
    std::string reason;
    EXPECT_FALSE(none.Load(path("no.lst"), path("school.are"), reason));
    EXPECT_EQ(reason, "No such file or directory");
}

// An area list is read a word at a time as the server reads it: quotes hold a name with blanks,
// and a word the server cannot end (one running into the end of the file, as a "$" without its
// line end does, or one over 255 characters) stops it there, before that word.
TEST(AreaList, ReadAsTheServerReadsIt)
{
    const std::string longName(300, 'x');
    const struct {
        std::string text;
        std::vector<std::string> files;
        bool ended;
    } cases[] = {
        {"midgaard.are\n  school.are\t$\n", {"w/midgaard.are", "w/school.are"}, true},
        {"midgaard.are\n$junk after\n", {"w/midgaard.are"}, true},
        {"'my area.are' \"$\"\n", {"w/my area.are"}, true},
        {"/srv/limbo.are\n$\n", {"/srv/limbo.are"}, true},
        {"midgaard.are\n$", {"w/midgaard.are"}, false},
        {"midgaard.are school.are", {"w/midgaard.are"}, false},
        {"midgaard.are\n" + longName + ".are\n$\n", {"w/midgaard.are"}, false},
        {" \n\n", {}, false},
    };
    for (const auto& c : cases) {
        const AreaList list = AreaListOf(c.text, "w/");
        EXPECT_EQ(list.files, c.files) << c.text;
        EXPECT_EQ(list.ended, c.ended) << c.text;
    }
}

}  // namespace
}  // namespace tirnel::test

namespace tirnel::test {
namespace {

// A help of `lines` distinct lines: 1,400 of them leave the stock world's string space too small
// for the name of a room in wyvern.are.
std::string LongHelp(int lines)
{
    std::string help = "#HELPS\n0 NEWAREA~\n";
    for (int i = 0; i < lines; ++i)
        help += "x line " + std::to_string(i) + " of the help\n";
    return help + "~\n0 $~\n\n#$\n";
}

// The files are read on several threads and joined in the list's order: the findings, their order
// and the string space are those of one thread, whichever file stops the server and where.
TEST(CheckStock, TheFindingsDoNotDependOnTheThreads)
{
    if (!std::filesystem::exists(CorpusDir() / "area.lst"))
        GTEST_SKIP() << "no stock areas at " << CorpusDir();
    const std::vector<std::string> stock = StockList();
    std::vector<std::string> texts;
    for (const std::string& name : stock)
        texts.push_back(ReadFile(CorpusDir() / name));
    struct File {
        std::string name;
        std::string text;
        bool missing = false;
    };
    std::vector<File> world;
    for (std::size_t i = 0; i < stock.size(); ++i)
        world.push_back({stock[i], texts[i]});
    std::vector<File> reversed(world.rbegin(), world.rend());
    std::vector<File> twice = world;  // a file listed twice defines its vnums twice; one cannot be read
    twice.insert(twice.begin() + 10, world[3]);
    twice.insert(twice.begin() + 20, File{"gone.are", {}, true});
    std::vector<File> full = world;  // the string space runs out inside a room of a later file
    full.insert(full.begin() + 20, File{"new.are", LongHelp(1400)});
    std::vector<File> broken = world;  // a file ends inside a record; one has no header of its own
    broken[5].text.resize(broken[5].text.size() / 2);
    broken[8].text.erase(0, broken[8].text.find("#MOBILES"));
    const struct {
        const char* name;
        const std::vector<File>& files;
    } cases[] = {{"stock", world}, {"reversed", reversed}, {"twice", twice}, {"full", full}, {"broken", broken}};
    for (const auto& c : cases) {
        std::string alone;
        std::vector<Finding> findings;
        long used = 0;
        for (const unsigned threads : {1u, 2u, 8u}) {
            WorldCheck check;
            check.SetThreads(threads);
            for (const File& f : c.files)
                if (f.missing)
                    check.AddMissingFile(f.name, "No such file or directory");
                else
                    check.AddFileInPlace(f.name, f.text);
            const std::vector<Finding> found = check.Finish();
            const std::string shown = Show(found);
            if (threads == 1) {
                alone = shown;
                findings = found;
                used = check.StringSpaceUsed();
                EXPECT_NE(shown, "") << c.name;
            } else {
                EXPECT_EQ(shown, alone) << c.name << " on " << threads << " threads";
                EXPECT_EQ(check.StringSpaceUsed(), used) << c.name << " on " << threads << " threads";
            }
        }
        if (&c.files == &full) {
            // The server holds the room it was reading as far as it got: its exits were never read.
            const auto stop = std::find_if(findings.begin(), findings.end(), [](const Finding& f) {
                return f.message == "Fread_string: MAX_STRING 1413120 exceeded.";
            });
            ASSERT_NE(stop, findings.end()) << alone;
            EXPECT_EQ(stop->kind, RecordKind::Room);
            EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&stop](const Finding& f) {
                return f.kind == RecordKind::Room && f.vnum == stop->vnum && f.text.find("has no exit that leads") != std::string::npos;
            })) << FormatFinding(*stop);
        }
    }
}

}  // namespace
}  // namespace tirnel::test
