// The area file reader: the main loop, the header, helps, mobiles, objects, triggers and town.

#include <gtest/gtest.h>

#include "areafile/reader.h"
#include "full_tables.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

// An area file around the given sections, with the usual header and end.
std::string AreaWith(std::string_view sections)
{
    return "#AREA\nmill.are~\nThe Mill~\n{ 1 10} Tirnel Mill~\n9000 9099\n\n" + std::string(sections) + "#$\n\n";
}

// Has no "#0" after it, so tests can append further lines to the record or put more mobiles behind
// it. The vnum line "#9001\n" is exactly 6 characters, which lets a test cut it off and give the
// same mobile another number.
const std::string Mobile = "#9001\nmiller~\nthe miller~\nThe miller is here.\n~\nHe is floury.\n~\nhuman~\n"
                           "ABV D 900 0\n10 0 2d8+100 10d10+100 1d8+2 punch\n-5 -5 -5 0\nAB 0 0 0\n"
                           "stand stand male 100\nAHMV ABCDEFGHIJK medium flesh\n";

TEST(Reader, StatusLinesAndMessagesInOrder)
{
    // One Recorder takes both the status steps and the messages, so its log shows the order in
    // which they came, and not just that they came.
    Recorder rec;
    AreaModel area;
    const std::string text =
        AreaWith("#HELPS\n0 $~\n\n#MOBILES\n#0\n\n#OBJECTS\n#0\n\n#TRIGGER\n#0\n\n#ROOMS\n#0\n\n"
                 "#RESETS\nS\n\n#SHOPS\n0\n\n#SPECIALS\nS\n\n");
    EXPECT_EQ(ReadAreaText(area, text, "mill.are", rec, rec), ReadResult::Complete);
    // The steps for room links, automapping and mapping resets are reported even though the
    // sections are empty. They follow the section they work on, and "hide" comes once at the very
    // end.
    EXPECT_EQ(rec.log, (std::vector<std::string>{
                           "show:input file: mill.are", "step:reading Area-Header", "step:reading Helps",
                           "step:reading Mobiles", "step:reading Objects", "step:reading Triggers",
                           "step:reading Rooms", "step:calculating room links", "step:automapping",
                           "step:reading Resets", "step:mapping resets", "step:reading Shops",
                           "step:reading Specials", "step:reading End of File", "hide"}));
    EXPECT_EQ(area.AreaPath.str(), "mill.are");
    EXPECT_EQ(area.AreaHeader.FileName.str(), "mill.are");
    EXPECT_EQ(area.AreaHeader.Name.str(), "The Mill");
    EXPECT_EQ(area.AreaHeader.Command.str(), "{ 1 10} Tirnel Mill");
    EXPECT_EQ(area.AreaHeader.Vnums.str(), "9000 9099");
}

// The error of a file that ends before its #$ line, and of one that does not begin as an area.
const std::string EndsEarly =
    "error:Unsuspected end of file!\ntest.are ends before the #$ line that closes an area file.";
// The part before the line break is the same for each file that is refused; the part after it says
// what was found instead of a header.
const std::string NoHeader =
    "error:This is not a valid area file !\ntest.are does not begin with the #AREA header of an area.";

TEST(Reader, FilesThatAreNotAreasOrEndEarly)
{
    // The cases fall into two groups: files refused at their first line, and files that begin as
    // an area but never reach a valid "#$" line. The case without an end line drops the last 4
    // characters of AreaWith, which are "#$" and two line breaks. The junk case gives its length
    // because it holds zero bytes.
    struct Case {
        const char* name;
        std::string text;
        ReadResult result;
        std::string message;
    } cases[] = {
        {"empty", "", ReadResult::NotAnArea, NoHeader},
        {"socials file", "#SOCIALS\n#0\n#$\n", ReadResult::NotAnArea,
         "error:This is not a valid area file !\ntest.are holds socials, not an area."},
        {"mobiles without a header", "#MOBILES\n#0\n#$\n", ReadResult::NotAnArea,
         "error:This is not a valid area file !\ntest.are begins with the section #MOBILES, not with the #AREA "
         "header of an area."},
        {"header only", "#AREA\na~\nb~\nc~\n1 2\n", ReadResult::Incomplete, EndsEarly},
        {"no end line", AreaWith("").substr(0, AreaWith("").size() - 4), ReadResult::Incomplete, EndsEarly},
        {"end line with a blank", "#AREA\na~\nb~\nc~\n1 2\n#$ \n#HELPS\n0 $~\n", ReadResult::Incomplete,
         EndsEarly},
        {"ends inside the mobiles", AreaWith("").substr(0, 40) + "\n#MOBILES\n" + Mobile.substr(0, 30),
         ReadResult::Incomplete, EndsEarly},
        {"binary junk", std::string("\x7f" "ELF\0\0\x01\xff\n\n\0#", 12), ReadResult::NotAnArea, NoHeader},
    };
    for (const Case& c : cases) {
        Recorder rec;
        AreaModel area;
        // The area is filled before the read, so that afterwards an area left alone can be told
        // from one that was replaced or emptied.
        area.AreaPath = "before.are";
        area.AreaHeader.Name = "Before";
        area.Mobs.AppendNew()->Vnum = "9000";
        area.TownPresent = true;
        EXPECT_EQ(Read(area, c.text, rec), c.result) << c.name;
        ASSERT_FALSE(rec.messages.empty()) << c.name;
        EXPECT_EQ(rec.messages.back(), c.message) << c.name;
        EXPECT_EQ(rec.log.back(), c.message) << c.name;
        // The error is the last entry of the log, so the entry before it is what happened just
        // ahead of the message.
        EXPECT_EQ(rec.log[rec.log.size() - 2], "hide") << c.name << ": the status window is hidden first";
        // The path stays in both groups: even a file that ends early, whose records have replaced
        // the old ones, does not become the path of the area.
        EXPECT_EQ(area.AreaPath.str(), "before.are") << c.name;
        // A file that is no area takes nothing of the open one; one that ends early has replaced it.
        const bool refused = c.result == ReadResult::NotAnArea;
        EXPECT_EQ(area.Mobs.Count(), refused ? 1 : 0) << c.name;
        EXPECT_EQ(area.AreaHeader.Name == "Before", refused) << c.name;
        EXPECT_EQ(area.TownPresent, refused) << c.name;
    }
}

TEST(Reader, TheEndLineMayBeTheLastLineOfTheFile)
{
    // Stock files end right after "#$".
    Recorder rec;
    AreaModel area;
    // Here a line break follows "#$"; in the second read below the file stops right behind the
    // "$".
    EXPECT_EQ(Read(area, "#AREA\na~\nb~\nc~\n1 2\n#MOBILES\n#0\n#$\n", rec), ReadResult::Complete);
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_EQ(Read(area, "#AREA\na~\nb~\nc~\n1 2\n#$", rec), ReadResult::Complete);
}

TEST(Reader, WhatWasReadStaysAfterAnError)
{
    Recorder rec;
    AreaModel area;
    // The mobiles are closed by their "#0", and the file then ends inside the objects. The
    // finished section must survive although the result is Incomplete.
    EXPECT_EQ(Read(area, "#AREA\na~\nb~\nc~\n1 2\n#MOBILES\n" + Mobile + "#0\n#OBJECTS\n", rec), ReadResult::Incomplete);
    EXPECT_EQ(area.Mobs.Count(), 1);
}

TEST(Reader, CannotOpenLeavesTheAreaAsItWas)
{
    Recorder rec;
    AreaModel area;
    area.Mobs.AppendNew()->Vnum = "1";
    // This goes through ReadArea, which opens the file itself, and not through a text handed over
    // in memory.
    EXPECT_EQ(ReadArea(area, "/nonexistent/dir/x.are", rec, rec), ReadResult::CannotOpen);
    EXPECT_EQ(rec.messages, std::vector<std::string>{"error:Cannot open /nonexistent/dir/x.are: No such file or directory."});
    EXPECT_EQ(area.Mobs.Count(), 1);
    // A single entry means that neither "show" nor "hide" was logged next to the error.
    EXPECT_TRUE(rec.log.size() == 1) << "no status window for a file that cannot be opened";

    // A folder, and a path longer than the area's path holds, the same.
    TempDir dir;
    const std::string folder = dir.path().string();
    // The folder, the slash and the filler add up to exactly 300 characters, well over the limit
    // of 255.
    const std::string longPath = folder + "/" + std::string(300 - folder.size() - 1, 'p');
    // With a valid area under the shortened name, a reader that cut the path would return Complete
    // and replace the area, and the checks below would notice.
    WriteFile(longPath.substr(0, 255), AreaWith(""));  // the file a cut path would name
    for (const std::string& path : {folder, longPath}) {
        // A new Recorder for each path, since the whole log is compared and must hold one error
        // only.
        Recorder r;
        EXPECT_EQ(ReadArea(area, path, r, r), ReadResult::CannotOpen) << path;
        EXPECT_EQ(area.Mobs.Count(), 1);
        EXPECT_EQ(r.log, std::vector<std::string>{path == folder
                                                      ? "error:Cannot open " + folder + ": Is a directory."
                                                      : "error:Cannot open " + longPath +
                                                            ": the path is longer than 255 characters."});
    }
}

// One warning for the first, however many there are.
TEST(Reader, UnknownSectionsArePassedOverWithAWarning)
{
    Recorder rec;
    AreaModel area;
    EXPECT_EQ(Read(area, AreaWith("#SOCIALS\nnod\n#0\n#MOBILES\n" + Mobile + "#0\n\n#SHOPS\n0\n#XYZ\n#SHOPS\n0\n#ABC\n"),
                   rec),
              ReadResult::Complete);
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0], "warning:The section #SOCIALS of test.are (line 7) is not one this editor reads; "
                               "its lines are kept, and a plain save writes them back as they are.");
    EXPECT_EQ(area.Mobs.Count(), 1);

    // The end line with a blank after it is no end line, and the warning says so.
    Recorder rec2;
    EXPECT_EQ(Read(area, "#AREA\na~\nb~\nc~\n1 2\n#$ \n\n", rec2), ReadResult::Incomplete);
    EXPECT_EQ(rec2.messages, (std::vector<std::string>{
                                 "warning:Line 6 of test.are is \"#$\" with more after it, which does not end the "
                                 "file; the lines after it were skipped up to the next section.",
                                 EndsEarly}));
}

// Text between sections is in no record: a server stops at it, a save leaves it out, and the
// builder is told where it was. A help whose keywords begin with "$" ends the helps, so its text
// is such text (a plain "0 $~" and blank lines are not).
TEST(Reader, TextOutsideTheSectionsIsReportedWhereItIs)
{
    const struct {
        const char* what;
        std::string sections;
        std::vector<std::string> messages;
    } cases[] = {
        {"the text of a help named $PRICE",
         "#HELPS\n0 MILL~\nThe mill.\n~\n0 $PRICE~\nFlour costs a coin.\n~\n0 $~\n\n#SHOPS\n0\n\n",
         {"warning:3 lines of test.are (lines 12, 13, 14) stand outside any section and were skipped: a "
          "server stops at them, and a save leaves them out."}},
        {"a line after the end of the shops", "#SHOPS\n0\nforgotten line\n\n#SPECIALS\nS\n",
         {"warning:The text at line 9 of test.are stands outside any section and was skipped: a server "
          "stops at it, and a save leaves it out."}},
        {"blank lines", "#HELPS\n0 $~\n\n   \n\t\n#SHOPS\n0\n\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder rec;
        AreaModel area;
        EXPECT_EQ(Read(area, AreaWith(c.sections), rec), ReadResult::Complete);
        EXPECT_EQ(rec.messages, c.messages);
    }
}

TEST(Reader, SectionsInAnyOrderAndTwice)
{
    Recorder rec;
    AreaModel area;
    // The second mobile is the first without its 6 characters of vnum line, behind the new number
    // 9002.
    const std::string second = "#MOBILES\n" + Mobile + "#9002\n" + Mobile.substr(6) + "#0\n";
    EXPECT_EQ(Read(area, AreaWith("#SHOPS\n0\n#MOBILES\n" + Mobile + "#0\n#HELPS\n0 $~\n" + second), rec),
              ReadResult::Complete);
    // A second section of the same kind adds to the table: the mobile from the first #MOBILES is
    // still in row 1 and the new one follows it.
    ASSERT_EQ(area.Mobs.Count(), 2);
    EXPECT_EQ(area.Mobs[2].Vnum.str(), "9002");
}

TEST(Reader, Helps)
{
    Recorder rec;
    AreaModel area;
    // The first help closes its text with a "~" behind the last word, the second with a "~" on a
    // line of its own. Both forms must end the text without taking in the next help.
    Read(area, AreaWith("#HELPS\n-1 GREETING~\nWelcome.\nend.~\n0 'SUMMON' CALL~\n~\n0 $~\n"), rec);
    ASSERT_EQ(area.Helps.Count(), 2);
    EXPECT_EQ(area.Helps[1].Level.str(), "-1");
    EXPECT_EQ(area.Helps[1].Keywords.str(), "GREETING");
    // Line breaks become "\r\n" in the model, and the last line gets one too although the file has
    // "~" there.
    EXPECT_EQ(area.Helps[1].Text.str(), "Welcome.\r\nend.\r\n");
    EXPECT_EQ(area.Helps[2].Keywords.str(), "'SUMMON' CALL");
    // A text that is there but empty is not the same as a missing one, so present() is checked
    // apart from the content.
    EXPECT_TRUE(area.Helps[2].Text.present());
    EXPECT_EQ(area.Helps[2].Text.str(), "");
}

TEST(Reader, Mobiles)
{
    Recorder rec;
    AreaModel area;
    // This mobile has six words on its flags line where the miller has four, and carries the
    // optional lines H, E and F. The line "bogus" fits none of them and must not disturb the
    // record.
    const std::string extended = "#9002\nx~\nx~\n~\n~\nelf~\nA B 0 0 C D\n1 2 3 4 5 6\n1 2 3 4\n5 6 7 8\n"
                                 "a b c d\ne f g h\nH 3001\nE lawful\nF res H\nF imm AB\nbogus\n";
    Read(area, AreaWith("#MOBILES\n" + Mobile + extended + "#00\n#9003\n"), rec);
    // "#00" counts as the end just like "#0", so the "#9003" behind it does not become a third
    // mobile.
    ASSERT_EQ(area.Mobs.Count(), 2) << "#00 ends the section";
    const TMobRec& m = area.Mobs[1];
    EXPECT_EQ(m.Vnum.str(), "9001");
    EXPECT_EQ(m.Keywords.str(), "miller");
    EXPECT_EQ(m.ShortDesc.str(), "the miller");
    EXPECT_EQ(m.LongDesc.str(), "The miller is here.\r\n");
    EXPECT_EQ(m.Description.str(), "He is floury.\r\n");
    EXPECT_EQ(m.Race.str(), "human");
    EXPECT_EQ(m.ActFlags.str(), "ABV");
    EXPECT_EQ(m.Alignment.str(), "900");
    // The miller's flags line stops after four words, so the fifth and sixth fields keep the
    // default "0" of a new record.
    EXPECT_EQ(m.ActMoreFlags.str(), "0");
    EXPECT_EQ(m.AggImmFlags.str(), "0");
    EXPECT_EQ(m.HitDice.str(), "2d8+100");
    EXPECT_EQ(m.DamageType.str(), "punch");
    EXPECT_EQ(m.AcExotic.str(), "0");
    EXPECT_EQ(m.Wealth.str(), "100");
    EXPECT_EQ(m.Material.str(), "flesh");
    EXPECT_TRUE(m.Hometown.empty());
    EXPECT_TRUE(m.Ethos.empty());

    const TMobRec& e = area.Mobs[2];
    // Taken from "A B 0 0 C D": the fifth and sixth words, which the miller does not have.
    EXPECT_EQ(e.ActMoreFlags.str(), "C");
    EXPECT_EQ(e.AggImmFlags.str(), "D");
    EXPECT_EQ(e.Hometown.str(), "3001");
    EXPECT_EQ(e.Ethos.str(), "lawful");
    ASSERT_EQ(e.FlagLines.Count(), 2);
    // F lines are kept whole, with the leading F. The "H" at the end of this one is part of the
    // line and does not touch Hometown.
    EXPECT_EQ(e.FlagLines[1].str(), "F res H");
}

const std::string Object = "#9010\nsword~\na sword~\nA sword lies here.~\nsteel~\nweapon 0 AN\n1 2 6 3 0\n10 50 1000 P\n";

TEST(Reader, Objects)
{
    Recorder rec;
    AreaModel area;
    // The letters A and F each come in two forms, with their values on the same line or on the
    // next. The mix checks that the reader stays in step when it changes from one form to the
    // other.
    const std::string lines = "A 18 2\nA\n19 -1\nF A 0 0 T\nF\nI 0 0 B\nE\nsword blade~\nLong and sharp.\n"
                              "Light it.~\nL bow 1 6 3 arrow AB\nX stray\nA 1 1\n";
    Read(area, AreaWith("#OBJECTS\n" + Object + lines + "#9011\nx~\nx~\nx~\nx~\nlight 0 0\n1 2 3 4 5\n1 2 3 G\n#0\n"), rec);
    ASSERT_EQ(area.Objs.Count(), 2);
    const TObjRec& o = area.Objs[1];
    EXPECT_EQ(o.ItemType.str(), "weapon");
    EXPECT_EQ(o.WearFlags.str(), "AN");
    // Values counts from 0, unlike the tables and lists of the model, so index 3 is the fourth
    // number of "1 2 6 3 0".
    EXPECT_EQ(o.Values[3].str(), "3");
    // The line has five values, and those beyond them end up empty instead of keeping the "0" of a
    // new record.
    EXPECT_EQ(o.Values[5].str(), "");
    EXPECT_EQ(o.Condition.str(), "P");
    ASSERT_EQ(o.Applies.Count(), 3) << "the apply after the X line is read";
    ASSERT_EQ(o.KeptLines.size(), 1u);
    // The number is the count of extra descriptions read before the line, which records where
    // among them it stood.
    EXPECT_EQ(o.KeptLines[0], (TKeptLine{1, "X stray"})) << "kept after the one extra description";
    EXPECT_EQ(o.Applies[1].Location.str(), "18");
    EXPECT_EQ(o.Applies[2].Location.str(), "19");  // the two-line form of stock files
    EXPECT_EQ(o.Applies[2].Modifier.str(), "-1");
    ASSERT_EQ(o.Affects.Count(), 2);
    // The second affect comes from the two-line form, an F alone and then "I 0 0 B".
    EXPECT_EQ(o.Affects[2].Where.str(), "I");
    EXPECT_EQ(o.Affects[2].Bits.str(), "B");
    ASSERT_EQ(o.Extras.Count(), 1);
    EXPECT_EQ(o.Extras[1].Keywords.str(), "sword blade");
    EXPECT_EQ(o.Extras[1].Text.str(), "Long and sharp.\r\nLight it.\r\n");
    EXPECT_TRUE(o.HasLine);
    EXPECT_EQ(o.Line.Type.str(), "bow");
    EXPECT_EQ(o.Line.Flags.str(), "AB");
    EXPECT_EQ(area.Objs[2].Values[4].str(), "5");
    EXPECT_EQ(area.Objs[2].Values[6].str(), "");
}

TEST(Reader, TextLinesRunToTheirTilde)
{
    Recorder rec;
    AreaModel area;
    // A blank behind the "~", and a material that runs over two lines, as in stock files: the
    // server keeps that line break in the text.
    Read(area, AreaWith("#OBJECTS\n#9010\nmap~\na map of Thera~ \nA map.~\nA\noldstyle~\ntreasure 0 A\n"
                        "0 0 0 0 0\n1 1 1 P\n#0\n"),
         rec);
    ASSERT_EQ(area.Objs.Count(), 1);
    EXPECT_EQ(area.Objs[1].ShortDesc.str(), "a map of Thera");
    EXPECT_EQ(area.Objs[1].Material.str(), "A\r\noldstyle");
    // The item type is on the line after the two-line material, so a right value here shows that
    // the reader did not lose its place.
    EXPECT_EQ(area.Objs[1].ItemType.str(), "treasure");
}

// A line over 255 characters is cut there and ends its text; the lines of long texts are kept
// whole. The record around it reads as if the line had been short.
TEST(Reader, LinesOver255CharactersAreCutWithoutRunningOn)
{
    const std::string a300(300, 'a');
    const std::string room = "#3001\nRoom~\nA room.\n~\n0 0 0\nD0\n~\ndoor~\n0 -1 3002\nS\n";
    // Builds the message for two cut lines; a single line has other wording, which the last case
    // spells out.
    const auto cutAt = [](const char* where) {
        return "warning:2 lines longer than 255 characters (" + std::string(where) + ") were cut to 255.";
    };
    struct Case {
        const char* what;
        std::string from, to;  // replaced in the room above
        std::vector<std::string> messages;
    } cases[] = {
        {"a name with its ~ past the cut", "Room~", a300 + "~", {cutAt("rooms #3001, #3002")}},
        {"a name without any ~", "Room~", a300, {cutAt("rooms #3001, #3002")}},
        {"exit keywords without ~", "door~", a300, {cutAt("rooms #3001, #3002")}},
        {"a description line, kept whole", "A room.", a300,
         {"warning:1 line longer than 255 characters (room #3002, line 19) was cut to 255."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = room;
        text.replace(text.find(c.from), c.from.size(), c.to);
        // The name of the next room is cut too: one message counts them.
        text += "#3002\n" + a300 + "~\n~\n0 0 0\nS\n";
        Recorder rec;
        AreaModel area;
        ASSERT_EQ(Read(area, AreaWith("#ROOMS\n" + text + "#0\n"), rec), ReadResult::Complete);
        EXPECT_EQ(rec.messages, c.messages);
        ASSERT_EQ(area.Rooms.Count(), 2);
        const TRoomRec& r = area.Rooms[1];
        // The result is the same with and without a "~", because the cut itself ends the text.
        // Without that rule the name would run on into the description.
        EXPECT_EQ(r.Name, c.from == "Room~" ? a300.substr(0, 255) : "Room");
        EXPECT_EQ(r.Description.str(), c.from == "A room." ? a300 + "\r\n" : "A room.\r\n");
        // The fields behind the long line are checked one by one, since a text that ran on would
        // shift each of them.
        EXPECT_EQ(r.AreaNumber, "0");
        ASSERT_EQ(r.ExitCount(), 1);
        EXPECT_EQ(r.Exit(1).Keywords, c.from == "door~" ? a300.substr(0, 255) : "door");
        EXPECT_EQ(r.Exit(1).ToVnum, "3002");
        EXPECT_EQ(area.Rooms[2].Name, a300.substr(0, 255));
    }

    // A one-line text of a mobile, and a line of the next section, counted together.
    Recorder rec;
    AreaModel area;
    std::string mobile = Mobile;
    // The 11 characters replaced include the "~", so this short description has no end mark at
    // all.
    mobile.replace(mobile.find("the miller~"), 11, a300);
    ASSERT_EQ(Read(area, AreaWith("#MOBILES\n" + mobile + "#0\n#HELPS\n1 " + a300 + "~\n" + a300 + "\n~\n0 $~\n"), rec),
              ReadResult::Complete);
    ASSERT_EQ(area.Mobs.Count(), 1);
    EXPECT_EQ(area.Mobs[1].ShortDesc, a300.substr(0, 255));
    EXPECT_EQ(area.Mobs[1].LongDesc.str(), "The miller is here.\r\n");
    EXPECT_EQ(area.Mobs[1].Race, "human");
    EXPECT_EQ(area.Mobs[1].Material, "flesh");
    ASSERT_EQ(area.Helps.Count(), 1);
    // The limit applies to the whole line. "1 " takes 2 of the 255 characters, which leaves 253
    // for the keywords.
    EXPECT_EQ(area.Helps[1].Keywords, a300.substr(0, 253));
    EXPECT_EQ(area.Helps[1].Text.str(), a300 + "\r\n");
    // The help text of 300 characters is kept whole and does not count, so the two cut lines are
    // the short description and the keyword line. They are reported together although they come
    // from different sections.
    EXPECT_EQ(rec.messages,
              (std::vector<std::string>{
                  "warning:2 lines longer than 255 characters (mobile #9001, the helps) were cut to 255."}));
}

TEST(Reader, TriggersAndTheirAcoustics)
{
    std::string acoustics;
    // 40 entries are 8 more than a trigger holds. Each has its own number, so the checks can tell
    // which ones stayed.
    for (int i = 1; i <= 40; ++i)
        acoustics += "A say\nword" + std::to_string(i) + "~\nanswer " + std::to_string(i) + "\n~\n";
    const std::string trigger = "#9050\nbell~\nThe bell rings.~\nroom A 3\nenter 1 2\n5 A B 10\nbell ring~\n"
                                "room 2 9001\nmessage 1 2 3\n5 0 0 1 -1\n0\n";
    Recorder rec;
    AreaModel area;
    // The second trigger is mostly blank lines. They have to be taken as empty fields: if they
    // were skipped, "message 1 2 3 X" would be read in the place of another line.
    Read(area, AreaWith("#TRIGGER\n" + trigger + acoustics + "S\n" + "#9051\nx~\nx~\n\n\n\n~\n\nmessage 1 2 3 X\n\n\nS\n#0\n"), rec);
    ASSERT_EQ(area.Triggers.Count(), 2);
    const TTriggerRec& t = area.Triggers[1];
    EXPECT_EQ(t.Name.str(), "bell");
    EXPECT_EQ(t.SensorFlags.str(), "A");
    EXPECT_EQ(t.Signal.str(), "enter");
    EXPECT_EQ(t.Timer.str(), "10");
    EXPECT_EQ(t.Keywords.str(), "bell ring");
    EXPECT_EQ(t.EffectId.str(), "9001");
    // The message line of this trigger ends after its third number, so the field gets "0"; the
    // second trigger has an "X" there.
    EXPECT_EQ(t.EffectExtra.str(), "0");
    EXPECT_EQ(t.EffectCharge.str(), "-1");
    EXPECT_EQ(t.LastLine.str(), "0");
    ASSERT_EQ(t.Acoustics.Count(), 32);
    EXPECT_EQ(t.Acoustics[31].Keyword.str(), "word31");
    // Entries 1 to 31 stay, and entries 32 to 40 are written one after another into the last
    // place, so "word40" is what remains.
    EXPECT_EQ(t.Acoustics[32].Keyword.str(), "word40");
    EXPECT_EQ(t.Acoustics[32].Effect.str(), "answer 40\r\n");
    EXPECT_EQ(area.Triggers[2].EffectExtra.str(), "X");
    EXPECT_EQ(rec.messages, std::vector<std::string>{
                                "warning:Trigger #9050 has more than 32 acoustic entries; each further one replaced the 32nd."});
}

TEST(Reader, Town)
{
    Recorder rec;
    AreaModel area;
    // A "*" closes the town text, here at the end of a line, and the helps behind it are read as a
    // section of their own.
    Read(area, AreaWith("#TOWN\nMillbrook\nby the river*\n#HELPS\n0 $~\n"), rec);
    EXPECT_TRUE(area.TownPresent);
    EXPECT_EQ(area.TownText.str(), "Millbrook\r\nby the river\r\n");
    // The same area is read into again. A lone "*" means a town with no text, which must replace
    // the text of the read before.
    Read(area, AreaWith("#TOWN\n*\n"), rec);
    EXPECT_TRUE(area.TownPresent);
    EXPECT_EQ(area.TownText.str(), "");
    Read(area, AreaWith(""), rec);
    // A file without #TOWN clears the flag that the earlier reads had set.
    EXPECT_FALSE(area.TownPresent);
}

TEST(Reader, LongTexts)
{
    Recorder rec;
    AreaModel area;
    // A lone "~" gives an empty text, and so does one with blanks after it.
    Read(area, AreaWith("#HELPS\n1 A~\n~\n1 B~\nline\n~ \t\n1 C~\nlast~  \n0 $~\n"), rec);
    ASSERT_EQ(area.Helps.Count(), 3);
    EXPECT_EQ(area.Helps[1].Text.str(), "");
    EXPECT_EQ(area.Helps[2].Text.str(), "line\r\n");
    EXPECT_EQ(area.Helps[3].Text.str(), "last\r\n");
    EXPECT_EQ(rec.messages, std::vector<std::string>{});

    std::string huge;
    // 200 lines of 201 characters make 40200, well over the 32759 that the message names.
    for (int i = 0; i < 200; ++i)
        huge += std::string(200, 'a') + "\n";
    Recorder rec2;
    Read(area, AreaWith("#HELPS\n1 BIG~\n" + huge + "~\n1 NEXT~\nok~\n0 $~\n"), rec2);
    ASSERT_EQ(area.Helps.Count(), 2);
    // The text is filled up to its capacity, and what does not fit is dropped.
    EXPECT_EQ(area.Helps[1].Text.str().size(), LongText::Capacity);
    // The dropped part is still read through to its "~"; otherwise its lines would be taken for
    // new helps and this one would not be second.
    EXPECT_EQ(area.Helps[2].Keywords.str(), "NEXT");
    ASSERT_EQ(rec2.messages.size(), 1u);
    EXPECT_NE(rec2.messages[0].find("longer than 32,759 characters"), std::string::npos);
}

TEST(Reader, FullTablesKeepWhatFitsAndSayOncePerSection)
{
    for (const FullTableCase& c : FullTableCases(Mobile, Object)) {
        std::string body = c.section;
        // 20 records more than the table takes. They must add up to one message with a count of
        // 20, not to 20 messages.
        for (int i = 0; i < c.capacity + 20; ++i)
            body += c.record;
        body += c.end;
        Recorder rec;
        AreaModel area;
        EXPECT_EQ(Read(area, AreaWith(body), rec), ReadResult::Complete) << c.what;
        EXPECT_EQ(c.count(area), c.capacity) << c.what;
        ASSERT_EQ(rec.messages.size(), 1u) << c.what;
        // The helps have a message of their own that is compared whole; the others begin with the
        // text of the case, followed by the count.
        if (std::string_view(c.what) == "helps")
            EXPECT_EQ(rec.messages[0], c.message);
        else
            EXPECT_TRUE(rec.messages[0].starts_with(std::string(c.message) + ": 20 ")) << rec.messages[0];
    }
}

TEST(Reader, FullListsInsideARecordKeepWhatFits)
{
    std::string applies, fLines;
    // 40 of each kind against lists of 32 leaves 8 over. An A line and an E entry take turns, so
    // reading must go on for one list when the other is full.
    for (int i = 0; i < 40; ++i) {
        applies += "A 1 " + std::to_string(i) + "\nE\nkey" + std::to_string(i) + "~\ntext\n~\n";
        fLines += "F res " + std::to_string(i) + "\n";
    }
    Recorder rec;
    AreaModel area;
    Read(area, AreaWith("#MOBILES\n" + Mobile + fLines + "#0\n#OBJECTS\n" + Object + applies + "#0\n"), rec);
    ASSERT_EQ(area.Objs.Count(), 1);
    EXPECT_EQ(area.Objs[1].Applies.Count(), 32);
    EXPECT_EQ(area.Objs[1].Extras.Count(), 32);
    // The list counts from 1 and the keys from 0, so place 32 holds key31.
    EXPECT_EQ(area.Objs[1].Extras[32].Keywords.str(), "key31");
    EXPECT_EQ(area.Mobs[1].FlagLines.Count(), 32);
    // Extra descriptions past the limit are not dropped like the applies and F lines; key32 to
    // key39 go to KeptExtras, whose index starts at 0.
    ASSERT_EQ(area.Objs[1].KeptExtras.size(), 8u) << "kept beyond what the editor shows";
    EXPECT_EQ(area.Objs[1].KeptExtras[7].Keywords.str(), "key39");
    // Mobiles come before objects in the file, and the messages follow that order.
    EXPECT_EQ(rec.messages,
              (std::vector<std::string>{
                  "warning:8 F lines beyond the first 32 of a mobile (mobile #9001) were left out.",
                  "warning:8 applies beyond the first 32 of an object (object #9010) were left out.",
                  "warning:8 extra descriptions beyond the first 32 of an object (object #9010) are kept and "
                  "saved; the extras window shows the first 32."}));
}

TEST(Reader, ManyShortLinesAndOneHugeLine)
{
    std::string many = "#AREA\na~\nb~\nc~\n1 2\n#SPECIALS\n";
    // Far more lines than the table takes. The result must still be Complete, so the surplus has
    // to be read through up to the "S".
    for (int i = 0; i < 100000; ++i)
        many += "x\n";
    many += "S\n#$\n";
    Recorder rec;
    AreaModel area;
    EXPECT_EQ(Read(area, many, rec), ReadResult::Complete);
    EXPECT_EQ(area.Specials.Count(), SpecialReadLimit);

    // A line of over 10 million characters, which must not spoil the "S" and "#$" lines behind it.
    const std::string huge = "#AREA\na~\nb~\nc~\n1 2\n#SPECIALS\nM 1 " + std::string(10 << 20, 'z') + "\nS\n#$\n";
    Recorder rec2;
    EXPECT_EQ(Read(area, huge, rec2), ReadResult::Complete);
    // The area still held the specials of the first read, so a count of 1 also shows that a new
    // read starts with empty tables.
    ASSERT_EQ(area.Specials.Count(), 1);
    EXPECT_EQ(area.Specials[1].Line.str().size(), 255u);
}

TEST(Reader, AFileCutAfterAnyLineIsReportedAndKeepsWhatCameBefore)
{
    const std::string sample = ReadFile(SourceDir() / "samples" / "tirnel.are");
    ASSERT_FALSE(sample.empty());
    // The first "#$" of the sample must be its end line, because the loop below only makes cuts
    // before it.
    const std::size_t end = sample.find("#$");
    ASSERT_NE(end, std::string::npos);
    int cuts = 0;
    // Each cut comes right after a line break, so no line is ever broken in the middle. A search
    // that finds no further line break gives npos, which is greater than end and stops the loop
    // too.
    for (std::size_t p = sample.find('\n'); p < end; p = sample.find('\n', p + 1)) {
        Recorder rec;
        AreaModel area;
        const ReadResult result = Read(area, sample.substr(0, p + 1), rec);
        ASSERT_NE(result, ReadResult::Complete) << "cut at byte " << p;
        ASSERT_FALSE(rec.messages.empty());
        // This holds from the very first cut, which leaves just the first line of the sample: the
        // file then counts as one that ends early, not as one that is no area.
        EXPECT_EQ(rec.messages.back(), EndsEarly) << "cut at byte " << p;
        ++cuts;
    }
    // Guards against a sample so short that the loop would prove little or not run at all.
    EXPECT_GT(cuts, 100);
}

TEST(Reader, NulBytesAreTextLikeAnyOther)
{
    std::string text = AreaWith("#SPECIALS\nM 9001 spec_thief\nS\n");
    // The bytes go in right behind "spec". The string needs its length of 2, since it would
    // otherwise be empty.
    text.insert(text.find("spec_thief") + 4, std::string("\0\0", 2));
    Recorder rec;
    AreaModel area;
    EXPECT_EQ(Read(area, text, rec), ReadResult::Complete);
    ASSERT_EQ(area.Specials.Count(), 1);
    // 11 characters of "M 9001 spec", 2 zero bytes and 6 of "_thief" make 19. Code that stopped at
    // a zero byte would keep only the first 11.
    EXPECT_EQ(area.Specials[1].Line.str(), std::string("M 9001 spec\0\0_thief", 19));
}

}  // namespace
}  // namespace tirnel::test
