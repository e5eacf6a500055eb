#include <algorithm>
#include <cctype>

#include "areafile/automap.h"
#include "areafile/reader_state.h"
#include "model/text_ops.h"

namespace tirnel {

namespace {

void ReadExitValues(AreaReader& r, TExitRec& exit)
{
    exit.Description = r.ReadTildeText();
    exit.Keywords = r.NextTextLine();
    NextWords(r, exit.Locks, exit.KeyVnum, exit.ToVnum);
}

// The direction of an exit line, read as a server reads the number after the "D": blanks may come
// between ("D 0"), a sign may lead. -1 when there is no number; `end` is where it ends.
int ExitDirection(std::string_view line, std::size_t& end)
{
    std::size_t p = SkipBlanksFrom(line, std::min<std::size_t>(1, line.size()));
    const std::size_t start = p;
    if (p < line.size() && (line[p] == '+' || line[p] == '-'))
        ++p;
    const std::size_t digits = p;
    while (p < line.size() && std::isdigit(static_cast<unsigned char>(line[p])))
        ++p;
    end = p == digits ? FindBlankFrom(line, start) : p;
    return p == digits ? -1 : ParseNumber(line.substr(start, p - start));
}

// An exit block that the end of the file cut short gets the ends of what it lacks (its text's "~",
// its keywords' "~", the line of its values), so that a save reads back as the same block and
// not as the rest of the file.
void CloseExitBlock(std::vector<std::string>& lines)
{
    std::size_t i = 1;
    while (i < lines.size() && TextEndMark(lines[i]) == std::string_view::npos)
        ++i;
    if (i == lines.size())
        lines.emplace_back("~");
    ++i;
    while (i < lines.size() && lines[i].find('~') == std::string::npos)
        ++i;
    if (i == lines.size())
        lines.emplace_back("~");
    if (++i == lines.size())
        lines.emplace_back("");
}

// An exit block kept whole as its lines, from the "D" line on: `spare` takes its values.
void KeepExit(AreaReader& r, TRoomRec& room, bool serverReads)
{
    TKeptBlock& block = room.KeptBlocks.emplace_back();
    block.ServerReads = serverReads;
    block.Lines.emplace_back(r.line);
    TExitRec spare;
    r.Record(&block.Lines);
    ReadExitValues(r, spare);
    r.Record(nullptr);
    if (r.Past())
        CloseExitBlock(block.Lines);
}

void ReadExit(AreaReader& r, TRoomRec& room, std::string_view lead)
{
    std::size_t end = 0;
    const int d = ExitDirection(lead, end);
    // Named only in the messages, which are rare.
    const auto place = [&room] { return "room #" + room.Vnum.str(); };
    if (d < 0 || d >= DirectionCount) {
        r.Tally("exit direction", MessageKind::Warning, place(),
                {"1 exit with a direction other than 0 to 5 ({where}) is kept, but a Rom 2.4 server stops at it; "
                 "the Rom 2.4 form leaves it out.",
                 "{n} exits with a direction other than 0 to 5 ({where}) are kept, but a Rom 2.4 server stops at "
                 "them; the Rom 2.4 form leaves them out."});
        KeepExit(r, room, false);
        return;
    }
    if (room.ExitCount() >= DirectionCount) {
        // A room has six exits at most here; a server takes a further one as the exit of its
        // direction, the later one winning.
        r.Tally("exits", MessageKind::Warning, place(),
                {"1 exit beyond the six of a room ({where}) is kept and saved after the room's extra descriptions; "
                 "the doors window shows the first six.",
                 "{n} exits beyond the six of a room ({where}) are kept and saved after the rooms' extra "
                 "descriptions; the doors window shows the first six."});
        KeepExit(r, room, true);
        return;
    }
    room.ExitPresent[d] = true;
    if (room.Exits.Empty())
        room.Exits.ReserveAll();
    TExitRec* exit = room.Exits.Add();
    exit->Direction = static_cast<std::int16_t>(d);
    ReadExitValues(r, *exit);
}

void ReadExtra(AreaReader& r, TRoomRec& room)
{
    TExtraDesc* extra = room.Extras.Add();
    if (!extra) {
        r.Tally("room extras", MessageKind::Warning, "room #" + room.Vnum.str(),
                {"1 extra description beyond the first 32 of a room ({where}) is kept and saved; the extras window "
                 "shows the first 32.",
                 "{n} extra descriptions beyond the first 32 of a room ({where}) are kept and saved; the extras "
                 "window shows the first 32."});
        extra = &room.KeptExtras.emplace_back();
    }
    extra->Keywords = r.NextTextLine();
    extra->Text = r.ReadTildeText();
}

std::string_view SkipBlanks(std::string_view s)
{
    return s.substr(SkipBlanksFrom(s));
}

// A room has one clan. A second clan line (in either form) replaces the first, as later lines of
// a room do; a stock server refuses such a room, so the builder is told.
void SetClan(AreaReader& r, TRoomRec& room, std::string_view name)
{
    if (!room.Clan.empty())
        r.Tally("second clan", MessageKind::Warning, "room #" + room.Vnum.str(),
                {"1 room has a second clan line ({where}); it replaces the first.",
                 "{n} second clan lines ({where}) replace the first clan of their rooms."});
    room.Clan = name;
}

void KeepRoomLine(AreaReader& r, TRoomRec& room)
{
    room.KeptBlocks.emplace_back().Lines.emplace_back(r.line);
    r.Tally("room kept lines", MessageKind::Warning, "room #" + room.Vnum.str(), KeptForeignLines);
}

// One line between the extra descriptions and the "S" line; `lead` is the line from its letter on.
void ReadRoomLine(AreaReader& r, TRoomRec& room, std::string_view lead)
{
    Words w(lead);
    const std::string_view first = w.Next();
    switch (lead[0]) {
    case 'K': {
        const std::string_view tag = w.Next().substr(0, 3);
        if (tag == "XYZ" || tag == "xyz") {
            room.HasCoords = true;
            r.area.PositionsInFile = true;
            room.X = ParseNumber(w.Next());
            room.Y = ParseNumber(w.Next());
            room.Z = ParseNumber(w.Next());
            return;
        }
        break;
    }
    case 'M':
        room.Mana = w.Next();
        w.Next();
        room.Heal = w.Next();
        return;
    case 'H':
        // The server reads the two rates by their letters in any order: "H 110 M 90".
        room.Heal = w.Next();
        if (w.Next() == "M")
            room.Mana = w.Next();
        return;
    case 'X': {
        TRoomXLine* x = room.XLines.Add();
        if (!x) {
            r.Tally("x lines", MessageKind::Warning, "room #" + room.Vnum.str(),
                    {"1 X line beyond the first 32 of a room ({where}) was left out.",
                     "{n} X lines beyond the first 32 of a room ({where}) were left out."});
            return;
        }
        x->Text = w.Next();
        for (auto& v : x->Values)
            v = w.Next();
        return;
    }
    case 'O':
        // The server's owner line, "O name~".
        if (first == "O") {
            room.Owner = r.TextLine(w.Rest());
            return;
        }
        break;
    case 'C':
        // The server's clan line, "C name~"; the name is read as the server reads a text, from its
        // first character that is not blank. It does not run on over the next lines: a clan line
        // without its "~" would take in the rest of the room, and a server stops on it anyway.
        if (first == "C") {
            const std::string_view rest = SkipBlanks(w.Rest());
            SetClan(r, room, r.StandInForTildes(rest.substr(0, std::min(rest.rfind('~'), rest.size()))));
            return;
        }
        break;
    default:
        if (lead.starts_with("clan")) {
            const std::string_view name = w.Next();
            SetClan(r, room, r.StandInForTildes(name.substr(0, name.empty() ? 0 : name.size() - 1)));
            return;
        }
        break;
    }
    KeepRoomLine(r, room);
}

void ReadRoom(AreaReader& r, TRoomRec& room)
{
    {
        Words w(r.line);
        const std::string_view vnum = w.Next();
        room.Vnum = vnum.substr(vnum.empty() ? 0 : 1);
        r.InRecord("room #", room.Vnum);
        const std::string_view x = w.Next();
        room.HasCoords = !x.empty();
        if (room.HasCoords) {
            room.X = ParseNumber(x);
            room.Y = ParseNumber(w.Next());
            room.Z = ParseNumber(w.Next());
        }
    }
    room.Name = r.NextTextLine();
    room.Description = r.ReadTildeText();
    r.Next();
    {
        Words w(r.line);
        room.AreaNumber = w.Next();
        room.RoomFlags = w.Next();
        room.Sector = w.Next();
    }

    // Exit and extra blocks usually come first, but the server takes them anywhere before the
    // "S" line, and stock rooms have them after their "H"/"M" lines or exits after extras. It
    // reads each line's letter after any blanks or tabs, so "  D0" is an exit and " S" the end.
    r.Next();
    for (;;) {
        const std::string_view lead = Lead(r.line);
        if (r.Past() || lead.starts_with('S'))
            break;
        if (lead.starts_with('D'))
            ReadExit(r, room, lead);
        else if (lead.starts_with('E'))
            ReadExtra(r, room);
        else if (!lead.empty())
            ReadRoomLine(r, room, lead);
        r.Next();
    }
}

}  // namespace

void ReadRooms(AreaReader& r)
{
    // Rooms read before are replaced, and so are the reset trees and door states that a
    // "#RESETS" section hung on them: those become reset lines again, so that a save keeps them.
    for (auto& line : r.area.Resets)
        line->Unplaced = true;
    for (const auto& room : r.area.Rooms)
        for (const TExitRec& exit : room->Exits)
            if (exit.DoorState != "0" && !r.area.Resets.Full()) {
                TResetRec& line = *r.area.Resets.AppendNew();
                line.Command = "D";
                line.Args[0] = "0";
                line.Args[1] = room->Vnum;
                line.Args[2] = std::to_string(exit.Direction);
                line.Args[3] = exit.DoorState;
                line.Comment = exit.DoorComment;
                line.Order = exit.DoorOrder;
            }
    ReadRecordSection(r, r.area.Rooms, ReadRoom, "too many rooms", TooManyRooms);
    r.Step("calculating room links");
    LinkRooms(r.area);
    if (r.layout == RoomLayout::Placed) {
        r.Step("automapping");
        AutoMap(r.area);
    } else if (r.layout == RoomLayout::Deferred) {
        r.area.RoomsAwaitLayout = true;
        r.area.LayOutRooms = PlaceRooms;
    }
}

}  // namespace tirnel
