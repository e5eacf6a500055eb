#include "areafile/reader.h"

#include <algorithm>

#include "areafile/reader_state.h"
#include "model/line_source.h"

namespace tirnel {

namespace {

struct Section {
    std::string_view prefix;
    std::string_view status;
    void (*read)(AreaReader&);
    std::string_view name;  // in messages about its lines
};

// In the order in which the main loop tries them on the current line.
constexpr Section Sections[] = {
    {"#TOWN", "reading Town", ReadTown, "the town"},
    {"#HELP", "reading Helps", ReadHelps, "the helps"},
    {"#MOBI", "reading Mobiles", ReadMobiles, "the mobiles"},
    {"#OBJE", "reading Objects", ReadObjects, "the objects"},
    {"#ROOM", "reading Rooms", ReadRooms, "the rooms"},
    {"#RESE", "reading Resets", ReadResets, "the resets"},
    {"#SHOP", "reading Shops", ReadShops, "the shops"},
    {"#SPEC", "reading Specials", ReadSpecials, "the specials"},
    {"#TRIG", "reading Triggers", ReadTriggers, "the triggers"},
};

bool IsSectionLine(const AreaReader& r)
{
    if (r.line == "#$")
        return true;
    for (const Section& s : Sections)
        if (r.Starts(s.prefix))
            return true;
    return false;
}

// A "#" line of another format ("#SOCIALS" and the like): its lines are passed over up to the
// next section that this program reads. The first such section of a file is named in a warning;
// a file of many would otherwise stop the builder with a box for each.
void SkipUnknownSection(AreaReader& r, MessageDisplay& messages, const std::string& path, bool& warned)
{
    if (r.Starts("#$")) {
        // Most likely the end line with blanks behind it, which does not end the file.
        messages.ShowMessage(MessageKind::Warning,
                             "Line " + std::to_string(r.LineNumber()) + " of " + path +
                                 " is \"#$\" with more after it, which does not end the file; the lines after it "
                                 "were skipped up to the next section.");
    } else if (!warned) {
        const std::string name(r.line.substr(0, r.line.find_first_of(" \t")));
        messages.ShowMessage(MessageKind::Warning, "The section " + name + " of " + path + " (line " +
                                                       std::to_string(r.LineNumber()) +
                                                       ") is not one this editor reads; its lines were skipped.");
        warned = true;
    }
    while (r.NextWhole() && !IsSectionLine(r)) {
    }
}

ReadResult ReadFrom(AreaModel& area, LineSource& lines, const std::string& path, StatusDisplay& status,
                    MessageDisplay& messages)
{
    DiscardArea(area);
    area.TownPresent = false;
    status.ShowStatus("input file: " + path);
    status.SetStatusStep("reading Area-Header");

    AreaReader r(area, lines, status, messages);
    const auto fail = [&](const std::string& text) {
        status.HideStatus();
        messages.ShowMessage(MessageKind::Error, text);
    };
    const auto readError = [&] { return "Cannot read " + path + ": " + lines.Error() + ". What was read is kept."; };

    r.Next();
    if (!r.Starts("#AREA")) {
        if (lines.Failed())
            fail(readError());
        else
            fail("This is not a valid area file !");
        return ReadResult::NotAnArea;
    }
    ReadHeader(r);

    bool unknownWarned = false;
    for (;;) {
        r.SkipToHash();
        // The last line of the file is still examined: files commonly end right after "#$".
        if (!r.First('#')) {
            fail(lines.Failed() ? readError() : std::string("Unsuspected end of file!"));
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
            }
        }
        if (r.line == "#$") {
            status.SetStatusStep("reading End of File");
            status.HideStatus();
            area.AreaPath = path;
            return ReadResult::Complete;
        }
        if (!matched && r.First('#'))
            SkipUnknownSection(r, messages, path, unknownWarned);
    }
}

}  // namespace

void ReadHeader(AreaReader& r)
{
    TAreaHeader& h = r.area.AreaHeader;
    h.FileName = r.NextTextLine();
    h.Name = r.NextTextLine();
    h.Command = r.NextTextLine();
    r.Next();
    h.Vnums = r.line;
    r.Next();
}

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
    r.Next();
    // The end line is taken as the help line's words are, with blanks or tabs before the 0 and a
    // tab after it: otherwise a help of level 0 whose keywords begin with "$" would be saved as
    // "0 $" and end the helps there when read back.
    while (!IsHelpsEndLine(r.line) && !r.Past()) {
        if (helps.Full()) {
            r.Report("helps", MessageKind::Error, "Too many helps, input ignored");
            r.Next();
            continue;
        }
        THelpRec& help = *helps.AppendNew();
        Words w(r.line);
        help.Level = w.Next();
        help.Keywords = r.TextLine(w.Rest());
        help.Text = r.ReadTildeText();
        r.Next();
    }
    r.Next();
}

ReadResult ReadArea(AreaModel& area, const std::string& path, StatusDisplay& status, MessageDisplay& messages)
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
    return ReadFrom(area, lines, path, status, messages);
}

ReadResult ReadAreaText(AreaModel& area, std::string_view text, const std::string& path, StatusDisplay& status,
                        MessageDisplay& messages)
{
    LineSource lines(text, LongText::Capacity);
    return ReadFrom(area, lines, path, status, messages);
}

}  // namespace tirnel
