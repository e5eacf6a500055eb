// Inputs of other servers' files and of files that went through other tools, each with what the
// reader made of it: read, saved plainly and in the Rom 2.4 form, and read back, nothing of it may be
// lost without the builder being told.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "areafile/reader.h"
#include "areafile/writer.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

const std::string Header = "#AREA\nsky.are~\nThe Sky~\n{ 5 10} Copper  The Sky~\n1000 1099\n\n";

std::string Object(const std::string& lines)
{
    // The given lines stand between the last fixed line of object #1000 and the "#" line of #1001.
    // The second object is there to show that reading found its way again: lines that ran on would
    // take its "#1001" along, and the count of two objects would fail.
    return "#OBJECTS\n#1000\ncloud~\na cloud~\nA cloud floats here.~\nair~\ntrash 0 A\n0 0 0 0 0\n1 1 1 P\n" + lines +
           "#1001\nrain~\nrain~\nRain falls.~\nwater~\ntrash 0 A\n0 0 0 0 0\n1 1 1 P\n#0\n";
}

std::string Rooms(const std::string& lines)
{
    // The given lines go before the "S" that ends room #1000, so they are read as part of that
    // room. The text closes its own section with "#0", which lets a case join it with Object() in
    // one file.
    return "#ROOMS\n#1000\nThe sky~\nBlue.\n~\n0 0 9\n" + lines + "S\n#1001\nMore sky~\nBlue.\n~\n0 0 9\nS\n#0\n";
}

std::string Extras(int n)
{
    std::string s;
    // Counting from 1 makes the number in the keyword the place of the extra: with a table of 32,
    // word33 is the first one past it.
    for (int i = 1; i <= n; ++i)
        s += "E\nword" + std::to_string(i) + "~\nText " + std::to_string(i) + ".\n~\n";
    return s;
}

// `holds` sees three models in each case: the first read, then the read back of the plain and of
// the Rom 2.4 form. One check serves them all, so a loss in a save fails unless the check itself
// expects it for `rom24`. An ASSERT that fails inside it leaves the lambda only; the loop goes on
// with the next form.
struct Case {
    const char* what;
    std::string text;
    // What every read must hold: the first, and the read back of each form (`rom24` for that one).
    std::function<void(const AreaModel&, bool rom24)> holds;
    // Compared whole and in order, so an empty list demands that the first read report nothing.
    std::vector<std::string> messages;  // of the first read
    // Looked for as a substring of the last note. When it is empty, the Rom 2.4 form must give no
    // note either.
    std::string note;                   // a part of the Rom 2.4 form's note, if it has one
};

TEST(Losses, NothingIsLostOnASaveAndTheBuilderIsTold)
{
    const std::string format = "#AREA\nROT v1.2 format~\nsky.are~\nThe Sky~\n{ 5 10} Copper  The Sky~\n1000 1099\n";
    const Case cases[] = {
        {"lines of another server inside an object",
         Header + Object("C 5\nA 18 2\nX 3 4\nE\nmist~\nGrey.\n~\nF A 0 0 T\n") + "#$\n",
         [](const AreaModel& a, bool rom24) {
             ASSERT_EQ(a.Objs.Count(), 2);
             const TObjRec& o = a.Objs[1];
             // "A 18 2" and "F A 0 0 T" stand among the lines that are not read and must still
             // reach their own tables: such a line may neither end the object nor take the line
             // after it along.
             EXPECT_EQ(o.Applies.Count(), 1);
             EXPECT_EQ(o.Affects.Count(), 1);
             ASSERT_EQ(o.Extras.Count(), 1);
             EXPECT_EQ(o.Extras[1].Keywords, "mist");
             if (rom24)
                 EXPECT_TRUE(o.KeptLines.empty());
             else
                 EXPECT_EQ(o.KeptLines, (std::vector<TKeptLine>{{0, "C 5"}, {0, "X 3 4"}}));
         },
         {"warning:2 lines that this editor does not read (object #1000) are kept; a plain save writes them back as "
          "they are, the Rom 2.4 form leaves them out, since a stock server stops at them."},
         "2 object lines other than A, F, E and L lines (objects #1000)"},
        {"a line of another server inside a room", Header + Rooms("Z glow 3\nE\nsun~\nBright.\n~\n") + "#$\n",
         [](const AreaModel& a, bool rom24) {
             ASSERT_EQ(a.Rooms.Count(), 2);
             // The "E" block comes right after "Z glow 3", so it is found only if the kept line
             // does not swallow what follows it.
             EXPECT_EQ(a.Rooms[1].Extras.Count(), 1);
             EXPECT_EQ(a.Rooms[1].KeptBlocks.size(), rom24 ? 0u : 1u);
         },
         {"warning:1 line that this editor does not read (room #1000, line 13) is kept; a plain save writes it back "
          "as it is, the Rom 2.4 form leaves it out, since a stock server stops at it."},
         "1 room line that this editor does not read (rooms #1000)"},
        {"room lines indented as a server reads them",
         Header + "#ROOMS\n#1000\nThe sky~\nBlue.\n~\n0 0 9\n  D0\nNorth.\n~\n~\n0 -1 1001\n\tE\nsun~\nBright.\n~\n S\n"
                  "#1001\nMore sky~\nBlue.\n~\n0 0 9\nD2\nSouth.\n~\n~\n0 -1 1000\nS\n#0\n#$\n",
         [](const AreaModel& a, bool) {
             ASSERT_EQ(a.Rooms.Count(), 2) << "the room after \" S\" is a room of its own";
             // "D0" has two blanks before it and "E" a tab. Both must be taken as they would be at
             // the start of a line, or the exit and the extra would be missing here.
             ASSERT_EQ(a.Rooms[1].ExitCount(), 1);
             EXPECT_EQ(a.Rooms[1].Exit(1).ToVnum, "1001");
             EXPECT_EQ(a.Rooms[1].Extras.Count(), 1);
             ASSERT_EQ(a.Rooms[2].ExitCount(), 1);
             EXPECT_EQ(a.Rooms[2].Exit(1).ToVnum, "1000");
         },
         {},
         ""},
        {"line ends of two conversions", "#AREA\r\r\nsky.are~\r\r\nThe Sky~\r\r\nMe~\r\r\n1000 1099\r\r\n#ROOMS\r\r\n"
                                         "#1000\r\r\nThe sky~\r\r\nBlue.\r\r\n~\r\r\n0 0 9\r\r\nS\r\r\n#0\r\r\n#$\r\r\n",
         [](const AreaModel& a, bool) {
             // Each line ends in two carriage returns and a line feed. One left over would show as
             // an extra last character of the vnums, or as a doubled one in the description below.
             EXPECT_EQ(a.AreaHeader.Vnums, "1000 1099");
             ASSERT_EQ(a.Rooms.Count(), 1);
             EXPECT_EQ(a.Rooms[1].Description.str(), "Blue.\r\n");
         },
         {},
         ""},
        {"a byte-order mark", "\xEF\xBB\xBF" + Header + Rooms("") + "#$\n",
         [](const AreaModel& a, bool) { EXPECT_EQ(a.Rooms.Count(), 2); },
         {"warning:test.are begins with a UTF-8 byte-order mark, which a server stops at; it was read without it, and "
          "a save leaves it out."},
         ""},
        {"more than 32 extra descriptions", Header + Rooms(Extras(40)) + Object(Extras(34)) + "#$\n",
         [](const AreaModel& a, bool) {
             // Of 40 extras, 32 fill the table and word33 to word40 go to KeptExtras. The tables
             // count from 1 but KeptExtras from 0, so index 7 is word40; the object's 34 leave
             // two, and index 1 is word34.
             EXPECT_EQ(a.Rooms[1].Extras.Count(), 32);
             ASSERT_EQ(a.Rooms[1].KeptExtras.size(), 8u);
             EXPECT_EQ(a.Rooms[1].KeptExtras[7].Keywords, "word40");
             EXPECT_EQ(a.Rooms[1].KeptExtras[7].Text.str(), "Text 40.\r\n");
             ASSERT_EQ(a.Objs[1].KeptExtras.size(), 2u);
             EXPECT_EQ(a.Objs[1].KeptExtras[1].Keywords, "word34");
             EXPECT_EQ(a.Rooms.Count(), 2);
             EXPECT_EQ(a.Objs.Count(), 2);
         },
         {"warning:8 extra descriptions beyond the first 32 of a room (room #1000) are kept and saved; the extras "
          "window shows the first 32.",
          "warning:2 extra descriptions beyond the first 32 of an object (object #1000) are kept and saved; the extras "
          "window shows the first 32."},
         ""},
        {"long extra-description keywords", Header + Rooms("E\n" + std::string(150, 'k') + "~\nText.\n~\n") + "#$\n",
         [](const AreaModel& a, bool) { EXPECT_EQ(a.Rooms[1].Extras[1].Keywords, std::string(150, 'k')); },
         {},
         ""},
        {"a format line before the file name", format + Rooms("") + "#$\n",
         [&](const AreaModel& a, bool rom24) {
             // The line before the file name must not push the four fields after it one place on.
             // It belongs in LeadLines, not KeptLines, and is gone after the Rom 2.4 form.
             const TAreaHeader& h = a.AreaHeader;
             EXPECT_EQ(h.FileName, "sky.are");
             EXPECT_EQ(h.Name, "The Sky");
             EXPECT_EQ(h.Command, "{ 5 10} Copper  The Sky");
             EXPECT_EQ(h.Vnums, "1000 1099");
             EXPECT_TRUE(h.KeptLines.empty());
             EXPECT_EQ(h.LeadLines, rom24 ? std::vector<std::string>{} : std::vector<std::string>{"ROT v1.2 format~"});
         },
         {},
         "the header line \"ROT v1.2 format~\" before the file name"},
        {"reset lines of a command a stock server does not run",
         Header + Rooms("") + "#RESETS\nQ 0 7 1000\nM 0 1000 1 1000 1\nq 1 2\nQ 3\nS\n#$\n",
         [](const AreaModel& a, bool rom24) {
             std::string commands;
             // Joining the commands in table order checks their number and their order at once:
             // "QMqQ" has each line in its place, and without the Q and q lines just "M" is left.
             for (const auto& line : a.Resets)
                 commands += line->Command.str();
             EXPECT_EQ(commands, rom24 ? "M" : "QMqQ") << "the M line of no mobile stays in its place";
         },
         {},
         "3 reset lines of a command that it does not run (Q, q)"},
        {"this editor's own lines, which a stock server has no place for", Header + Rooms("X current 2 0 0 0 0\n") + "#$\n",
         [](const AreaModel& a, bool rom24) { EXPECT_EQ(a.Rooms[1].XLines.Count(), rom24 ? 0 : 1); },
         {},
         "leaves out the X lines of 1 room (#1000); a save without \"Save to Rom 2.4\" keeps them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder rec;
        AreaModel first;
        // A failure here ends the whole test, so the cases after this one do not run; the trace
        // above names the case that stopped it.
        ASSERT_EQ(Read(first, c.text, rec), ReadResult::Complete);
        EXPECT_EQ(rec.messages, c.messages);
        c.holds(first, false);
        // Both forms are written from the same `first`, the plain one before the other, so a save
        // that changed the model could spoil the second form.
        for (const bool rom24 : {false, true}) {
            SCOPED_TRACE(rom24 ? "Rom 2.4 form" : "plain form");
            NoStatus quiet;
            std::vector<std::string> notes;
            const std::string saved = AreaText(first, FormOf(rom24, true), quiet, &notes);
            EXPECT_FALSE(saved.starts_with("\xEF\xBB\xBF"));
            Recorder backRec;
            AreaModel back;
            ASSERT_EQ(Read(back, saved, backRec), ReadResult::Complete);
            c.holds(back, rom24);
            // With no notes this is an empty string, so a missing note fails the search below with
            // a plain message instead of reading the back of an empty vector.
            const std::string note = notes.empty() ? std::string() : notes.back();
            // The plain form keeps what it was given and so has nothing to tell; a note of any
            // kind from it fails the case, even where `note` is set.
            if (rom24 && !c.note.empty())
                EXPECT_NE(note.find(c.note), std::string::npos) << note;
            else
                EXPECT_TRUE(notes.empty()) << note;
        }
    }
}

// A message for each kind, counted over the whole file with the records named, not only the first.
TEST(Losses, EachKindIsToldOnceWithItsCount)
{
    std::string rooms = "#ROOMS\n";
    for (const char* vnum : {"1215", "3005", "3367"})
        rooms += "#" + std::string(vnum) + "\nA room~\n~\n0 0 0\nD6\n~\n~\n0 -1 1\nS\n";
    // This room has two such exits, D7 and D8, and the three rooms before it one D6 each: five
    // exits, but four rooms. The expected message therefore counts exits while it names #3368
    // once.
    rooms += "#3368\nA room~\n~\n0 0 0\nD7\n~\n~\n0 -1 1\nD8\n~\n~\n0 -1 1\nS\n#0\n";
    Recorder rec;
    AreaModel area;
    ASSERT_EQ(Read(area, Header + rooms + "#$\n", rec), ReadResult::Complete);
    EXPECT_EQ(rec.messages, std::vector<std::string>{
                                "warning:5 exits with a direction other than 0 to 5 (rooms #1215, #3005, #3367, #3368) "
                                "are kept, but a Rom 2.4 server stops at them; the Rom 2.4 form leaves them out."});
    NoStatus quiet;
    std::vector<std::string> notes;
    // The saved text is not looked at, only the notes. They must name the same count and rooms as
    // the read did, in a single note.
    AreaText(area, FileForm::Rom24, quiet, &notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("5 exits with a direction other than 0 to 5 (rooms #1215, #3005, #3367, #3368)"),
              std::string::npos)
        << notes[0];
}

// The messages of cut lines and texts, full tables and unended blocks: once a file, counted, with
// up to eight records (or lines) named.
TEST(Losses, CutsAndFullTablesAreCountedOnceAFile)
{
    // At 300 characters it is past the 255 that a line may keep.
    const std::string name(300, 'n');
    std::string huge;
    // 340 lines of 99 characters come to 33,660 even without their line ends, which is past the
    // 32,759 that a text can hold, while no single line is long enough to be cut.
    for (int i = 0; i < 340; ++i)
        huge += std::string(99, 'h') + "\n";
    // `room` gives the name and the description with its "~"; the rest is added here. Vnums run on
    // from 1000, so the vnum tells the place in the table: the messages name #1512 and #1513 as
    // the first two rooms that find it full.
    const auto rooms = [](int n, const std::function<std::string(int)>& room) {
        std::string s = "#ROOMS\n";
        for (int i = 0; i < n; ++i)
            s += "#" + std::to_string(1000 + i) + "\n" + room(i) + "0 0 9\nS\n";
        return s + "#0\n";
    };
    const auto resets = [](int n) {
        std::string s = "#RESETS\n";
        for (int i = 0; i < n; ++i)
            s += "O 0 1 1 1\n";
        return s + "S\n";
    };
    // Hides the Case of the whole file within this test, as no model is checked here, only the
    // messages. Ten cut rooms show the limit on names: eight are listed and the others become "and
    // 2 more".
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> messages;
    } cases[] = {
        {"lines cut at 255 in ten rooms", rooms(10, [&](int) { return name + "~\n~\n"; }),
         {"warning:10 lines longer than 255 characters (rooms #1000, #1001, #1002, #1003, #1004, #1005, #1006, #1007 "
          "and 2 more) were cut to 255."}},
        {"texts cut in two rooms", rooms(2, [&](int) { return "Sky~\n" + huge + "~\n"; }),
         {"warning:2 texts longer than 32,759 characters (rooms #1000, #1001) were cut to that length."}},
        {"rooms past the table", rooms(RoomCapacity + 2, [](int) { return std::string("Sky~\n~\n"); }),
         {"error:Too many rooms, input ignored: 2 rooms (rooms #1512, #1513)."}},
        {"reset lines past the table in two sections", resets(ResetCapacity + 2) + resets(ResetCapacity + 1),
         {"error:Too many resets, input ignored: 3 lines (lines 1256, 1257, 2508)."}},
        {"a mobile program without its ~", "#MOBPROGS\n#1000\nsay hi\n",
         {"warning:The section #MOBPROGS of test.are (line 7) is not one this editor reads; its lines are kept, and a "
          "plain save writes them back as they are.",
          "warning:The mobile program at line 8 of test.are has no ~ before the end of the file; a save ends it "
          "there."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder rec;
        AreaModel area;
        // The result is not asserted, since the cases include full tables and a program that never
        // ends; what counts is the list of messages, compared whole, so a second message for the
        // same kind would fail.
        Read(area, Header + c.body + "#$\n", rec);
        EXPECT_EQ(rec.messages, c.messages);
    }
}

}  // namespace
}  // namespace tirnel::test
