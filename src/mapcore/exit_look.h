#pragma once

#include <string>

#include "model/area_model.h"

namespace tirnel {

// The direction an exit in direction d comes back from: north-south, east-west, up-down.
int Opposite(int d);

// The exit record of room `room` that its direction d stands for: the last one of that direction,
// as the links point to the newer of two. Null when the room has none.
const TExitRec* ExitOfDirection(const TRoomRec& room, int d);

// A connection of more than two steps, one whose target lies behind it (a north exit to a room
// not north of it), or an exit up or down to a room that does not lie straight above or below:
// drawn across the map it would cross other rooms, so the map draws a stub that names the target
// instead (up and down only their mark). False for exits that lead to no room of the area.
bool IsLongConnection(const AreaModel& area, int i, int d);

// What the map shows of the exit of room i in direction d.
struct ExitLook {
    bool Present = false;
    bool Linked = false;   // it leads to a room of this area (Target)
    bool Leaves = false;   // it leads out of the area (or to a room that is gone)
    bool OneWay = false;   // linked, and the target has no exit back to this room
    bool Long = false;     // see IsLongConnection
    bool Door = false;     // the exit has a door (its lock flags are not 0)
    int DoorState = 0;     // as its door reset sets it: 0 open, 1 closed, 2 locked
    int Target = 0;        // the room index while Linked
    std::string ToVnum;    // the vnum the exit names
};
ExitLook LookOfExit(const AreaModel& area, int i, int d);

}  // namespace tirnel
