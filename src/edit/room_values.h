#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

// The values of a room that the fields above the map do not hold: its place on the map as
// numbers, its "X" lines as text, and who else stands on its cell.

// The room's X lines, one a line (CR LF between them) in the words a save writes after "X": the
// text and the five values, an empty value before a later one written as "0".
std::string XLinesText(const TRoomData& room);
// The lines of such a text as X lines, each read word by word as the reader reads an "X" line
// (words past the sixth are not kept, values not typed are "0"); blank lines give none. At most the list's capacity is
// taken; `leftOut` counts the lines beyond it.
BoundedList<TRoomXLine, MaxListEntries> XLinesFrom(std::string_view text, int* leftOut = nullptr);

// Places room i at (x, y) on level z through the document, as a drag would, and widens the map's
// bounds to take it in. Returns whether the room moved; false for no room.
bool SetRoomPosition(AreaModel& area, int i, std::int32_t x, std::int32_t y, std::int32_t z);

// The other rooms on room i's cell (the same x, y and level), in table order.
std::vector<int> RoomsOnCell(const AreaModel& area, int i);

// Lines this program keeps from another server's form, as they stand in the file, one a line
// (CR LF between them): a room's kept blocks, a mobile's or an object's kept lines.
std::string KeptLinesText(const TRoomData& room);
std::string KeptLinesText(const TMobRec& mob);
std::string KeptLinesText(const TObjRec& obj);

}  // namespace tirnel
