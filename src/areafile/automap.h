#pragma once

#include <cstdint>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

// Places every room that has no position and computes the map bounds. Seeds go down the Y axis at
// X = 0, their neighbours one step of 20 away in the exit's direction; where that cell is taken,
// the room goes to a free cell near it, so no two placed rooms share a cell of one level, and the
// rooms then move where more of their exits come out one step long. Rooms with a position keep it.
// The same rooms and exits give the same layout every time.
void AutoMap(AreaModel& area);

// The positions AutoMap gives the rooms (index 0 unused), the area left as it is.
struct RoomPosition {
    std::int32_t X = 0, Y = 0, Z = 0;
};
std::vector<RoomPosition> AutoMapPositions(const AreaModel& area);

// Lays out the rooms of an area read with its layout left for later (RoomLayout::Deferred), once;
// nothing otherwise. What shows or changes positions calls it first: the map when it shows or
// exports, the document's door before any change. A save writes the same positions without it
// (AutoMapPositions), leaving the model as it is.
void PlaceRooms(AreaModel& area);

}  // namespace tirnel
