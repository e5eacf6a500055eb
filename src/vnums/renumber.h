#pragma once

// The whole area moved to a new range of vnums.

#include <cstdint>
#include <string>

#include "model/area_model.h"

namespace tirnel {

// The highest vnum a Rom 2.4 server holds (it keeps vnums in 16 bits).
constexpr std::int32_t HighestVnum = 32767;

struct AreaRange {
    std::int32_t First = 0;
    std::int32_t Last = 0;
    bool FromHeader = false;  // the header's vnums line gave it (else the records' lowest and highest)
};

// The area's range: the two numbers of the header's vnums line, or, without them, the lowest and
// highest vnum of its mobiles, objects and rooms. None when neither gives one.
bool AreaVnumRange(const AreaModel& area, AreaRange& range);

struct RenumberResult {
    bool refused = false;
    std::string message;  // why it was refused, or what was moved
    int records = 0;      // records given a new vnum
    int references = 0;   // references changed with them
};

// Moves every record of the area by the same step, so that its range starts at `first`: the
// mobiles, objects, rooms and triggers, the header's vnums line and every reference to a vnum of
// the range (the ones to a record the area lacks too). References to vnums outside the range, of
// other areas, stay as they are. Refused, with nothing changed, when a mobile, object or room has
// a vnum that is no number or lies outside the range, when the new range goes outside 1 to
// HighestVnum, or when it holds a vnum that the area names from another area. Marks the area
// modified when anything moved.
RenumberResult RenumberArea(AreaModel& area, std::int32_t first);

// Moves the references to vnums of `range` by `step`, and nothing else: for an area that names
// the records of another one that was renumbered. The number changed; marks the area when > 0.
int MoveReferences(AreaModel& area, const AreaRange& range, std::int32_t step);

}  // namespace tirnel
