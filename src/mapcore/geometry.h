#pragma once

#include <array>
#include <cstdint>

#include "mapcore/map_state.h"
#include "model/area_model.h"

namespace tirnel {

// Half the side of a room's square on the map.
constexpr int RoomHalf = 5;

// How far a room is drawn to the right and up for its level: a quarter of Z, halves to even.
std::int32_t ZShift(std::int32_t z);

// A length of the map in screen pixels at a zoom in percent, to the nearest pixel.
std::int32_t ScaledLength(std::int32_t v, int zoom);

// Centre of room i's square on screen, with the level shift and the zoom (saturated to 32 bits).
struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
ScreenPoint RoomCentre(const AreaModel& area, const MapState& state, const TRoomRec& room);

// Where and how large the map is drawn: the view's origin and zoom, or a picture's own.
struct MapFrame {
    std::int64_t OriginX = 0;
    std::int64_t OriginY = 0;
    int Zoom = 100;
    bool LongConnects = true;
};
MapFrame FrameOf(const AreaModel& area, const MapState& state);
ScreenPoint CentreIn(const MapFrame& frame, const TRoomRec& room);
std::array<std::array<std::int32_t, 2>, 5> SquareIn(const MapFrame& frame, const TRoomRec& room);
// The line of the exit of room i in direction d (present) in the frame: x1, y1, x2, y2.
std::array<std::int32_t, 4> ExitLineIn(const AreaModel& area, const MapFrame& frame, int i, int d);

// Room i's square and the line of its exit in direction d as the view draws them now. They are
// computed from the room's position, the origin and the zoom wherever they are needed (painting,
// hit tests), so they follow every change of the area, an undo included, with nothing kept up.
using RoomBox = std::array<std::array<std::int32_t, 2>, 5>;
using ExitLine = std::array<std::int32_t, 4>;
RoomBox Box(const AreaModel& area, const MapState& state, int i);
// A 10-pixel stub for a linked exit, a 5-pixel stub for one that leaves the area, or up to the
// target with long connects unless the connection is a long one. Lengths are those of zoom 100,
// scaled.
ExitLine ExitLines(const AreaModel& area, const MapState& state, int i, int d);

// Whether a press at (x, y) lies inside or on the border of the selected room's square.
bool PressInSelected(const AreaModel& area, const MapState& state, std::int32_t x, std::int32_t y);

// The room a click at (x, y) hits: strictly inside its square, the last one in table order, only
// the current level while the map is z-sensitive without shading. 0 for none.
int ClickHit(const AreaModel& area, const MapState& state, std::int32_t x, std::int32_t y);

// The room under drawing-area point (x, y) for a tooltip: as a click would hit, but a room of the
// current level wins over a faded one of another level drawn under it. 0 for none.
int HoverHit(const AreaModel& area, const MapState& state, std::int32_t x, std::int32_t y);

// Whether room i is drawn and can be clicked on the map as the state stands.
bool OnShownLevel(const MapState& state, const TRoomRec& room);

// The cursor cross moved to the multiple of 10 nearest the drawing-area point (x, y).
void SnapCursor(AreaModel& area, MapState& state, std::int32_t x, std::int32_t y);

// The map position (multiples of 10) that a room of level z dragged to drawing-area point (x, y)
// takes: the point less the origin, unzoomed, less the level shift, cut to tens toward zero.
ScreenPoint DragTarget(const AreaModel& area, const MapState& state, std::int32_t z, std::int32_t x, std::int32_t y);

// Where the cursor cross stands in the drawing area.
ScreenPoint CursorOnScreen(const AreaModel& area, const MapState& state);

// Width and height of the map from the bounds, the two bars' ranges, steps and clamped positions
// for a drawing area of the given size, and the origin that puts the top-left room 10 pixels in.
void SetupScrollRanges(AreaModel& area, std::int32_t viewWidth, std::int32_t viewHeight, ScrollBarRange& hbar,
                       ScrollBarRange& vbar);

}  // namespace tirnel
