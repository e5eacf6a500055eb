#pragma once

#include "model/area_model.h"

namespace tirnel {

// Sets ExitTarget and ExitLinked of every room from the exits' target vnums. An exit to a vnum
// that several rooms share leads to the last of them; an exit out of the area stays unlinked.
void LinkRooms(AreaModel& area);

// Places every room that has no position and computes the map bounds. Seeds go down the Y axis at
// X = 0, their neighbours one step of 20 away in the exit's direction; where that cell is taken,
// the room goes to a free cell near it, so no two placed rooms share a cell of one level, and the
// rooms then move where more of their exits come out one step long. Rooms with a position keep it.
// The same rooms and exits give the same layout every time.
void AutoMap(AreaModel& area);

}  // namespace tirnel
