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
    std::size_t p = std::min(line.find_first_not_of(" \t", 1), line.size());
    const std::size_t start = p;
    if (p < line.size() && (line[p] == '+' || line[p] == '-'))
        ++p;
    const std::size_t digits = p;
    while (p < line.size() && std::isdigit(static_cast<unsigned char>(line[p])))
        ++p;
    end = p == digits ? std::min(line.find_first_of(" \t", start), line.size()) : p;
    return p == digits ? -1 : ParseNumber(line.substr(start, p - start));
}

void ReadExit(AreaReader& r, TRoomRec& room)
{
    std::size_t end = 0;
    const int d = ExitDirection(r.line, end);
    TExitRec spare;
    TExitRec* exit = &spare;
    if (d < 0 || d >= DirectionCount) {
        r.Report("exit direction", MessageKind::Warning,
                 "Room #" + room.Vnum.str() + " has an exit line \"" + std::string(r.line.substr(0, std::max<std::size_t>(end, 2))) +
                     "\" (line " + std::to_string(r.LineNumber()) +
                     ") whose direction is not 0 to 5; that exit was left out.");
    } else if (room.ExitCount() >= DirectionCount) {
        r.Report("exits", MessageKind::Warning,
                 "Room #" + room.Vnum.str() + " has more than 6 exits; the rest were left out.");
    } else {
        room.ExitPresent[d] = true;
        if (room.Exits.Empty())
            room.Exits.ReserveAll();
        exit = room.Exits.Add();
        exit->Direction = static_cast<std::int16_t>(d);
    }
    ReadExitValues(r, *exit);
}

void ReadExtra(AreaReader& r, TRoomRec& room)
{
    TExtraDesc spare;
    TExtraDesc* extra = room.Extras.Add();
    if (!extra) {
        r.ReportFullList("room extras", "Room #" + room.Vnum.str(), "extra descriptions");
        extra = &spare;
    }
    extra->Keywords = r.NextTextLine();
    extra->Text = r.ReadTildeText();
}

std::string_view SkipBlanks(std::string_view s)
{
    return s.substr(std::min(s.find_first_not_of(" \t"), s.size()));
}

// A room has one clan. A second clan line (in either form) replaces the first, as later lines of
// a room do; a stock server refuses such a room, so the builder is told.
void SetClan(AreaReader& r, TRoomRec& room, std::string_view name)
{
    if (!room.Clan.empty())
        r.Report("second clan", MessageKind::Warning,
                 "Room #" + room.Vnum.str() + " has a second clan line (line " + std::to_string(r.LineNumber()) +
                     "); it replaces the first, \"" + room.Clan.str() + "\".");
    room.Clan = name;
}

// One line between the extra descriptions and the "S" line.
void ReadRoomLine(AreaReader& r, TRoomRec& room)
{
    Words w(r.line);
    const std::string_view first = w.Next();
    switch (r.line[0]) {
    case 'K': {
        const std::string_view tag = w.Next().substr(0, 3);
        if (tag == "XYZ" || tag == "xyz") {
            room.HasCoords = true;
            room.X = ParseNumber(w.Next());
            room.Y = ParseNumber(w.Next());
            room.Z = ParseNumber(w.Next());
        }
        return;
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
            r.ReportFullList("x lines", "Room #" + room.Vnum.str(), "X lines");
            return;
        }
        x->Text = w.Next();
        for (auto& v : x->Values)
            v = w.Next();
        return;
    }
    case 'O':
        // The server's owner line, "O name~".
        if (first == "O")
            room.Owner = r.TextLine(w.Rest());
        return;
    case 'C':
        // The server's clan line, "C name~"; the name is read as the server reads a text, from its
        // first character that is not blank. It does not run on over the next lines: a clan line
        // without its "~" would take in the rest of the room, and a server stops on it anyway.
        if (first == "C") {
            const std::string_view rest = SkipBlanks(w.Rest());
            SetClan(r, room, rest.substr(0, std::min(rest.rfind('~'), rest.size())));
        }
        return;
    default:
        if (r.Starts("clan")) {
            const std::string_view name = w.Next();
            SetClan(r, room, name.substr(0, name.empty() ? 0 : name.size() - 1));
        }
        return;
    }
}

void ReadRoom(AreaReader& r, TRoomRec& room)
{
    {
        Words w(r.line);
        const std::string_view vnum = w.Next();
        room.Vnum = vnum.substr(vnum.empty() ? 0 : 1);
        r.InRecord("room #" + room.Vnum.str());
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
    // "S" line, and stock rooms have them after their "H"/"M" lines or exits after extras.
    r.Next();
    while (!r.First('S') && !r.Past()) {
        if (r.First('D'))
            ReadExit(r, room);
        else if (r.First('E'))
            ReadExtra(r, room);
        else if (!r.line.empty())
            ReadRoomLine(r, room);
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
    ReadRecordSection(r, r.area.Rooms, ReadRoom, "rooms", "Too many rooms, input ignored");
    r.Step("calculating room links");
    LinkRooms(r.area);
    if (r.layout == RoomLayout::Placed) {
        r.Step("automapping");
        AutoMap(r.area);
    }
}

}  // namespace tirnel
