#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

// The resets of a room that the reset editor's drops do not make: the room's randomised exits
// ("R"), the order of a list, and the limits of object resets. Each change marks the area.

// How many of room i's first exits (by direction) a server shuffles at each reset: the count of
// its "R" line as stored (outside 0 to 6 too), 0 without one or when the count is no number.
int RoomShuffle(const AreaModel& area, int i);
// What a server makes of a count outside 0 to 6 (it stops at the line); empty for one it takes.
std::string ShuffleNote(int count);
// Sets it: 0 takes the room's "R" line away, 1 to 6 writes one (the room's vnum and the count).
// False when the count is outside 0 to 6, or a new line finds the reset table full.
bool SetRoomShuffle(AreaModel& area, int i, int count);

// What came of a move: done, nothing to do (a place outside the list, or the same place), or
// refused because a "P" line would come before every line that makes its container, so that a
// server would put nothing in (the vnums of that "P": its object and its container).
struct MoveOutcome {
    enum class Result { Moved, Nothing, PutBeforeContainer };
    Result What = Result::Nothing;
    std::string Object, Container;
};

// Moves the reset at place `from` of a list of room i's tree (its top level, a mobile's
// equipment or inventory, or a container's contents) to place `to` (0-based), with what hangs
// under it. A server runs a room's resets in their order, so the reset line moves too: before the
// line of the reset it now comes before, or after the last one of the list; a mobile's "E" and
// "G" lines stay behind it. Refused, nothing changes.
MoveOutcome MoveReset(AreaModel& area, int i, ResetList& list, int from, int to);
// The warning for a refused move: "This order cannot run on a server: a gem would go into a bag
// before the bag is made."
std::string MoveMessage(const AreaModel& area, const MoveOutcome& outcome);

// The limit of an object reset ("O", "G", "E", "P": its third argument) and the count of a "P".
// The keys typed into one field for one reset are one step of the history.
void SetResetLimit(AreaModel& area, TResetNode& node, std::string_view limit);
void SetPutCount(AreaModel& area, TResetNode& node, std::string_view count);

// The limits of a reset that a server uses, for its line in a list: " [world 2, room 1]" of a
// mobile; " [limit 1]" of a "G", "E" or "P" (none for -1, no limit; " [limit 60 (6)]" where the
// server takes 6) and a "P"'s count unless `withCount` is false (the container list shows it);
// nothing for an "O", whose limit a server reads and does not use.
std::string LimitsText(const TResetNode& node, bool withCount = true);

// What a server makes of the limit and count of a "G", "E" or "P", for the builder typing them;
// empty where it does as written. `keeper`: the "G" or "E" is given to a shopkeeper.
std::string LimitNote(const TResetNode& node, bool keeper);
// Whether the mobile of that vnum keeps one of the area's shops.
bool KeepsShop(const AreaModel& area, std::string_view mobile);

// A line for each door reset of room i: "door north: closed", "door east: locked".
std::vector<std::string> DoorResetLines(const AreaModel& area, int i);

}  // namespace tirnel
