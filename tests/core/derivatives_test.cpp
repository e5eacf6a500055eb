// Area files of the servers derived from Rom 2.4: what the program does not model is kept and
// saved back in its place, and what such a server reads as the stock server does is read so.

#include <gtest/gtest.h>

#include "areafile/reader.h"
#include "areafile/writer.h"
#include "check/check.h"
#include "test_support.h"

namespace tirnel::test {
namespace {

// The block has no line for a file name, and its Builders and Security lines have no place in an
// "#AREA" header, so tests can see what happens to both. It ends in a blank line, so a section can
// be appended to it directly.
const std::string AreaData = "#AREADATA\n"
                             "Name        In the Air~\n"
                             "Builders    None~\n"
                             "VNUMs       1000 1099\n"
                             "Security    9\n"
                             "Credits     { 5 10} Copper  In the Air~\n"
                             "End\n\n";

const std::string Header = "#AREA\nair.are~\nIn the Air~\n{ 5 10} Copper  In the Air~\n1000 1099\n\n";

// Stops after the size line and without the "#0" that closes the section, so a test can append
// further lines to this same mobile. The caller writes "#MOBILES" before it and "#0" after the
// last record.
const std::string Mobile = "#1000\nbird~\na bird~\nA bird flies here.\n~\nIt is small.\n~\nhuman~\n"
                           "AB 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 bite\n0 0 0 0\n0 0 0 0\nstand stand male 0\n"
                           "0 0 small 0\n";

// The two exits are spelled differently on purpose, "D 0" and "D2", and lead to each other's room,
// so both targets exist. Unlike Mobile, this is a whole section with its own heading and "#0".
const std::string Rooms = "#ROOMS\n#1000\nThe sky~\nBlue.\n~\n0 0 9\nD 0\nNorth.\n~\n~\n0 -1 1001\nS\n"
                          "#1001\nMore sky~\nBlue.\n~\n0 0 9\nD2\nSouth.\n~\n~\n0 -1 1000\nS\n#0\n\n";

// The first program has a line that begins like a section heading, which must not end the program,
// and a "~" on its own line. The second has its "~" at the end of a text line. Both endings must
// be recognised.
const std::string Programs = "#MOBPROGS\n#1000\nsay hello\nif rand 50\n#SHOPS in a program is code\nendif\n~\n"
                             "#1001\nsay bye~\n#0\n\n";

// Five values of eight characters hold at most 40 characters, far fewer than this line has, so a
// reset comment kept only in such values would not come back whole.
const std::string LongComment =
    "* [*****] BUG: Load_resets: 'D': exit 4 not door. This line is long enough to lose words when it is "
    "split into five values of eight characters.";

// The test texts are written with "\n" but a save ends its lines with "\r\n", so expected text
// goes through here before it is compared. "a\nb" becomes "a\r\nb". The input must not have "\r\n"
// already, since its "\r" would be doubled.
std::string CrlfOf(std::string_view text)
{
    std::string s;
    for (const char c : text)
        s += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return s;
}

// Matches whole lines only: "D0" is not found in a line "D0 x". The break put before the text lets
// its first line match too; a last line without a break after it is not found.
bool HasLine(const std::string& text, std::string_view line)
{
    return ("\r\n" + text).find("\r\n" + std::string(line) + "\r\n") != std::string::npos;
}

// The stages of one round trip in the order they are filled. The models are kept beside the texts
// so that a test can compare what was held in memory as well as what was written.
struct Saves {
    Recorder firstLog;
    AreaModel first;
    std::string saved;
    AreaModel second;
    std::string again;
};

// Read, save, read back, save again.
std::unique_ptr<Saves> RoundTrip(const std::string& text)
{
    auto s = std::make_unique<Saves>();
    // The result of this read is not asserted, and its messages stay in firstLog for the caller.
    // The second read must be Complete, because its input is the program's own output.
    Read(s->first, text, s->firstLog);
    NoStatus quiet;
    s->saved = AreaText(s->first, FileForm::WithCoords, quiet);
    Recorder secondLog;
    EXPECT_EQ(Read(s->second, s->saved, secondLog), ReadResult::Complete);
    s->again = AreaText(s->second, FileForm::WithCoords, quiet);
    return s;
}

// Each form of another server: the lines are in the save, in the program's own form, and a second
// save equals the first.
TEST(Derivatives, WhatIsNotModelledIsSavedAndReadsBackTheSame)
{
    const std::string Specials = "#SPECIALS\nS\n\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;  // each whole, in this order, in the save
    } cases[] = {
        {"#AREADATA header", AreaData + "#HELPS\n0 $~\n#$\n",
         {"#AREADATA", "Name        In the Air~", "Builders    None~", "VNUMs       1000 1099", "Security    9",
          "Credits     { 5 10} Copper  In the Air~", "End", "#HELPS"}},
        {"five-line header", "#AREA\nrot.are~\nThe Rot~\n{ 1 50} Someone~\nROT v1.2 format~\n2000 2099\n\n#$\n",
         {"#AREA", "rot.are~", "The Rot~", "{ 1 50} Someone~", "ROT v1.2 format~", "2000 2099"}},
        {"mobile programs", Header + "#MOBILES\n#0\n\n" + Specials + Programs + "#$\n",
         {"#SPECIALS", "S", "#MOBPROGS", "#1000", "#SHOPS in a program is code", "~", "#1001", "say bye~", "#0",
          "#$"}},
        {"a mobile program without its ~", Header + "#MOBPROGS\n#1000\nsay x\n#ROOMS in the code\n#$\n",
         {"#MOBPROGS", "#1000", "say x", "#ROOMS in the code", "~", "#$"}},
        {"a record after the programs, outside any section",
         Header + "#RESETS\nS\n#MOBPROGS\n#1000\nsay x~\n#0\n#RESETS\nS\n#9242\nThe Burning\n#$\n",
         {"#MOBPROGS", "#1000", "say x~", "#0", "#9242", "The Burning", "~", "#SHOPS"}},
        {"socials before the mobiles", Header + "#SOCIALS\nnod\nYou nod.\n$\n#\n#0\n#MOBILES\n#0\n#$\n",
         {"1000 1099", "#SOCIALS", "nod", "You nod.", "$", "#", "#0", "#HELPS", "#MOBILES"}},
        {"mobile lines of other servers",
         Header + "#MOBILES\n" + Mobile +
             "M SPEECH 11500 nice doggy~\nF par AB\nD You've just lost your faith.~\nT You feel it again.~\nF res H\n"
             "#0\n#$\n",
         {"0 0 small 0", "M SPEECH 11500 nice doggy~", "F par AB", "D You've just lost your faith.~",
          "T You feel it again.~", "F res H", "#0"}},
        {"reset comment lines", Header + Rooms + "#RESETS\n" + LongComment + "\n*no blank\nS\n#$\n",
         {"#RESETS", LongComment, "*no blank", "S"}},
        {"records outside their sections", Header + "#RESETS\nS\n#3410\nstray~\n#SHOPS\n0\n#0\n#RESETS\nS\n#3411\nmore\n#$\n",
         {"#RESETS", "S", "#3410", "stray~", "#3411", "more", "#SHOPS", "0", "#0"}},
        {"D 0 exit", Header + Rooms + "#$\n", {"D0", "North.", "0 -1 1001"}},
        {"helps ended by -1 $~", Header + "#HELPS\n1 CLOUDS~\nWhite.\n~\n-1 $~\n\n#MOBILES\n" + Mobile + "#0\n#$\n",
         {"1 CLOUDS~", "White.", "~", "0 $~", "#MOBILES", "#1000"}},
    };
    // The expected lines are those of the save, not always those of the input: a missing "~" is
    // added after the program's code, "-1 $~" comes out as "0 $~", and the stray records #3410 and
    // #3411, which stand on either side of #SHOPS in the input, are written together before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = RoundTrip(c.text);
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            // Each search starts where the last match left off, so the lines must come in the
            // listed order, though other lines may stand between them.
            const std::size_t found = ("\r\n" + s->saved).find("\r\n" + line + "\r\n", at);
            ASSERT_NE(found, std::string::npos) << "\"" << line << "\" in its place in:\n" << s->saved;
            // Stops short of the break that ends the matched line, because the same break must
            // also open the next match. With "S" found at 10, its text is at 12 and its closing
            // break at 13; the search goes on from 11 and can still use that break. The match
            // itself cannot be found again, as the position has moved past its start.
            at = found + line.size();
        }
        // Compared inside EXPECT_TRUE so that a failure prints the second save once, and not both
        // long texts.
        EXPECT_TRUE(s->again == s->saved) << "a second save differs from the first:\n" << s->again;
        // What is kept reads back as it was kept.
        EXPECT_EQ(s->second.AreaHeader.KeptLines, s->first.AreaHeader.KeptLines);
        // The sizes must agree before the loop, which indexes the second list by the count of the
        // first.
        ASSERT_EQ(s->second.KeptSections.size(), s->first.KeptSections.size());
        for (std::size_t i = 0; i < s->first.KeptSections.size(); ++i) {
            EXPECT_EQ(s->second.KeptSections[i].Lines, s->first.KeptSections[i].Lines);
            EXPECT_EQ(s->second.KeptSections[i].After, s->first.KeptSections[i].After);
        }
        ASSERT_EQ(s->second.Mobs.Count(), s->first.Mobs.Count());
        // The record lists count from 1, unlike the vectors of kept sections above, so the loop
        // runs up to and including Count().
        for (int i = 1; i <= s->first.Mobs.Count(); ++i)
            EXPECT_EQ(s->second.Mobs[i].KeptLines, s->first.Mobs[i].KeptLines);
    }
}

TEST(Derivatives, AnAreaDataHeaderFillsTheHeaderFields)
{
    Recorder rec;
    AreaModel area;
    // A name left from an earlier area. The block gives none, so a reader that merely left the
    // field alone would still show this one.
    area.AreaHeader.FileName = "before.are";
    ASSERT_EQ(ReadAreaText(area, AreaData + "#MOBILES\n" + Mobile + "#0\n#$\n", "/areas/air.are", rec, rec),
              ReadResult::Complete);
    EXPECT_EQ(rec.messages, std::vector<std::string>{});
    const TAreaHeader& h = area.AreaHeader;
    EXPECT_EQ(h.Form, HeaderForm::AreaData);
    EXPECT_EQ(h.FileName, "air.are") << "the block names no file: the file's own name";
    EXPECT_EQ(h.Name, "In the Air");
    // The value of the Credits line without its "~"; the two spaces inside it must survive.
    EXPECT_EQ(h.Command, "{ 5 10} Copper  In the Air");
    EXPECT_EQ(h.Vnums, "1000 1099");
    EXPECT_EQ(area.Mobs.Count(), 1);
}

// The fields are written into their own lines of the block; a field the block had no line for gets
// one before "End"; a block without "End" gets it, with a warning on reading.
TEST(Derivatives, AnAreaDataHeaderSavesTheFieldsAsEdited)
{
    NoStatus quiet;
    {
        Recorder rec;
        AreaModel area;
        Read(area, AreaData + "#$\n", rec);
        // Only the values may change in the save: the spelling of the keys, the column spacing and
        // the untouched Builders and Security lines must come back as read.
        area.AreaHeader.Name = "Over the Clouds";
        area.AreaHeader.Vnums = "1000 1199";
        const std::string saved = AreaText(area, FileForm::WithCoords, quiet);
        // #HELPS is the first section after the header in a save, so this cuts out the header
        // alone. Were it missing, find would give npos, substr the whole text, and the comparison
        // would fail.
        EXPECT_EQ(saved.substr(0, saved.find("#HELPS")),
                  CrlfOf("#AREADATA\nName        Over the Clouds~\nBuilders    None~\nVNUMs       1000 1199\n"
                       "Security    9\nCredits     { 5 10} Copper  In the Air~\nEnd\n\n"));
    }
    {
        Recorder rec;
        AreaModel area;
        Read(area, "#AREADATA\nname Low~\nSecurity 1\n#MOBILES\n#0\n#$\n", rec);
        EXPECT_EQ(rec.messages, std::vector<std::string>{
                                    "warning:The #AREADATA header of test.are (line 1) has no End line; it was taken "
                                    "to end at line 3, and a save adds the End line."});
        EXPECT_EQ(area.AreaHeader.Name, "Low") << "keys in any case";
        // The block had no Credits line, so one is added after the existing lines and before the
        // added End. The vnums were never set, and no VNUMs line is expected for them.
        area.AreaHeader.Command = "{ 1 5} Me";
        const std::string saved = AreaText(area, FileForm::WithCoords, quiet);
        EXPECT_EQ(saved.substr(0, saved.find("#HELPS")),
                  CrlfOf("#AREADATA\nname Low~\nSecurity 1\nCredits { 1 5} Me~\nEnd\n\n"));
    }
}

// The Rom 2.4 form keeps what a stock server reads (the header as "#AREA", the socials) and leaves
// out what stops it, saying so once.
TEST(Derivatives, TheRom24FormLeavesOutWhatAStockServerRefuses)
{
    const std::string text =
        AreaData + "#MOBILES\n" + Mobile + "M SPEECH 11500 nice doggy~\nF par AB\nD Lost.~\n" +
        "#1001\nfish~\na fish~\nA fish.\n~\nWet.\n~\nhuman~\nAB 0 0 0\n1 0 1d1+1 1d1+1 1d1+1 bite\n0 0 0 0\n"
        "0 0 0 0\nstand stand male 0\n0 0 small 0\nT Splash.~\n#0\n" +
        Rooms + "#RESETS\n" + LongComment + "\nM 0 1000 1 1000 1\nS\n#SOCIALS\nnod\nYou nod.\n$\n#\n#0\n" + Programs +
        "#OLDSTUFF\nx\n#$\n";
    Recorder rec;
    AreaModel area;
    ASSERT_EQ(ReadAreaText(area, text, "air.are", rec, rec), ReadResult::Complete);
    EXPECT_EQ(rec.messages, (std::vector<std::string>{
                                "warning:The section #SOCIALS of air.are (line 72) is not one this editor reads; its "
                                "lines are kept, and a plain save writes them back as they are.",
                                "warning:3 lines that this editor does not read (mobiles #1000, #1001) are kept; a "
                                "plain save writes them back as they are, the Rom 2.4 form leaves them out, since a "
                                "stock server stops at them."}));
    NoStatus quiet;
    std::vector<std::string> notes;
    const std::string saved = AreaText(area, FileForm::Rom24, quiet, &notes);

    EXPECT_TRUE(saved.starts_with(CrlfOf("#AREA\nair.are~\nIn the Air~\n{ 5 10} Copper  In the Air~\n1000 1099\n\n")));
    // "D0" is in the save although the input has "D 0": the exit is written in the program's own
    // form and not copied.
    for (const std::string& kept : {std::string("F par AB"), std::string("D0"), LongComment, std::string("#SOCIALS"),
                                    std::string("You nod.")})
        EXPECT_TRUE(HasLine(saved, kept)) << kept;
    for (const char* gone : {"#AREADATA", "Builders    None~", "M SPEECH 11500 nice doggy~", "D Lost.~", "T Splash.~",
                             "#MOBPROGS", "say bye~", "#OLDSTUFF"})
        EXPECT_FALSE(HasLine(saved, gone)) << gone;
    // A single note must cover all three kinds of loss. Of the header it names only Builders and
    // Security, because name, vnums and credits find a place in the "#AREA" form.
    EXPECT_EQ(notes, std::vector<std::string>{
                         "A stock Rom 2.4 server stops at what this area keeps of another server's form, so the Rom "
                         "2.4 form leaves out the lines Builders, Security of the #AREADATA header (it is written as "
                         "#AREA); the sections #MOBPROGS, #OLDSTUFF and 3 mobile lines other than F lines (mobiles "
                         "#1000, #1001)."});

    // What is left boots a stock server; the check names what was left out.
    std::vector<std::string> leftOut;
    // The check is given the model together with the saved text. Only LeftOut findings about the
    // area as a whole are counted; those for other kinds of record are allowed but do not add to
    // the three.
    for (const Finding& f : CheckArea(area, saved, "air.are")) {
        EXPECT_NE(f.severity, Severity::Stops) << FormatFinding(f);
        if (f.severity == Severity::LeftOut && f.kind == RecordKind::Area)
            leftOut.push_back(f.text);
    }
    EXPECT_EQ(leftOut.size(), 3u);

    // A five-line header loses its format line there too.
    AreaModel rot;
    Read(rot, "#AREA\nrot.are~\nThe Rot~\nSomeone~\nROT v1.2 format~\n2000 2099\n\n#$\n", rec);
    // Emptied so that the count below is that of this save alone.
    notes.clear();
    EXPECT_TRUE(AreaText(rot, FileForm::Rom24, quiet, &notes)
                    .starts_with(CrlfOf("#AREA\nrot.are~\nThe Rot~\nSomeone~\n2000 2099\n")));
    EXPECT_EQ(notes.size(), 1u);
    // The vnums must come from the line after the format line; taking the usual fifth line would
    // put "ROT v1.2 format~" here.
    EXPECT_EQ(rot.AreaHeader.Vnums, "2000 2099");
}

TEST(Derivatives, ExitDirectionsAsAServerReadsThem)
{
    struct Case {
        const char* line;
        int direction;  // -1: kept as its lines, with the warning
        // Looked for as a part of the one message; empty where the exit must be read with no
        // message at all.
        const char* warning;
    } cases[] = {
        {"D0", 0, ""},
        {"D 0", 0, ""},
        {"D\t3", 3, ""},
        {"D 5 the rest", 5, ""},
        {"D 6", -1, "direction other than 0 to 5 (room #1000, line 12)"},
        {"Dx", -1, "direction other than 0 to 5 (room #1000, line 12)"},
        {"D 12", -1, "direction other than 0 to 5 (room #1000, line 12)"},
    };
    // "D 12" must be refused as the number 12, not read as direction 1 with a rest, while "D 5 the
    // rest" is accepted and its rest ignored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Recorder rec;
        AreaModel area;
        Read(area, Header + "#ROOMS\n#1000\nSky~\n~\n0 0 9\n" + c.line + "\nA door.\n~\ndoor~\n1 -1 1000\nS\n#0\n#$\n",
             rec);
        ASSERT_EQ(area.Rooms.Count(), 1);
        const TRoomRec& room = area.Rooms[1];
        if (c.direction < 0) {
            EXPECT_EQ(room.ExitCount(), 0);
            ASSERT_EQ(room.KeptBlocks.size(), 1u) << "kept as its lines";
            // The kept block is the whole exit, from its D line to the line of locks, key and
            // target. The "S" after it is not part of it and still ends the room.
            EXPECT_EQ(room.KeptBlocks[0].Lines,
                      (std::vector<std::string>{c.line, "A door.", "~", "door~", "1 -1 1000"}));
            ASSERT_EQ(rec.messages.size(), 1u);
            EXPECT_NE(rec.messages[0].find(c.warning), std::string::npos) << rec.messages[0];
        } else {
            ASSERT_EQ(room.ExitCount(), 1);
            EXPECT_EQ(room.Exit(1).Direction, c.direction);
            EXPECT_EQ(room.Exit(1).Keywords, "door");
            EXPECT_EQ(rec.messages, std::vector<std::string>{});
        }
    }
}

// A server ends its helps at the first help whose keywords begin with "$", whatever its level, and
// passes blank lines before a help.
TEST(Derivatives, HelpsEndWhereAServerEndsThem)
{
    // The last ending has no "~". A reader that looked for one would run on through #MOBILES to
    // "bird~", so the mobile counted below shows that it stopped at the end of the line.
    for (const std::string end : {"0 $~", "-1 $~", "  5\t$~", "0 $"}) {
        SCOPED_TRACE(end);
        Recorder rec;
        AreaModel area;
        EXPECT_EQ(Read(area, Header + "#HELPS\n\n\n1 A~\nOne.\n~\n\n2 B~\nTwo.\n~\n" + end + "\n#MOBILES\n" + Mobile +
                                 "#0\n#$\n",
                       rec),
                  ReadResult::Complete);
        EXPECT_EQ(rec.messages, std::vector<std::string>{});
        ASSERT_EQ(area.Helps.Count(), 2);
        EXPECT_EQ(area.Helps[2].Keywords, "B");
        EXPECT_EQ(area.Mobs.Count(), 1);
    }
}

// The help files of a server have no header: they open, and a save writes their helps and no
// header or empty section of its own. The helps past the table's capacity are kept.
TEST(Derivatives, FilesOfHelpsOnlyOpenAndSaveWithoutAHeader)
{
    struct Stock {
        const char* file;
        int helps;
    } stock[] = {{"help.are", 141}, {"group.are", 80}, {"rom.are", 27}};
    for (const Stock& f : stock) {
        SCOPED_TRACE(f.file);
        // An empty text is taken to mean that the stock files are not there. The skip leaves the
        // whole test, not only this file.
        const std::string text = ReadFile(CorpusDir() / f.file);
        if (text.empty())
            GTEST_SKIP() << "no stock areas in " << CorpusDir();
        Saves s;
        // The file has no header to overwrite this, so the read itself must clear it. If it
        // stayed, the file would seem to have a header field to save.
        s.first.AreaHeader.Name = "the area before";
        ASSERT_EQ(Read(s.first, text, s.firstLog), ReadResult::Complete);
        EXPECT_EQ(s.first.AreaHeader.Form, HeaderForm::None);
        EXPECT_EQ(s.first.AreaHeader.Name, "");
        // Helps that do not fit the table are in KeptHelps, so only the sum of both equals the
        // number in the file.
        EXPECT_EQ(s.first.Helps.Count() + static_cast<int>(s.first.KeptHelps.size()), f.helps);

        NoStatus quiet;
        for (const bool rom24 : {false, true}) {
            const std::string saved = AreaText(s.first, FormOf(rom24, true), quiet);
            EXPECT_TRUE(saved.starts_with("#HELPS\r\n")) << rom24;
            EXPECT_TRUE(saved.ends_with("0 $~\r\n\r\n#$\r\n\r\n\r\n\r\n\r\n\r\n")) << rom24;
        }
        s.saved = AreaText(s.first, FileForm::WithCoords, quiet);
        Recorder back;
        ASSERT_EQ(Read(s.second, s.saved, back), ReadResult::Complete);
        ASSERT_EQ(s.second.Helps.Count(), s.first.Helps.Count());
        ASSERT_EQ(s.second.KeptHelps.size(), s.first.KeptHelps.size());
        // The last help of the file is the end of KeptHelps if there are any, otherwise the last
        // in the table, whose index is Count() because it counts from 1. A loss at the end of the
        // file or a wrong order shows here.
        const THelpRec& last = s.first.KeptHelps.empty() ? s.first.Helps[s.first.Helps.Count()] : s.first.KeptHelps.back();
        const THelpRec& lastBack =
            s.second.KeptHelps.empty() ? s.second.Helps[s.second.Helps.Count()] : s.second.KeptHelps.back();
        EXPECT_EQ(lastBack.Keywords, last.Keywords);
        EXPECT_EQ(lastBack.Text.view(), last.Text.view());
        EXPECT_TRUE(AreaText(s.second, FileForm::WithCoords, quiet) == s.saved)
            << "a second save differs from the first";

        // A town goes after the helps, so that the file is still one of helps only.
        s.second.TownPresent = true;
        s.second.TownText.set("Market square.\r\n");
        AreaModel withTown;
        Recorder townLog;
        EXPECT_EQ(Read(withTown, AreaText(s.second, FileForm::WithCoords, quiet), townLog), ReadResult::Complete);
        EXPECT_EQ(withTown.TownText.view(), "Market square.\r\n");
        EXPECT_EQ(withTown.Helps.Count(), s.second.Helps.Count());

        // A header the builder typed in is saved.
        s.second.AreaHeader.Name = "Helps";
        // The file was read with HeaderForm::None, yet one filled field is enough to bring the
        // header back. The file name is still empty and is written as a bare "~".
        EXPECT_TRUE(AreaText(s.second, FileForm::WithCoords, quiet).starts_with("#AREA\r\n~\r\nHelps~\r\n"));
    }
}

}  // namespace
}  // namespace tirnel::test
