/*
 * Moves the area's vnums to a new start by adding one step to the numbers inside its present
 * range. RenumberArea works in two stages: it first checks the target, the records and the
 * references, and refuses without touching anything; then it changes records, references and
 * header under a Change for the undo. The range comes from AreaVnumRange, and both stages must use
 * the range as it was before the move.
 */
#include "vnums/renumber.h"

#include <algorithm>
#include <optional>

#include "document/document.h"
#include "vnums/change.h"
#include "model/text_ops.h"
#include "vnums/find.h"
#include "vnums/refs.h"

namespace tirnel {

namespace {

std::string RangeText(std::int32_t first, std::int32_t last)
{
    return std::to_string(first) + "-" + std::to_string(last);
}

// The two number words of the header's vnums line, where they stand in it.
struct HeaderNumbers {
    std::size_t start[2] = {0, 0};
    std::size_t length[2] = {0, 0};
    std::int32_t value[2] = {0, 0};
};

// Notes where each number stands, so that they can later be replaced in place. " 3000 3099" gives
// starts 1 and 6, both of length 4. Text after the second number is ignored; a missing word, a
// word that is no number or a first above the second gives no result.
std::optional<HeaderNumbers> ReadHeaderNumbers(std::string_view text)
{
    HeaderNumbers h;
    std::size_t p = 0;
    for (int k = 0; k < 2; ++k) {
        while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
            ++p;
        const std::size_t start = p;
        while (p < text.size() && text[p] != ' ' && text[p] != '\t')
            ++p;
        const std::string_view word = text.substr(start, p - start);
        if (word.empty() || !IsNumber(word))
            return std::nullopt;
        h.start[k] = start;
        h.length[k] = word.size();
        h.value[k] = ParseNumber(word);
    }
    if (h.value[0] > h.value[1])
        return std::nullopt;
    return h;
}

// Widens one span over several tables: `any` is carried from call to call, and while it is false
// the first number replaces the starting zeros, which would otherwise pull the low end to 0.
template <class TableT>
bool Records(const TableT& table, std::int32_t& low, std::int32_t& high, bool& any)
{
    for (const auto& r : table) {
        if (!IsNumber(r->Vnum.view()))
            continue;
        const std::int32_t v = ParseNumber(r->Vnum.view());
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    }
    return any;
}

// The first mobile, object or room whose vnum the range cannot move: no number, or outside it.
template <class TableT>
const char* Unmovable(const TableT& table, const AreaRange& range, std::string& vnum)
{
    for (const auto& r : table) {
        const std::string_view v = r->Vnum.view();
        if (!IsNumber(v)) {
            vnum = v;
            return "has no number for a vnum";
        }
        const std::int32_t n = ParseNumber(v);
        if (n < range.First || n > range.Last) {
            vnum = v;
            return "lies outside the area's vnums";
        }
    }
    return nullptr;
}

// Works on a record's vnum and on a reference alike, and tells whether it wrote, so callers can
// count. With range 3000-3099 and step 2000, "3005" becomes "5005", while 3200, being another
// area's, stays.
template <class Field>
bool Move(Field& field, const AreaRange& range, std::int32_t step)
{
    const std::string_view v = field.view();
    if (!IsNumber(v))
        return false;
    const std::int32_t n = ParseNumber(v);
    // 0 and -1 stand for "none" (no key, nowhere) in every field that names a vnum.
    if (n <= 0 || n < range.First || n > range.Last)
        return false;
    field = std::to_string(n + step);
    return true;
}

}  // namespace

bool AreaVnumRange(const AreaModel& area, AreaRange& range)
{
    // The header's numbers win over the records' own span, and FromHeader tells RenumberArea to
    // rewrite them afterwards. Without them the span of mobiles, objects and rooms is used; if
    // that is empty too, `range` is left as it was.
    if (const auto h = ReadHeaderNumbers(area.AreaHeader.Vnums.view())) {
        range = {h->value[0], h->value[1], true};
        return true;
    }
    bool any = false;
    std::int32_t low = 0, high = 0;
    Records(area.Mobs, low, high, any);
    Records(area.Objs, low, high, any);
    Records(area.Rooms, low, high, any);
    if (!any)
        return false;
    range = {low, high, false};
    return true;
}

// `range` is the one before the move. The walk hands out each field once, which matters when old
// and new ranges overlap: with step 50, 3010 becomes 3060, still inside 3000-3099, and must not
// move again.
int MoveReferences(AreaModel& area, const AreaRange& range, std::int32_t step)
{
    int moved = 0;
    if (step == 0)
        return 0;
    Change edit(area, "renumber the area");
    ForEachVnumRef(area, [&](const VnumSite& site, auto& field) {
        // The touch comes before the move, so that an undo gets the old text.
        TouchSite(edit, area, site);
        moved += Move(field, range, step);
    });
    return moved;
}

RenumberResult RenumberArea(AreaModel& area, std::int32_t first)
{
    RenumberResult result;
    const auto refuse = [&result](std::string message) {
        result.refused = true;
        result.message = std::move(message);
        return result;
    };
    AreaRange range;
    if (!AreaVnumRange(area, range))
        return refuse("The area has no vnums to move.");
    // Reckoned in 64 bits, since a start near the 32-bit limit would overflow. Moving 3000-3099 to
    // 5000 gives 5099. The text for the messages is capped, because it is built before the limit
    // is checked.
    const std::int64_t last = std::int64_t{first} + (range.Last - range.First);
    const std::string target = RangeText(first, static_cast<std::int32_t>(std::min<std::int64_t>(last, INT32_MAX)));
    // The range may start at 0 (limbo's does), its records not.
    std::int32_t lowest = range.Last;
    const auto lowestOf = [&lowest](const auto& table) {
        for (const auto& r : table)
            if (IsNumber(r->Vnum.view()))
                lowest = std::min(lowest, ParseNumber(r->Vnum.view()));
    };
    lowestOf(area.Mobs);
    lowestOf(area.Objs);
    lowestOf(area.Rooms);
    // The lowest record must land on 1 or above, even where the range itself starts at 0: a range
    // 0-99 whose lowest record is 1 may start at 0, but one whose lowest record is 0 may not.
    if (first < 0 || last > HighestVnum || std::int64_t{lowest} - range.First + first < 1)
        return refuse("The vnums " + target + " do not fit: a server holds vnums from 1 to " +
                      std::to_string(HighestVnum) + ".");
    std::string vnum;
    // The records first, in the order of the file.
    const char* why = nullptr;
    const char* kind = nullptr;
    // The assignments inside the conditions are meant: the first table with a reason ends the
    // chain, and `kind` then names the table that `why` and `vnum` belong to.
    if ((why = Unmovable(area.Mobs, range, vnum)))
        kind = "Mobile";
    else if ((why = Unmovable(area.Objs, range, vnum)))
        kind = "Object";
    else if ((why = Unmovable(area.Rooms, range, vnum)))
        kind = "Room";
    if (why)
        return refuse(std::string(kind) + " " + vnum + " " + why + " " + RangeText(range.First, range.Last) +
                      ": the area cannot move to " + target + ".");

    // A vnum of another area that the new range would take.
    const AreaRange moved{first, static_cast<std::int32_t>(last), false};
    std::optional<FoundItem> clash;
    std::string clashVnum;
    ForEachVnumRef(area, [&](const VnumSite& site, const auto& field) {
        if (clash || !IsNumber(field.view()))
            return;
        const std::int32_t n = ParseNumber(field.view());
        // Catches a reference that leads out of the area now but would afterwards hit one of its
        // own vnums. Moving 3000-3099 to 5000, an exit to 5010 clashes. With an overlapping target
        // of 3050, 3120 clashes but 3060 does not, as it belongs to the old range and moves along.
        if (n > 0 && (n < range.First || n > range.Last) && n >= moved.First && n <= moved.Last) {
            clash = DescribeSite(area, site);
            clashVnum = field.view();
        }
    });
    if (clash)
        return refuse("The vnums " + target + " hold " + clashVnum + ", which the " + PlaceText(*clash) +
                      " names in another area: the area cannot move there.");

    const std::int32_t step = first - range.First;
    // Leaves before the Change is opened, so a move to the same place adds no step to the history.
    if (step == 0) {
        result.message = "The area has the vnums " + target + " already.";
        return result;
    }
    Change edit(area, "renumber the area to " + target);
    const auto moveRecords = [&](auto& table) {
        // Move decides for each record by itself, so a trigger without a number inside the range
        // keeps its vnum and is not counted.
        for (auto& r : table) {
            edit.Touch(*r);
            result.records += Move(r->Vnum, range, step);
        }
    };
    moveRecords(area.Mobs);
    moveRecords(area.Objs);
    moveRecords(area.Rooms);
    moveRecords(area.Triggers);
    result.references = MoveReferences(area, range, step);
    if (range.FromHeader) {
        // The two numbers in their places, whatever else the line holds.
        const auto h = ReadHeaderNumbers(area.AreaHeader.Vnums.view());
        // The header has not changed since the range was read from it, so the numbers are found
        // again. The second is replaced first, because a new length of the first would shift it:
        // in "900 999" moved to 1000, the second word goes from position 4 to 5.
        std::string line = area.AreaHeader.Vnums.str();
        line.replace(h->start[1], h->length[1], std::to_string(range.Last + step));
        line.replace(h->start[0], h->length[0], std::to_string(range.First + step));
        edit.TouchHeader();
        area.AreaHeader.Vnums = line;
    }
    result.message = "The area moved to the vnums " + target + ": " + std::to_string(result.records) +
                     (result.records == 1 ? " record and " : " records and ") + std::to_string(result.references) +
                     (result.references == 1 ? " reference." : " references.");
    return result;
}

}  // namespace tirnel
