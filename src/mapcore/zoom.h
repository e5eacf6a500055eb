#pragma once

#include <cstdint>
#include <string>

#include "mapcore/map_state.h"
#include "model/area_model.h"

namespace tirnel {

// The zooms the map offers, in percent; Fit may land between them.
constexpr int MinZoom = 25;
constexpr int MaxZoom = 800;
constexpr int ZoomSteps[] = {25, 35, 50, 70, 100, 150, 200, 300, 400, 600, 800};

// The next step above or below a zoom (the zoom itself at the ends).
int ZoomIn(int zoom);
int ZoomOut(int zoom);

// The rectangle the rooms take on the map at zoom 100, their squares and level shifts included;
// with `level` set, only the rooms of that level. Empty (Valid false) without such rooms.
struct MapExtent {
    bool Valid = false;
    std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
MapExtent ExtentOfRooms(const AreaModel& area, const std::int32_t* level = nullptr);

// The zoom (clamped to MinZoom..MaxZoom) at which the extent fits a view of the given size with a
// margin of 10 pixels a side.
int FitZoom(const MapExtent& extent, std::int32_t viewWidth, std::int32_t viewHeight);

// Sets the zoom and moves the origin so that the map point under the drawing-area point (x, y)
// stays under it. Remembers the zoom for the area's path.
void ZoomAround(AreaModel& area, MapState& state, int zoom, std::int32_t x, std::int32_t y);

// The zoom an area opens with: the one it had when last shown, or the state's NewAreaZoom.
int ZoomOfArea(const MapState& state, const std::string& path);

// The room nearest the top-left of the bounds stands this far in from the view's edges at the
// view's home position: 10 pixels at zoom 100, more once the squares grow.
std::int32_t HomeMargin(int zoom);

// The origin of the home position: the bounds' top-left a margin in from the view's top-left.
void HomeOrigin(AreaModel& area, const MapState& state);

// The scroll bars over the map at the state's zoom: positions are the negated origin; the range
// runs from the rooms' left (top) less a margin to where their right (bottom) plus the margin
// meets the view's edge, and takes in the home position and the origin as it stands; a page is
// the view. Positions are clamped into the ranges.
void SetupZoomedScrollRanges(const AreaModel& area, const MapState& state, std::int32_t viewWidth,
                             std::int32_t viewHeight, ScrollBarRange& hbar, ScrollBarRange& vbar);

// The origin that puts room i in the middle of a view of the given size.
void CentreOnRoom(AreaModel& area, const MapState& state, int i, std::int32_t viewWidth, std::int32_t viewHeight);

// The origin that puts the middle of the extent in the middle of the view.
void CentreOnExtent(AreaModel& area, const MapState& state, const MapExtent& extent, std::int32_t viewWidth,
                    std::int32_t viewHeight);

}  // namespace tirnel
