#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

// The resets of a room that the reset editor's drops do not make: the room's randomised exits
// ("R"), the order of a list, and the limits of object resets. Each change marks the area.

// How many of room i's first exits (by direction) a server shuffles at each reset: the count of
// its "R" line, 0 without one.
int RoomShuffle(const AreaModel& area, int i);
// Sets it: 0 takes the room's "R" line away, 1 to 6 writes one (the room's vnum and the count).
// False when the count is outside 0 to 6, or a new line finds the reset table full.
bool SetRoomShuffle(AreaModel& area, int i, int count);

// Moves the reset at place `from` of a list of room i's tree (its top level, a mobile's
// equipment or inventory, or a container's contents) to place `to` (0-based), with what hangs
// under it. A server runs a room's resets in their order, so the reset line moves too: before the
// line of the reset it now comes before, or after the last one of the list.
void MoveReset(AreaModel& area, int i, ResetList& list, int from, int to);

// The limit of an object reset ("O", "G", "E", "P": its third argument) and the count of a "P".
void SetResetLimit(AreaModel& area, TResetNode& node, std::string_view limit);
void SetPutCount(AreaModel& area, TResetNode& node, std::string_view count);

// The limits of a reset that a server uses, for its line in a list: " [world 2, room 1]" of a
// mobile; " [limit 1]" of a "G", "E" or "P" (none for -1, no limit) and a "P"'s count; nothing for
// an "O", whose limit a server reads and does not use.
std::string LimitsText(const TResetNode& node);

// A line for each door reset of room i: "door north: closed", "door east: locked".
std::vector<std::string> DoorResetLines(const AreaModel& area, int i);

}  // namespace tirnel
