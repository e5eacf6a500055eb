/*
 * Holds the rules for what counts as a reference and when two vnums are the same, which the walk
 * in the header and its callers share. ResetArgNames and SpecialVnum find the vnum inside a reset
 * and a special line; SameVnum compares; FindRecord goes from a vnum back to its record.
 */
#include "vnums/refs.h"

#include "model/text_ops.h"

namespace tirnel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Two empty texts are not the same vnum, so blank fields never match each other. Texts that are
// not numbers match only letter for letter.
bool SameVnum(std::string_view a, std::string_view b)
{
    if (a == b)
        return !a.empty();
    return IsNumber(a) && IsNumber(b) && ParseNumber(a) == ParseNumber(b);
}

// Finds the second word and keeps its place. "M 3000 spec_cast_mage" gives start 2 and length 4; a
// lone "M", or a first word like "Mob", leaves the length 0 and present() false.
SpecialVnum::SpecialVnum(BoundedText<255>& line) : line_(line)
{
    const std::string_view text = line.view();
    std::size_t p = 0;
    while (p < text.size() && IsBlank(text[p]))
        ++p;
    // Only "M" lines name a mobile; "*" lines are comments.
    if (p >= text.size() || text[p] != 'M' || (p + 1 < text.size() && !IsBlank(text[p + 1])))
        return;
    ++p;
    while (p < text.size() && IsBlank(text[p]))
        ++p;
    std::size_t end = p;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    start_ = p;
    length_ = end - p;
}

SpecialVnum& SpecialVnum::operator=(std::string_view vnum)
{
    std::string line = line_.str();
    line.replace(start_, length_, vnum);
    line_ = line;
    // The length is taken from the line as stored, so view() stays inside it even if the bounded
    // text kept less than it was given. Going from "3000" to "13000" makes it 5.
    length_ = std::min(vnum.size(), line_.size() - std::min(start_, line_.size()));
    return *this;
}

// `kind` may be set even when the answer is false, so look at the result first. In "O 0 3010 1
// 3001" argument 1 is the object and argument 3 the room.
bool ResetArgNames(char command, int arg, VnumKind& kind)
{
    switch (command) {
    case 'M':
        kind = arg == 1 ? VnumKind::Mobile : VnumKind::Room;
        return arg == 1 || arg == 3;
    case 'O':
        kind = arg == 1 ? VnumKind::Object : VnumKind::Room;
        return arg == 1 || arg == 3;
    case 'P':
        kind = VnumKind::Object;
        return arg == 1 || arg == 3;
    case 'G':
    case 'E':
        kind = VnumKind::Object;
        return arg == 1;
    case 'D':
    case 'R':
        kind = VnumKind::Room;
        return arg == 1;
    default: return false;
    }
}

std::string_view RecordVnum(const AreaModel& area, VnumKind kind, int index)
{
    switch (kind) {
    case VnumKind::Mobile: return area.Mobs[index].Vnum.view();
    case VnumKind::Object: return area.Objs[index].Vnum.view();
    case VnumKind::Room: break;
    }
    return area.Rooms[index].Vnum.view();
}

int RecordCount(const AreaModel& area, VnumKind kind)
{
    switch (kind) {
    case VnumKind::Mobile: return area.Mobs.Count();
    case VnumKind::Object: return area.Objs.Count();
    case VnumKind::Room: break;
    }
    return area.Rooms.Count();
}

int FindRecord(const AreaModel& area, VnumKind kind, std::string_view vnum)
{
    // The exact text first, as the editors' own lookups take it.
    int found = 0;
    switch (kind) {
    case VnumKind::Mobile: found = FindMob(area, vnum); break;
    case VnumKind::Object: found = FindObj(area, vnum); break;
    case VnumKind::Room: found = FindRoom(area, vnum); break;
    }
    if (found || !IsNumber(vnum))
        return found;
    // Only a number gets here, so "3001" still finds a record written "03001"; with several such
    // records the first in the table wins.
    for (int i = 1, n = RecordCount(area, kind); i <= n; ++i)
        if (SameVnum(RecordVnum(area, kind, i), vnum))
            return i;
    return 0;
}

std::string_view KindName(VnumKind kind, bool capital)
{
    switch (kind) {
    case VnumKind::Mobile: return capital ? "Mobile" : "mobile";
    case VnumKind::Object: return capital ? "Object" : "object";
    case VnumKind::Room: break;
    }
    return capital ? "Room" : "room";
}

}  // namespace tirnel
