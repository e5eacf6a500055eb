#pragma once

#include <cstdint>

#include "areafile/reporting.h"
#include "mapcore/map_state.h"
#include "model/area_model.h"

namespace tirnel {

// The operations on rooms from the map. Each one that changes what a save writes (rooms, exits,
// positions) marks the area modified.

// A new last room at the cursor on the current level, with the first free vnum of the header's
// range (see NewMobile). Returns its number, or 0 when the table is full.
int NewRoom(AreaModel& area, const MapState& state, std::string* problem = nullptr);

// A pair of exits between rooms s and t when they lie on one axis: north/south for the same X and
// level, east/west for the same Y and level, up/down for the same X and Y (the later test wins).
// Nothing happens for s = t, a room with 6 exits or rooms off every axis. Returns whether the
// exits were added.
bool ConnectRooms(AreaModel& area, int s, int t);

// Releases room i with all it owns, moves the rooms behind it forward and relinks every exit
// (under the status step "calculating room links"). Leaves no room current or selected.
void DeleteRoom(AreaModel& area, MapState& state, int i, StatusDisplay& status);

// Clears every room's links and computes them again from the exits' target vnums.
void RelinkRooms(AreaModel& area);

// Moves the selected room one level up (+20) or down (-20) and makes its level current.
// Returns false when no room is selected.
bool RaiseRoom(AreaModel& area, MapState& state);
bool LowerRoom(AreaModel& area, MapState& state);

// One step of dragging the selected room to drawing-area point (x, y): its position snapped to
// tens. Returns whether the room moved.
bool DragRoom(AreaModel& area, MapState& state, std::int32_t x, std::int32_t y);

// The end of a drag: the bounds widened to take in the selected room's position.
void EndRoomDrag(AreaModel& area, const MapState& state);

}  // namespace tirnel
