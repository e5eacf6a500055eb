#pragma once

#include "model/area_model.h"

namespace tirnel {

// Changes to a room's exits and extra descriptions. Adding and deleting mark the area modified.

// A new exit in direction d at the end of room i's exits, as the exits dialog leaves an exit
// that the builder does not fill in: no keywords, no door ("0"), no key ("-1"), no target, no
// door reset, an empty description. Returns its slot, or 0 when the room has 6 exits.
int AddExit(AreaModel& area, int i, int direction);

// Removes exit `slot` of room i (the exits behind it move forward). The direction stays on the
// map while another exit of it remains; its link then follows that exit.
void DeleteExit(AreaModel& area, int i, int slot);

// ExitPresent, ExitLinked and ExitTarget of direction d of room i from the room's last exit of
// that direction (the one the exits dialog shows), its target found by vnum (the first room).
void RelinkDirection(AreaModel& area, int i, int direction);

// Whether an exit's Locks value makes it a door (1 to 4); a door reset needs one.
bool IsDoor(const TExitRec& exit);

// A new, empty extra description at the end of room i's. Returns its number, or 0 at 32.
int AddRoomExtra(AreaModel& area, int i);

// Removes extra description k of room i.
void DeleteRoomExtra(AreaModel& area, int i, int k);

}  // namespace tirnel
