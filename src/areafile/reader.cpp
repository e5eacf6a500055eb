#include "areafile/reader.h"

#include <algorithm>
#include <cctype>

#include "areafile/automap.h"
#include "areafile/reader_state.h"
#include "model/line_source.h"

namespace tirnel {

namespace {

struct Section {
    std::string_view prefix;
    std::string_view status;
    void (*read)(AreaReader&);
    std::string_view name;  // in messages about its lines
    AreaSection id;
};

// In the order in which the main loop tries them on the current line.
constexpr Section Sections[] = {
    {"#TOWN", "reading Town", ReadTown, "the town", AreaSection::Town},
    {"#HELP", "reading Helps", ReadHelps, "the helps", AreaSection::Helps},
    {"#MOBI", "reading Mobiles", ReadMobiles, "the mobiles", AreaSection::Mobiles},
    {"#OBJE", "reading Objects", ReadObjects, "the objects", AreaSection::Objects},
    {"#ROOM", "reading Rooms", ReadRooms, "the rooms", AreaSection::Rooms},
    {"#RESE", "reading Resets", ReadResets, "the resets", AreaSection::Resets},
    {"#SHOP", "reading Shops", ReadShops, "the shops", AreaSection::Shops},
    {"#SPEC", "reading Specials", ReadSpecials, "the specials", AreaSection::Specials},
    {"#TRIG", "reading Triggers", ReadTriggers, "the triggers", AreaSection::Triggers},
};

// A line that starts a section: "#$", or "#" and a name ("#0" and "#3001" end or start records).
bool IsAnySectionLine(std::string_view line)
{
    return line == "#$" || (line.size() >= 2 && line[0] == '#' && std::isalpha(static_cast<unsigned char>(line[1])));
}

// A "#" line of another format ("#MOBPROGS", "#SOCIALS" and the like): its lines are kept as they
// are up to the next section, to be written back after the section `after`. The first such
// section of a file is named in a warning; a file of many would otherwise stop the builder with
// a box for each.
void KeepUnknownSection(AreaReader& r, MessageDisplay& messages, const std::string& path, bool& warned,
                        AreaSection after)
{
    if (r.Starts("#$")) {
        // Most likely the end line with blanks behind it, which does not end the file.
        messages.ShowMessage(MessageKind::Warning,
                             "Line " + std::to_string(r.LineNumber()) + " of " + path +
                                 " is \"#$\" with more after it, which does not end the file; the lines after it "
                                 "were skipped up to the next section.");
        while (r.NextWhole() && !IsAnySectionLine(r.line)) {
        }
        return;
    }
    const std::string name(r.line.substr(0, r.line.find_first_of(" \t")));
    if (!warned) {
        messages.ShowMessage(MessageKind::Warning, "The section " + name + " of " + path + " (line " +
                                                       std::to_string(r.LineNumber()) +
                                                       ") is not one this editor reads; its lines are kept, and "
                                                       "a plain save writes them back as they are.");
        warned = true;
    }
    // Lines that begin with "#" but name no section (a record outside its section) go on with the
    // lines kept before them after the same section: a save writes them there together.
    auto& sections = r.area.KeptSections;
    auto same = std::find_if(sections.rbegin(), sections.rend(),
                             [after](const TKeptSection& s) { return s.After == after; });
    if (IsAnySectionLine(r.line) || same == sections.rend()) {
        sections.emplace_back().After = after;
        same = sections.rbegin();
    }
    TKeptSection& kept = *same;
    // Mobile programs are "#vnum" lines, each followed by its code, a text up to "~": the lines of
    // the code are kept without asking whether they begin a section. Only the end line of the file
    // ends a program that lacks its "~"; a save gives it one there, so that the sections it writes
    // after the program stay sections. Lines that join the programs are read as programs too.
    const std::string_view first = kept.Lines.empty() ? r.line : std::string_view(kept.Lines.front());
    const bool programs = first.substr(0, first.find_first_of(" \t")) == "#MOBPROGS";
    bool inCode = false;
    long program = 0;
    const auto keep = [&] {
        kept.Lines.emplace_back(r.line);
        if (inCode) {
            inCode = !r.First('~') && !r.line.ends_with('~');
        } else {
            inCode = programs && r.First('#') && !IsRecordSectionEnd(r.line) && !IsAnySectionLine(r.line);
            program = r.LineNumber();
        }
    };
    keep();
    while (r.NextWhole() && (inCode ? r.line != "#$" : !IsAnySectionLine(r.line)))
        keep();
    if (inCode) {
        kept.Lines.emplace_back("~");
        const std::string one =
            "The mobile program at {where} of " + path + " has no ~ before the end of the file; a save ends it there.";
        const std::string many = "{n} mobile programs of " + path +
                                 " ({where}) have no ~ before the end of the file; a save ends them there.";
        r.TallyLine("program end", MessageKind::Warning, {one, many}, program);
    }
}

// Why a file that does not begin with "#AREA" is no area, where its first line tells: the files
// of a server beside its areas.
std::string WhatItHolds(std::string_view first, const std::string& path)
{
    std::string word(first.substr(0, first.find_first_of(" \t")));
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word == "#SOCIALS")
        return "\n" + path + " holds socials, not an area.";
    if (word.starts_with("#") && word.size() > 1 && std::isalpha(static_cast<unsigned char>(word[1])))
        return "\n" + path + " begins with the section " + std::string(first.substr(0, word.size())) +
               ", not with the #AREA header of an area.";
    return "\n" + path + " does not begin with the #AREA header of an area.";
}

ReadResult ReadFrom(AreaModel& area, LineSource& lines, const std::string& path, StatusDisplay& status,
                    MessageDisplay& messages, AreaReader& r)
{
    status.ShowStatus("input file: " + path);
    status.SetStatusStep("reading Area-Header");

    const auto fail = [&](const std::string& text) {
        status.HideStatus();
        r.ShowTallies();
        messages.ShowMessage(MessageKind::Error, text);
    };
    const auto readError = [&] { return "Cannot read " + path + ": " + lines.Error() + ". What was read is kept."; };

    r.Next();
    // A byte-order mark is what an editor of UTF-8 puts first; a server would stop at it.
    const bool mark = r.Starts("\xEF\xBB\xBF");
    if (mark)
        r.line.remove_prefix(3);
    // A file that is no area (a file of socials, a text) is refused before anything of the open
    // area goes: a save afterwards must not write an empty area over the builder's file.
    if (!r.Starts("#AREA") && !r.Starts("#HELP")) {
        fail(lines.Failed() ? readError() : "This is not a valid area file !" + WhatItHolds(r.line, path));
        return ReadResult::NotAnArea;
    }
    if (mark)
        messages.ShowMessage(MessageKind::Warning, path + " begins with a UTF-8 byte-order mark, which a server "
                                                          "stops at; it was read without it, and a save leaves it out.");
    DiscardArea(area);
    area.TownPresent = false;
    area.PositionsInFile = false;
    if (r.Starts("#AREA")) {
        ReadHeader(r, path);
    } else if (r.Starts("#HELP")) {
        // A file of helps only (the help files of a server) has no header, and a save writes none.
        area.AreaHeader = TAreaHeader();
        area.AreaHeader.Form = HeaderForm::None;
    }

    bool unknownWarned = false;
    AreaSection last = AreaSection::Header;
    // Text between sections belongs to no record: a server stops at it ("Boot_db: # not found."),
    // and a save leaves it out, so the builder is told where it stood.
    const std::string outsideOne = "The text at {where} of " + path +
                                   " stands outside any section and was skipped: a server stops at it, and a "
                                   "save leaves it out.";
    const std::string outsideMany = "{n} lines of " + path +
                                    " ({where}) stand outside any section and were skipped: a server stops at "
                                    "them, and a save leaves them out.";
    for (;;) {
        r.SkipToHash([&] {
            if (!IsBlankLine(r.line))
                r.TallyLine("outside sections", MessageKind::Warning, {outsideOne, outsideMany});
        });
        // The last line of the file is still examined: files commonly end right after "#$".
        if (!r.First('#')) {
            fail(lines.Failed() ? readError()
                                : "Unsuspected end of file!\n" + path + " ends before the #$ line that closes an area file.");
            return ReadResult::Incomplete;
        }
        bool matched = false;
        for (const Section& s : Sections) {
            if (r.Starts(s.prefix)) {
                matched = true;
                status.SetStatusStep(s.status);
                r.BeginSection(s.name);
                if (s.read == ReadTown)
                    area.TownPresent = true;
                s.read(r);
                last = s.id;
            }
        }
        if (r.line == "#$") {
            status.SetStatusStep("reading End of File");
            status.HideStatus();
            area.AreaPath = path;
            return ReadResult::Complete;
        }
        if (!matched && r.First('#'))
            KeepUnknownSection(r, messages, path, unknownWarned, last);
    }
}

// A read, then the counted messages of the whole file.
ReadResult ReadCounted(AreaModel& area, LineSource& lines, const std::string& path, StatusDisplay& status,
                       MessageDisplay& messages, RoomLayout layout)
{
    AreaReader r(area, lines, status, messages);
    r.layout = layout;
    const ReadResult result = ReadFrom(area, lines, path, status, messages, r);
    r.ShowTallies();
    // An area without rooms has the bounds of an empty map, whether its file had an empty
    // "#ROOMS" section or none (a save of a file of helps leaves the empty section out).
    if (layout != RoomLayout::Skipped && result != ReadResult::NotAnArea && area.Rooms.Empty())
        AutoMap(area);
    return result;
}

}  // namespace

void ReadTown(AreaReader& r)
{
    r.area.TownText = r.ReadTildeText('*');
    // Past the "*" line: a last line of the town such as "#SHOPS of the square*" is no section.
    r.Next();
}

void ReadHelps(AreaReader& r)
{
    auto& helps = r.area.Helps;
    helps.Clear();
    r.area.KeptHelps.clear();
    r.Next();
    // The helps end at a help whose keywords begin with "$", whatever its level, as a server ends
    // them; the usual end line is "0 $~".
    for (;; r.Next()) {
        // A server reads the level as a number, passing blank lines before it (the help files
        // have them between their helps).
        while (!r.Past() && IsBlankLine(r.line))
            r.Next();
        if (IsHelpsEndLine(r.line) || r.Past())
            break;
        THelpRec spare;
        THelpRec* help = helps.AppendNew();
        if (!help) {
            r.Report("helps", MessageKind::Warning,
                     "There are more than " + std::to_string(HelpCapacity) +
                         " helps; the help editor shows the first " + std::to_string(HelpCapacity) +
                         ", the others are kept and saved as they are.");
            help = &spare;
        }
        Words w(r.line);
        help->Level = w.Next();
        help->Keywords = r.TextLine(w.Rest());
        help->Text = r.ReadTildeText();
        if (help == &spare)
            r.area.KeptHelps.push_back(std::move(spare));
    }
    r.Next();
}

ReadResult ReadArea(AreaModel& area, const std::string& path, StatusDisplay& status, MessageDisplay& messages,
                    RoomLayout layout)
{
    // The area keeps at most 255 characters of its path; a cut path would name another file.
    if (path.size() > decltype(area.AreaPath)::Capacity) {
        messages.ShowMessage(MessageKind::Error, "Cannot open " + path + ": the path is longer than " +
                                                     std::to_string(decltype(area.AreaPath)::Capacity) +
                                                     " characters.");
        return ReadResult::CannotOpen;
    }
    FileByteSource file(path);
    if (!file.IsOpen()) {
        messages.ShowMessage(MessageKind::Error, "Cannot open " + path + ": " + file.Error() + ".");
        return ReadResult::CannotOpen;
    }
    // The lines of long texts are kept whole; the reader cuts the others.
    LineSource lines(file, LongText::Capacity);
    return ReadCounted(area, lines, path, status, messages, layout);
}

ReadResult ReadAreaText(AreaModel& area, std::string_view text, const std::string& path, StatusDisplay& status,
                        MessageDisplay& messages, RoomLayout layout)
{
    LineSource lines(text, LongText::Capacity);
    return ReadCounted(area, lines, path, status, messages, layout);
}

}  // namespace tirnel
