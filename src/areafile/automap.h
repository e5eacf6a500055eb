#pragma once

#include "model/area_model.h"

namespace tirnel {

// Sets ExitTarget and ExitLinked of every room from the exits' target vnums. An exit to a vnum
// that several rooms share leads to the last of them; an exit out of the area stays unlinked.
void LinkRooms(AreaModel& area);

// Places every room that has no position (seeds down the Y axis at X = 0, their neighbours one
// step of 20 away in the exit's direction) and computes the map bounds.
void AutoMap(AreaModel& area);

// The recursive step of AutoMap: places the unplaced linked neighbours of room i, then theirs.
void PlaceNeighbours(AreaModel& area, int i);

}  // namespace tirnel
