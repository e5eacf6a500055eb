#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "area_json.h"
#include "areafile/reader.h"
#include "areafile/writer.h"
#include "rom_world.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

// A small area with something in every section, built in memory.
void Fill(AreaModel& a)
{
    a.AreaHeader.FileName = "mill.are";
    a.AreaHeader.Name = "The Mill";
    a.AreaHeader.Command = "{ 1 10} Tirnel Mill";
    a.AreaHeader.Vnums = "9000 9099";
    a.TownPresent = true;
    a.TownText.set("Millbrook\r\n");
    a.Helps.AppendNew()->Keywords = "MILL";

    TMobRec& m = *a.Mobs.AppendNew();
    m.Vnum = "9001";
    m.Keywords = "miller";
    m.ShortDesc = "the miller";
    m.LongDesc.set("The miller is here.\r\n");
    m.Race = "human";
    m.ActMoreFlags = "B";
    m.Level = "10";
    m.Hometown = "3001";
    *m.FlagLines.Add() = "F res H";

    TObjRec& o = *a.Objs.AppendNew();
    o.Vnum = "9010";
    o.Keywords = "sling";
    o.ItemType = "weapon";
    o.Values[5] = "5";
    o.HasLine = true;
    o.Line.Type = "sling";
    o.Line.Range = "3";
    *o.Applies.Add() = {"18", "2"};
    *o.Affects.Add() = {"A", "0", "0", "T"};
    TExtraDesc& e = *o.Extras.Add();
    e.Keywords = "sling";
    e.Text.set("Leather.");

    TTriggerRec& t = *a.Triggers.AppendNew();
    t.Vnum = "9050";
    t.Name = "bell";
    TAcousticRec& ac = *t.Acoustics.Add();
    ac.Flag = "say";
    ac.Keyword = "ring";

    TRoomRec& r = *a.Rooms.AppendNew();
    r.Vnum = "9001";
    r.Name = "The mill";
    TExitRec& x = *r.Exits.Add();
    x.Direction = 1;
    x.ToVnum = "9002";
    x.Locks = "1";
    x.DoorState = "1";
    x.DoorComment = "* the door";
    r.Mana = "110";
    r.Heal = "90";
    r.Clan = "Knights";
    TRoomXLine& xl = *r.XLines.Add();
    xl.Text = "gate";
    r.HasCoords = true;
    r.X = 20;
    r.Y = -40;
    auto node = std::make_unique<TResetNode>();
    node->Kind = ResetKind::Mobile;
    node->Args = {"0", "9001", "1", "9001", "1"};
    auto given = std::make_unique<TResetNode>();
    given->Kind = ResetKind::Given;
    given->Args = {"1", "9010", "1", "", ""};
    node->Contents.push_back(std::move(given));
    r.Resets.push_back(std::move(node));

    TResetRec& raw = *a.Resets.AppendNew();
    raw.Command = "O";
    raw.Args = {"0", "9010", "1", "3001", ""};
    raw.Comment = "elsewhere";
    a.Shops.AppendNew()->Keeper = "9001";
    a.Specials.AppendNew()->Line = "M 9001 spec_thief";
}

std::string Text(const AreaModel& a, bool coords, bool rom24)
{
    NoStatus quiet;
    return AreaText(a, FormOf(rom24, coords), quiet);
}

std::string Unix(std::string s)
{
    std::string out;
    for (char c : s)
        if (c != '\r')
            out += c;
    return out;
}

// Empty values inside a line come out as "0" so that the words after them keep their places.
TEST(Writer, ThePlainFormWithCoordinates)
{
    AreaModel a;
    Fill(a);
    EXPECT_EQ(Unix(Text(a, true, false)), R"(#AREA
mill.are~
The Mill~
{ 1 10} Tirnel Mill~
9000 9099

#TOWN
Millbrook
*

#HELPS
1 MILL~
  
~
0 $~

#MOBILES
#9001
miller~
the miller~
The miller is here.
~

~
human~
0 0 0 0 B 0
10     
0 0 0 0
0 0 0 0
   
0 0  
F res H
H 3001
#0
#OBJECTS
#9010
sling~
~
~
~
weapon 0 0
0 0 0 0 0 5 0
0 0 0 P
L sling 0 0 3  
A 18 2
F A 0 0 T
E
sling~
Leather.
~
#0
#TRIGGER
#9050
bell~
~
0 0 
0 0 0
0 0 0 0
~
  
0 0 0 0 0
0 0 0  
0
A say
ring~

~
S
#0
#ROOMS
#9001
The mill~

~
0 0 0
D1

~
~
1 -1 9002
M 110 H 90
clan Knights~
X gate     
K XYZ 20 -40 0
S
#0
#RESETS
D 0 9001 1 1 * the door
M 0 9001 1 9001 1
G 1 9010 1
O 0 9010 1 3001 elsewhere
S
#SHOPS
9001 0 0 0 0 0 100 100 0 23 
0
#SPECIALS
M 9001 spec_thief
S
#$





)");
}

TEST(Writer, TheOtherThreeForms)
{
    AreaModel a;
    Fill(a);
    const std::string plain = Text(a, false, false);
    EXPECT_EQ(plain.find("K XYZ"), std::string::npos);
    EXPECT_NE(plain.find("#TRIGGER"), std::string::npos);

    // The Rom 2.4 form, with coordinates asked for or not, has only lines a stock server reads.
    for (const bool coords : {true, false}) {
        SCOPED_TRACE(coords ? "with coords" : "without coords");
        const std::string rom24 = Text(a, coords, true);
        for (const char* gone : {"#TOWN", "#TRIGGER", "0 0 0 0 B 0", "H 3001", "0 0 0 0 0 5 0", "L sling", "K XYZ",
                                 "X gate", "clan"})
            EXPECT_EQ(rom24.find(gone), std::string::npos) << gone;
        for (const char* kept : {"\r\n0 0 0 0\r\n", "F res H", "0 0 0 0 0\r\n", "\r\nC Knights~\r\n", "#9001\r\n"})
            EXPECT_NE(rom24.find(kept), std::string::npos) << kept;
    }
    const std::string rom24 = Text(a, true, true);

    // The Rom 2.4 form reads back with the defaults of the fields it leaves out.
    Recorder rec;
    AreaModel back;
    ASSERT_EQ(Read(back, rom24, rec), ReadResult::Complete);
    EXPECT_EQ(back.Mobs[1].ActMoreFlags.str(), "0");
    EXPECT_TRUE(back.Mobs[1].Hometown.empty());
    EXPECT_EQ(back.Objs[1].Values[5].str(), "");
    EXPECT_FALSE(back.Objs[1].HasLine);
    EXPECT_EQ(back.Triggers.Count(), 0);
}

// An area that uses every addition of the program: town, triggers, clan, X lines, coordinates on
// the vnum line and on K lines, an L line, values 5 and 6, mobile H and E lines and the two extra
// words of the action line.
constexpr std::string_view EveryAddition = R"(#AREA
mill.are~
The Mill~
{ 1 10} Tirnel Mill~
9000 9099

#TOWN
Millbrook
*

#HELPS
1 MILL~
The mill.
~
0 $~

#MOBILES
#9001
miller~
the miller~
The miller is here.
~
He is floury.
~
human~
A 0 0 0 B C
10 0 1d1+1 1d1+1 1d4+0 punch
0 0 0 0
0 0 0 0
stand stand male 0
0 0 medium 0
H 3001
E 2
#0
#OBJECTS
#9010
sling~
a sling~
A sling lies here.~
leather~
weapon 0 AN
sling 1 4 pound 0 5 6
1 1 10 P
L sling 1 4 3 9011 0
A 18 2
F A 0 0 T
#0
#TRIGGER
#9050
bell~
a bell~
0 0 0
say 0 0
1 0 0 0
ring~
0 0 0
0 0 0 0 0
0 0 0 0 0
0
A say
ring~
The bell rings.
~
S
#0
#ROOMS
#9001 20 -40 0
The mill~
A dusty mill.
~
0 D 1
D1
The door.
~
door~
1 -1 9002
M 110 H 90
clan Millers~
X current 2 0 0 0 0
K XYZ 20 -40 -20
S
#9002
The yard~
A yard.
~
0 0 2
D3
~
door~
1 -1 9001
M 120
S
#0
#RESETS
M 0 9001 1 9001 1 * the miller
G 1 9010 1 * a sling
D 0 9001 1 1 * the door
S
#SHOPS
9001 5 0 0 0 0 100 100 0 23 * the miller
0
#SPECIALS
M 9001 spec_thief
S
#$
)";

// A model less what the Rom 2.4 form leaves out, and without coordinates, which a file without
// them gets from the automatic layout.
std::string WithoutWhatRom24LeavesOut(AreaModel& a, bool rom24Only)
{
    for (auto& r : a.Rooms) {
        r->HasCoords = false;
        r->X = r->Y = r->Z = 0;
        if (!rom24Only)
            r->XLines.Clear();
    }
    a.Bounds = {};
    a.AreaPath = "";
    if (!rom24Only) {
        a.TownPresent = false;
        a.TownText = LongText();
        a.Triggers.Clear();
        for (auto& m : a.Mobs) {
            m->ActMoreFlags = "0";
            m->AggImmFlags = "0";
            m->Hometown = "";
            m->Ethos = "";
        }
        for (auto& o : a.Objs) {
            o->Values[5] = "";
            o->Values[6] = "";
            o->HasLine = false;
            o->Line = {};
        }
    }
    return AreaJson(a, {});
}

TEST(Writer, TheRom24FormOfTheSampleAndOfAnAreaWithEveryAddition)
{
    const std::string sample = ReadFile(SourceDir() / "samples" / "tirnel.are");
    ASSERT_FALSE(sample.empty());
    const struct {
        const char* name;
        std::string_view text;
        const char* clanLine;
    } areas[] = {{"the sample", sample, "\r\nC Millers~\r\n"}, {"every addition", EveryAddition, "\r\nC Millers~\r\n"}};
    for (const auto& area : areas)
        for (const bool coords : {true, false}) {
            SCOPED_TRACE(std::string(area.name) + (coords ? ", with coords" : ", without coords"));
            Recorder rec;
            AreaModel a;
            ASSERT_EQ(Read(a, area.text, rec), ReadResult::Complete);
            ASSERT_EQ(rec.messages, std::vector<std::string>{});
            const std::string rom24 = Text(a, coords, true);

            // A stock server reads the whole file: none of the lines it refuses is in it.
            RomWorld server;
            EXPECT_TRUE(server.Load("mill.are", rom24)) << server.Error();
            EXPECT_NE(rom24.find(area.clanLine), std::string::npos);
            for (const char* gone : {"#TOWN", "#TRIGGER", "\r\nclan ", "\r\nX ", "\r\nK ", "\r\nL ", "\r\nH 3001"})
                EXPECT_EQ(rom24.find(gone), std::string::npos) << gone;

            // Read back: the model of a plain save, less exactly what the form leaves out.
            AreaModel back, plain;
            ASSERT_EQ(Read(back, rom24, rec), ReadResult::Complete);
            ASSERT_EQ(Read(plain, Text(a, false, false), rec), ReadResult::Complete);
            EXPECT_EQ(rec.messages, std::vector<std::string>{});
            EXPECT_EQ(WithoutWhatRom24LeavesOut(back, true), WithoutWhatRom24LeavesOut(plain, false));
        }
}

TEST(Writer, APlainSaveReadsBackIntoTheSameModel)
{
    AreaModel a;
    Fill(a);
    const std::string once = Text(a, true, false);
    Recorder rec;
    AreaModel back;
    ASSERT_EQ(Read(back, once, rec), ReadResult::Complete);
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(Text(back, true, false), once);

    // The sample area of the repository: read, saved, read again gives the same model.
    const std::string sample = ReadFile(SourceDir() / "samples" / "tirnel.are");
    ASSERT_FALSE(sample.empty());
    AreaModel first, second;
    ASSERT_EQ(Read(first, sample, rec), ReadResult::Complete);
    EXPECT_TRUE(rec.messages.empty()) << rec.messages[0];
    ASSERT_EQ(Read(second, Text(first, true, false), rec), ReadResult::Complete);
    EXPECT_EQ(AreaJson(first, {}), AreaJson(second, {}));
}

TEST(Writer, EmptyValuesOfNewRecordsDoNotShiftTheValuesAfterThem)
{
    AreaModel a;
    TMobRec& m = *a.Mobs.AppendNew();
    m.Vnum = "9001";
    m.HitDice = "2d8+10";
    TRoomRec& r = *a.Rooms.AppendNew();
    r.Vnum = "9001";
    TExitRec& x = *r.Exits.Add();  // a new exit: no door kind yet
    x.ToVnum = "9002";
    Recorder rec;
    AreaModel back;
    ASSERT_EQ(Read(back, Text(a, true, false), rec), ReadResult::Complete);
    EXPECT_EQ(back.Mobs[1].HitDice.str(), "2d8+10");
    EXPECT_EQ(back.Mobs[1].Level.str(), "0");
    EXPECT_EQ(back.Rooms[1].Exit(1).ToVnum.str(), "9002");
    EXPECT_EQ(back.Rooms[1].Exit(1).KeyVnum.str(), "-1");
}

TEST(Writer, NormalisationsOfAFirstSave)
{
    Recorder rec;
    AreaModel a;
    const std::string text =
        "#AREA\na~\nb~\nc~\n1 2\n#HELPS\n1 A~\n~\n1 B~\none line~\n0 $~\n#ROOMS\n#1\nx~\n~\n0 0 0\nS\n#0\n"
        "#RESETS\nD 0 1 0 0\nO   0  5 1 1\nS\n#SHOPS\n0\n#SPECIALS\nS\n#$\n";
    ASSERT_EQ(Read(a, text, rec), ReadResult::Complete);
    const std::string once = Unix(Text(a, true, false));
    EXPECT_NE(once.find("1 A~\n\n~\n"), std::string::npos) << "an empty text gains an empty line";
    EXPECT_NE(once.find("1 B~\none line~\n"), std::string::npos) << "a ~ that closed the last line stays there";
    EXPECT_NE(once.find("K XYZ 0 0 0"), std::string::npos) << "every room has coordinates after reading";
    EXPECT_NE(once.find("O 0 5 1 1\n"), std::string::npos) << "values separated by one blank";
}

// A server holds "text.~" without a last line end and "text." + "~" with one: each long text keeps
// where its "~" stood, in the plain and the Rom 2.4 form, until it is changed; one-line texts keep
// the line breaks of a run-on.
TEST(Writer, TextsKeepTheFormOfTheirEndMark)
{
    const std::string text =
        "#AREA\na~\nb~\nc~\n1 2\n#HELPS\n1 A~\nhelp.~\n0 $~\n"
        "#MOBILES\n#1\nx~\nx~\nlong~\nlook\n~\nhuman~\n0 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 punch\n"
        "0 0 0 0\n0 0 0 0\nstand stand male 0\n0 0 medium 0\n#0\n"
        "#OBJECTS\n#2\nx~\nx~\ntwo\nlines.~\nA\noldstyle~\ntrash 0 A\n0 0 0 0 0\n1 1 1 P\nE\nx~\none.~\n#0\n"
        "#ROOMS\n#1\nx~\nfirst\nsecond.~\n0 0 0\nD0\nnorth.~\nsouth\ndoor~\n0 -1 1\nE\nx~\nextra\n~\nS\n#0\n"
        "#$\n";
    Recorder rec;
    AreaModel a;
    ASSERT_EQ(Read(a, text, rec), ReadResult::Complete);
    EXPECT_TRUE(a.Rooms[1].Description.markOnLastLine());
    EXPECT_EQ(a.Rooms[1].Description.str(), "first\r\nsecond.\r\n") << "the editors see the text as before";
    EXPECT_FALSE(a.Rooms[1].Extras[1].Text.markOnLastLine());
    EXPECT_EQ(a.Objs[1].Material.str(), "A\r\noldstyle");

    for (const bool rom24 : {false, true}) {
        SCOPED_TRACE(rom24 ? "Rom 2.4" : "plain");
        const std::string saved = Unix(Text(a, false, rom24));
        for (const char* kept : {"1 A~\nhelp.~\n", "long~\nlook\n~\n", "two\nlines.~\nA\noldstyle~\n", "E\nx~\none.~\n",
                                 "x~\nfirst\nsecond.~\n", "D0\nnorth.~\nsouth\ndoor~\n", "E\nx~\nextra\n~\n"})
            EXPECT_NE(saved.find(kept), std::string::npos) << kept;
        AreaModel back;
        ASSERT_EQ(Read(back, Text(a, false, rom24), rec), ReadResult::Complete);
        EXPECT_EQ(back.Rooms[1].Exit(1).Description, a.Rooms[1].Exit(1).Description);
        EXPECT_EQ(back.Objs[1].Extras[1].Text, a.Objs[1].Extras[1].Text);
    }

    // Set to the same text, as an editor that shows and commits a record does, the form stays; a
    // changed text is written in the usual form.
    a.Rooms[1].Description.set("first\r\nsecond.\r\n");
    a.Helps[1].Text.set("help, changed.\r\n");
    const std::string saved = Unix(Text(a, false, false));
    EXPECT_NE(saved.find("x~\nfirst\nsecond.~\n"), std::string::npos);
    EXPECT_NE(saved.find("1 A~\nhelp, changed.\n~\n"), std::string::npos);
}

// The server keeps an object's affects newest first: its "A" and "F" lines keep their file order.
TEST(Writer, AppliesAndAffectsKeepTheirOrderAmongEachOther)
{
    const std::string text = "#AREA\na~\nb~\nc~\n1 2\n#OBJECTS\n#2\nx~\nx~\nx~\nx~\ntrash 0 A\n0 0 0 0 0\n1 1 1 P\n"
                             "F\nA 1 0 B\nA 18 2\nF R 0 0 H\nA\n19 1\n#0\n#$\n";
    Recorder rec;
    AreaModel a;
    ASSERT_EQ(Read(a, text, rec), ReadResult::Complete);
    EXPECT_NE(Unix(Text(a, false, true)).find("F A 1 0 B\nA 18 2\nF R 0 0 H\nA 19 1\n#0"), std::string::npos);
    // Entries made in an editor come after those read, applies first.
    *a.Objs[1].Affects.Add() = TAffectRec{"V", "0", "0", "I"};
    *a.Objs[1].Applies.Add() = TApplyRec{"3", "1"};
    EXPECT_NE(Unix(Text(a, false, false)).find("A 19 1\nA 3 1\nF V 0 0 I\n#0"), std::string::npos);
}

// No help or shop is written as the end line of its section, in either form: each comes back as
// saved, or is left out with a note naming it, and the records after it are still there.
TEST(Writer, HelpsAndShopsNeverEndTheirSectionEarly)
{
    constexpr const char* Out = "(left out)";
    struct HelpCase {
        const char* level;
        const char* keywords;
        const char* plain;  // the level read back, or Out
        const char* rom24;
    } helps[] = {
        {"", "", "0", "0"},
        {"", "FOO", "0", "0"},
        {"", "$FOO", Out, Out},
        {"0", "$", Out, Out},
        {"0", "\t$FOO", Out, Out},
        {"5", "$FOO", Out, Out},
        {"0", "FOO$", "0", "0"},
        {"0", "", "0", "0"},
        {"-1", "GREETING", "-1", "-1"},
        {"abc", "FOO", "abc", "0"},
        {"1 2", "FOO", "0", "0"},
        {"'5", "FOO", "0", "0"},
        {"'5'", "FOO", "'5'", "0"},
    };
    for (const HelpCase& c : helps) {
        for (const bool rom24 : {false, true}) {
            const std::string expected = rom24 ? c.rom24 : c.plain;
            SCOPED_TRACE(std::string("level \"") + c.level + "\", keywords \"" + c.keywords + "\"" +
                         (rom24 ? ", Rom 2.4" : ""));
            AreaModel a;
            THelpRec& help = *a.Helps.AppendNew();
            help.Level = c.level;
            help.Keywords = c.keywords;
            help.Text.set("Text.\r\n");
            a.Helps.AppendNew()->Keywords = "NEXT";
            a.Shops.AppendNew()->Keeper = "3001";
            const SaveForm form = HelpSaveForm(help, 1, FormOf(rom24, true));
            EXPECT_EQ(form.LeftOut, expected == Out);
            EXPECT_EQ(form.Note.empty(), expected == c.level || (expected == "0" && *c.level == '\0'));
            std::vector<std::string> notes;
            NoStatus quiet;
            const std::string text = AreaText(a, FormOf(rom24, true), quiet, &notes);
            EXPECT_EQ(notes, form.Note.empty() ? std::vector<std::string>{} : std::vector<std::string>{form.Note});

            AreaModel b;
            Recorder rec;
            ASSERT_EQ(Read(b, text, rec), ReadResult::Complete);
            ASSERT_EQ(b.Helps.Count(), expected == Out ? 1 : 2);
            EXPECT_EQ(b.Helps[b.Helps.Count()].Keywords, "NEXT");
            EXPECT_EQ(b.Shops.Count(), 1);
            if (expected != Out) {
                EXPECT_EQ(b.Helps[1].Level, expected);
                EXPECT_EQ(b.Helps[1].Keywords, c.keywords);
                EXPECT_EQ(b.Helps[1].Text.str(), "Text.\r\n");
            }
        }
    }

    // A shop's keeper is the first word of its line: empty, or reading as the number 0, it ends the
    // shops. "0123" is the keeper 123 to a server, and a shop to this reader too.
    for (const char* keeper : {"0", "", "00", "  ", "0123", "3001"}) {
        SCOPED_TRACE(std::string("keeper \"") + keeper + "\"");
        AreaModel a;
        a.Shops.AppendNew()->Keeper = keeper;
        a.Shops.AppendNew()->Keeper = "3002";
        a.Specials.AppendNew()->Line = "M 3002 spec_thief";
        const bool out = std::string_view(keeper) != "3001" && std::string_view(keeper) != "0123";
        EXPECT_EQ(ShopSaveForm(a.Shops[1], 1).LeftOut, out);
        a.AreaPath = "";
        AreaModel b;
        Recorder rec;
        NoStatus quiet;
        ASSERT_EQ(Read(b, AreaText(a, FileForm::WithCoords, quiet), rec), ReadResult::Complete);
        ASSERT_EQ(b.Shops.Count(), out ? 1 : 2);
        EXPECT_EQ(b.Shops[b.Shops.Count()].Keeper, "3002");
        EXPECT_EQ(b.Specials.Count(), 1);
    }
}

// A "#" line whose number reads as 0 ends the mobiles, objects, triggers and rooms, for a server
// and for this reader; "#0123" is the record 123 to both. A record that would write such a line is
// left out with a note, and the records after it are all still there.
TEST(Writer, RecordsNeverEndTheirSectionEarly)
{
    for (const char* vnum : {"0", "00", "0ab", "0123", "3001"}) {
        SCOPED_TRACE(std::string("vnum \"") + vnum + "\"");
        const bool out = std::string_view(vnum) != "0123" && std::string_view(vnum) != "3001";
        AreaModel a;
        a.Mobs.AppendNew()->Vnum = vnum;
        a.Mobs.AppendNew()->Vnum = "3100";
        a.Objs.AppendNew()->Vnum = vnum;
        a.Objs.AppendNew()->Vnum = "3100";
        a.Triggers.AppendNew()->Vnum = vnum;
        a.Triggers.AppendNew()->Vnum = "3100";
        a.Rooms.AppendNew()->Vnum = vnum;
        a.Rooms.AppendNew()->Vnum = "3100";
        a.Shops.AppendNew()->Keeper = "3100";
        EXPECT_EQ(RecordSaveForm("mobile", vnum).LeftOut, out);
        std::vector<std::string> notes;
        NoStatus quiet;
        const std::string text = AreaText(a, FileForm::WithCoords, quiet, &notes);
        EXPECT_EQ(notes.size(), out ? 4u : 0u);

        AreaModel b;
        Recorder rec;
        ASSERT_EQ(Read(b, text, rec), ReadResult::Complete);
        const int count = out ? 1 : 2;
        ASSERT_EQ(b.Mobs.Count(), count);
        ASSERT_EQ(b.Objs.Count(), count);
        ASSERT_EQ(b.Triggers.Count(), count);
        ASSERT_EQ(b.Rooms.Count(), count);
        EXPECT_EQ(b.Mobs[count].Vnum, "3100");
        EXPECT_EQ(b.Objs[count].Vnum, "3100");
        EXPECT_EQ(b.Triggers[count].Vnum, "3100");
        EXPECT_EQ(b.Rooms[count].Vnum, "3100");
        EXPECT_EQ(b.Shops.Count(), 1);
        if (!out) {
            EXPECT_EQ(b.Rooms[1].Vnum, vnum);
        }
    }
}

// WriteArea names what it left out in one warning after the save.
TEST(WriteArea, SaysWhichRecordsWereLeftOut)
{
    TempDir dir;
    AreaModel a;
    a.Helps.AppendNew()->Keywords = "$END";
    a.Helps[1].Level = "0";
    a.Shops.AppendNew();  // keeper 0
    a.AreaPath = (dir.path() / "out.are").string();
    NoStatus quiet;
    Recorder rec;
    ASSERT_EQ(WriteArea(a, FileForm::WithCoords, quiet, rec), WriteResult::Written);
    EXPECT_EQ(rec.messages,
              std::vector<std::string>{"warning:" + a.AreaPath.str() +
                                       " was saved, but not every record as it is:\n"
                                       "The help 1 ($END) has keywords that begin with \"$\", which end the helps; "
                                       "it was left out.\n"
                                       "The shop 1 (keeper \"0\") has a keeper that is empty or reads as 0, which "
                                       "is the end line of the shops; it was left out."});
}

TEST(Writer, EquipmentOfNoMobileStaysWithNoMobile)
{
    // An "E" line before any "M" line is not placed; written after the rooms' trees it would be
    // read back as the equipment of the last mobile there.
    const std::string text =
        "#AREA\na~\nb~\nc~\n1 2\n#MOBILES\n#1\nx~\nx~\n~\n~\nhuman~\n0 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 punch\n"
        "0 0 0 0\n0 0 0 0\nstand stand male 0\n0 0 medium 0\n#0\n#ROOMS\n#1\nx~\n~\n0 0 0\nS\n#0\n"
        "#RESETS\nE 1 2 0 16\nG 1 3 0\nM 0 1 1 1 1\nE 1 4 0 16\nS\n#$\n";
    Recorder rec;
    AreaModel first;
    ASSERT_EQ(Read(first, text, rec), ReadResult::Complete);
    const std::string saved = Unix(Text(first, true, false));
    EXPECT_NE(saved.find("#RESETS\nE 1 2 0 16\nG 1 3 0\nM 0 1 1 1 1\nE 1 4 0 16\nS\n"), std::string::npos) << saved;
    AreaModel second;
    ASSERT_EQ(Read(second, saved, rec), ReadResult::Complete);
    ASSERT_EQ(second.Rooms[1].Resets.size(), 1u);
    EXPECT_EQ(second.Rooms[1].Resets[0]->Equipment.size(), 1u);
    EXPECT_TRUE(second.Resets[1].Unplaced);
    EXPECT_TRUE(second.Resets[2].Unplaced);
}

TEST(Writer, ARoomLongerThanAWorkBufferIsWrittenWhole)
{
    AreaModel a;
    TRoomRec& r = *a.Rooms.AppendNew();
    r.Vnum = "1";
    r.Description.set(std::string(30000, 'd') + "\r\n");
    for (int i = 0; i < 6; ++i) {
        TExitRec& x = *r.Exits.Add();
        x.Direction = static_cast<std::int16_t>(i);
        x.Description.set(std::string(30000, 'e') + "\r\n");
    }
    const std::string text = RoomText(a, 1, FileForm::WithCoords);
    EXPECT_GT(text.size(), 200000u);
    EXPECT_EQ(text.substr(text.size() - 3), "S\r\n");
}

TEST(WriteArea, StatusLinesAndNoPath)
{
    AreaModel a;
    Recorder rec;
    EXPECT_EQ(WriteArea(a, FileForm::WithCoords, rec, rec), WriteResult::NoPath);
    EXPECT_TRUE(rec.log.empty());

    TempDir dir;
    a.AreaPath = (dir.path() / "new.are").string();
    EXPECT_EQ(WriteArea(a, FileForm::WithCoords, rec, rec), WriteResult::Written);
    EXPECT_EQ(rec.log, (std::vector<std::string>{
                           "show:output file: " + a.AreaPath.str(), "step:writing Area-Header", "step:writing HELPS",
                           "step:writing mobiles", "step:writing objects", "step:writing triggers",
                           "step:writing rooms", "step:writing resets", "step:writing shops",
                           "step:writing specials", "hide"}));
    EXPECT_EQ(ReadFile(a.AreaPath.str()).rfind("#AREA\r\n", 0), 0u);
}

TEST(WriteArea, AFailedSaveLeavesTheOldFileAndSaysWhy)
{
    TempDir dir;
    const std::filesystem::path existing = dir.path() / "mill.are";
    WriteFile(existing, "the old file");
    std::filesystem::create_directory(dir.path() / "folder.are");

    struct Case {
        std::string path;
        std::string reason;
    } cases[] = {
        {(dir.path() / "missing" / "x.are").string(), "No such file or directory"},
        {(dir.path() / "folder.are").string(), "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        AreaModel a;
        Fill(a);
        a.AreaPath = c.path;
        Recorder rec;
        EXPECT_EQ(WriteArea(a, FileForm::WithCoords, rec, rec), WriteResult::Failed) << c.path;
        EXPECT_EQ(rec.messages, std::vector<std::string>{"error:Cannot save " + c.path + ": " + c.reason +
                                                         ". The file on disk was not changed."});
        EXPECT_EQ(rec.log[rec.log.size() - 2], "hide");
    }

    // A disk that fills up half way: the old file stays as it was and no stray file is left.
    AreaModel a;
    Fill(a);
    a.AreaPath = existing.string();
    Recorder rec;
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const WriteResult result = WriteArea(a, FileForm::WithCoords, rec, rec);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, WriteResult::Failed);
    EXPECT_EQ(ReadFile(existing), "the old file");
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_NE(rec.messages[0].find("File too large"), std::string::npos) << rec.messages[0];
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST(WriteArea, ATextHoldingATildeIsNotSaved)
{
    // Each a text ended by "~" in the file; one "~" inside it would end it early.
    const struct {
        const char* what;
        std::function<void(AreaModel&)> put;
        const char* named;
    } cases[] = {
        {"a mobile's look", [](AreaModel& a) { a.Mobs[1].Description.set("He smiles.\r\n~ and waves.\r\n"); }, "mobile 9000"},
        {"a mobile's short description", [](AreaModel& a) { a.Mobs[1].ShortDesc = "the ~old~ miller"; }, "mobile 9000"},
        {"an object's extra keyword", [](AreaModel& a) { a.Objs[1].Extras.Add()->Keywords = "sign~"; }, "object 9001"},
        {"a room's description", [](AreaModel& a) { a.Rooms[1].Description.set("A ~ here."); }, "room 9002"},
        {"an exit's description", [](AreaModel& a) { a.Rooms[1].Exits.Add()->Description.set("~"); }, "room 9002"},
        {"a help's text", [](AreaModel& a) { a.Helps[1].Text.set("see ~ there"); }, "help 1 (MILL)"},
        {"the area's name", [](AreaModel& a) { a.AreaHeader.Name = "The ~ Mill"; }, "the area header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::filesystem::path file = dir.path() / "mill.are";
        WriteFile(file, "the old file");
        AreaModel a;
        a.Mobs.AppendNew()->Vnum = "9000";
        a.Objs.AppendNew()->Vnum = "9001";
        a.Rooms.AppendNew()->Vnum = "9002";
        a.Helps.AppendNew()->Keywords = "MILL";
        a.AreaPath = file.string();
        NoStatus quiet;
        Recorder saved;
        ASSERT_EQ(WriteArea(a, FileForm::WithCoords, quiet, saved), WriteResult::Written);
        c.put(a);
        for (const FileForm form : {FileForm::WithCoords, FileForm::Rom24}) {
            WriteFile(file, "the old file");
            Recorder rec;
            EXPECT_EQ(WriteArea(a, form, rec, rec), WriteResult::Failed);
            EXPECT_EQ(rec.messages, std::vector<std::string>{"error:Cannot save " + file.string() +
                                                             ": an area file ends each text at a ~, and a text of " +
                                                             c.named +
                                                             " holds one. Replace it there and save again; the file "
                                                             "on disk was not changed."});
            EXPECT_EQ(rec.log[rec.log.size() - 2], "hide");
            EXPECT_EQ(ReadFile(file), "the old file");
        }
    }
}

TEST(WriteArea, ARefusalNamesFiveRecordsAndCountsTheRest)
{
    TempDir dir;
    AreaModel a;
    for (int i = 0; i < 7; ++i) {
        TMobRec& m = *a.Mobs.AppendNew();
        m.Vnum = std::to_string(9000 + i);
        m.ShortDesc = "a ~ mob";
    }
    a.Mobs[2].ShortDesc = "a mob";
    a.AreaPath = (dir.path() / "mill.are").string();
    NoStatus quiet;
    Recorder rec;
    EXPECT_EQ(WriteArea(a, FileForm::WithCoords, quiet, rec), WriteResult::Failed);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_NE(rec.messages[0].find("a text of mobile 9000, mobile 9002, mobile 9003, mobile 9004, mobile 9005 and 1 "
                                   "more holds one"),
              std::string::npos)
        << rec.messages[0];
    EXPECT_FALSE(std::filesystem::exists(a.AreaPath.str()));
}

TEST(WriteArea, ReplacesAnExistingFileKeepingItsPermissions)
{
    TempDir dir;
    const auto path = dir.path() / "mill.are";
    WriteFile(path, "old");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    std::filesystem::create_symlink(path, dir.path() / "link.are");
    AreaModel a;
    Fill(a);
    a.AreaPath = (dir.path() / "link.are").string();
    Recorder rec;
    ASSERT_EQ(WriteArea(a, FileForm::WithCoords, rec, rec), WriteResult::Written);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link.are")) << "the link stays a link";
    EXPECT_EQ(ReadFile(path).substr(0, 5), "#AREA");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

}  // namespace
}  // namespace tirnel::test
