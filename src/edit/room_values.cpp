/*
 * Converts a room's X lines to editable text and back, places a room by numbers, finds rooms that
 * share a cell, and joins kept lines for display. XLinesText and XLinesFrom are a pair: the first
 * leaves out empty values at the end of a line, the second fills them with "0". Only
 * SetRoomPosition changes the area, through a Change; the others just build their result.
 */
#include "edit/room_values.h"

#include <algorithm>

#include "areafile/words.h"
#include "document/document.h"

namespace tirnel {

namespace {

// The break goes before a line rather than after it, so the finished text does not end in one.
void AddLine(std::string& out, std::string_view line)
{
    if (!out.empty())
        out += "\r\n";
    out += line;
}

}  // namespace

std::string XLinesText(const TRoomData& room)
{
    std::string out;
    for (const auto& x : room.XLines) {
        const std::string_view words[] = {x.Text.view(),      x.Values[0].view(), x.Values[1].view(),
                                          x.Values[2].view(), x.Values[3].view(), x.Values[4].view()};
        // `last` is one past the last word that is not empty, so gaps are filled but the tail is
        // cut: text "a" with values "", "5", "", "", "" gives last = 3 and the line "a 0 5".
        std::size_t last = 0;
        for (std::size_t k = 0; k < std::size(words); ++k)
            if (!words[k].empty())
                last = k + 1;
        std::string line;
        for (std::size_t k = 0; k < last; ++k) {
            if (k > 0)
                line += ' ';
            line += words[k].empty() ? std::string_view("0") : words[k];
        }
        AddLine(out, line);
    }
    return out;
}

BoundedList<TRoomXLine, MaxListEntries> XLinesFrom(std::string_view text, int* leftOut)
{
    BoundedList<TRoomXLine, MaxListEntries> lines;
    int beyond = 0;
    std::size_t start = 0;
    // With `<=` the piece after the last line feed is read too. In "a\nb" the second piece ends at
    // 3, start becomes 4, past the size of 3, and the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Lines may end in CR LF or in LF alone; a CR left here would become part of the last
        // word.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        start = end + 1;
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        // Add gives null once the list is full. The loop goes on all the same, so that each
        // further line that is not blank is counted.
        TRoomXLine* x = lines.Add();
        if (!x) {
            ++beyond;
            continue;
        }
        Words w(line);
        // The line "a 3" gives the text "a" and the values 3, 0, 0, 0, 0, which XLinesText then
        // writes as "a 3 0 0 0 0".
        x->Text = w.Next();
        for (auto& v : x->Values) {
            v = w.Next();
            if (v.empty())
                v = "0";
        }
    }
    if (leftOut)
        *leftOut = beyond;
    return lines;
}

bool SetRoomPosition(AreaModel& area, int i, std::int32_t x, std::int32_t y, std::int32_t z)
{
    if (i < 1 || i > area.Rooms.Count())
        return false;
    TRoomRec& room = area.Rooms[i];
    // A room without coordinates is placed even where the numbers already match, because HasCoords
    // itself changes.
    if (room.HasCoords && room.X == x && room.Y == y && room.Z == z)
        return false;
    {
        Change edit(area, "move room " + room.Vnum.str());
        edit.Touch(room);
        room.HasCoords = true;
        room.X = x;
        room.Y = y;
        room.Z = z;
    }
    // Bounds only widen: the old position's share stays in them when an outlying room moves
    // inward.
    MapBounds& b = area.Bounds;
    b.MapMaxX = std::max(b.MapMaxX, x);
    b.MapMinX = std::min(b.MapMinX, x);
    b.MapMaxY = std::max(b.MapMaxY, y);
    b.MapMinY = std::min(b.MapMinY, y);
    return true;
}

std::vector<int> RoomsOnCell(const AreaModel& area, int i)
{
    std::vector<int> others;
    if (i < 1 || i > area.Rooms.Count())
        return others;
    const TRoomRec& room = area.Rooms[i];
    for (int k = 1; k <= area.Rooms.Count(); ++k) {
        const TRoomRec& other = area.Rooms[k];
        // HasCoords has to match as well, so a room never placed does not count as standing with a
        // placed one whose numbers happen to be equal.
        if (k != i && other.HasCoords == room.HasCoords && other.X == room.X && other.Y == room.Y && other.Z == room.Z)
            others.push_back(k);
    }
    return others;
}

std::string KeptLinesText(const TRoomData& room)
{
    std::string out;
    // Blocks run on without a mark between them; the text does not show where one ends.
    for (const TKeptBlock& block : room.KeptBlocks)
        for (const std::string& line : block.Lines)
            AddLine(out, line);
    return out;
}

std::string KeptLinesText(const TMobRec& mob)
{
    std::string out;
    for (const TKeptLine& line : mob.KeptLines)
        AddLine(out, line.Text);
    return out;
}

std::string KeptLinesText(const TObjRec& obj)
{
    std::string out;
    for (const TKeptLine& line : obj.KeptLines)
        AddLine(out, line.Text);
    return out;
}

}  // namespace tirnel
