/*
 * Turns map units into pixels at a zoom and places the view over the map. A map point appears at
 * its scaled value plus the origin in the area's Bounds, and the functions that move the view
 * solve this for the origin in 64 bits and store it through Sat. ZoomAround changes zoom and
 * origin together; HomeOrigin and the two centring functions read state.Zoom, so the zoom must be
 * set before they run. The scroll ranges are worked out from the resulting origin and so come
 * last.
 */
#include "mapcore/zoom.h"

#include <algorithm>
#include <limits>

#include "mapcore/geometry.h"

namespace tirnel {

namespace {

constexpr std::int64_t Margin = 10;

// Out-of-range values stop at the nearest limit instead of wrapping to the other side of the map.
std::int32_t Sat(std::int64_t v)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// a / b to the nearest whole number, halves away from zero (b > 0).
std::int64_t RoundedDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

std::int64_t Scale(std::int64_t v, int zoom)
{
    // Adds a half and rounds down, so positions on both sides of zero round the same way. Division
    // cuts towards zero, hence the correction: -7 at zoom 25 gives -175 + 50 = -125, cut to -1 and
    // corrected to -2.
    const std::int64_t a = v * zoom + 50;
    return a / 100 - ((a % 100 != 0) && (a < 0));
}

// Room positions with their level shifts, the bounds taken in.
struct Span {
    std::int64_t lowX, highX, lowY, highY;
};

Span PositionSpan(const AreaModel& area)
{
    const MapBounds& b = area.Bounds;
    // Starting from the stored bounds gives an area without rooms a span too.
    Span s{b.MapMinX, b.MapMaxX, b.MapMinY, b.MapMaxY};
    for (const auto& room : area.Rooms) {
        const std::int64_t shift = ZShift(room->Z);
        s.lowX = std::min(s.lowX, room->X + shift), s.highX = std::max(s.highX, room->X + shift);
        s.lowY = std::min(s.lowY, room->Y - shift), s.highY = std::max(s.highY, room->Y - shift);
    }
    return s;
}

void SetupBar(ScrollBarRange& bar, std::int64_t low, std::int64_t high, std::int64_t home, std::int64_t current,
              std::int64_t margin, std::int32_t view)
{
    // Positions are the negated origin: position p shows screen pixels p .. p + view of the map.
    // The range takes in where the view stands now (a zoom around the pointer or Fit may put it
    // beyond the map's edges), so the bar never moves the view by itself.
    const std::int64_t min = std::min({low - margin, home, current});
    // The last position is where the map's right edge plus margin meets the view's edge: high 500,
    // margin 10 and view 300 give 210. For a view larger than the map that falls below min, so min
    // is among the candidates and the clamp below gets a valid range.
    const std::int64_t max = std::max({min, home, current, high + margin - view});
    bar.Minimum = Sat(min);
    bar.Maximum = Sat(max);
    bar.Position = std::clamp(bar.Position, bar.Minimum, bar.Maximum);
    bar.LargeChange = std::max<std::int32_t>(1, view);
    bar.SmallChange = 20;
}

}  // namespace

int ZoomIn(int zoom)
{
    // The steps ascend, so the first larger one is the next: 120 goes to 150.
    for (const int z : ZoomSteps)
        if (z > zoom)
            return z;
    return MaxZoom;
}

int ZoomOut(int zoom)
{
    // The last smaller step wins: 120 goes to 100, and 25 stays 25.
    int below = MinZoom;
    for (const int z : ZoomSteps)
        if (z < zoom)
            below = z;
    return below;
}

MapExtent ExtentOfRooms(const AreaModel& area, const std::int32_t* level)
{
    MapExtent e;
    for (const auto& room : area.Rooms) {
        if (level && room->Z != *level)
            continue;
        const std::int64_t shift = ZShift(room->Z);
        const std::int64_t x = std::int64_t{room->X} + shift, y = std::int64_t{room->Y} - shift;
        // The first room seeds the rectangle; starting from zeros would wrongly take in the map's
        // origin.
        if (!e.Valid) {
            e = {true, x, y, x, y};
            continue;
        }
        e.Left = std::min(e.Left, x), e.Right = std::max(e.Right, x);
        e.Top = std::min(e.Top, y), e.Bottom = std::max(e.Bottom, y);
    }
    if (e.Valid) {
        // Positions are the middles of the squares, so half a square is added on each side, once,
        // after the loop.
        e.Left -= RoomHalf, e.Top -= RoomHalf;
        e.Right += RoomHalf, e.Bottom += RoomHalf;
    }
    return e;
}

int FitZoom(const MapExtent& extent, std::int32_t viewWidth, std::int32_t viewHeight)
{
    if (!extent.Valid)
        return 100;
    const std::int64_t w = std::max<std::int64_t>(1, extent.Right - extent.Left);
    const std::int64_t h = std::max<std::int64_t>(1, extent.Bottom - extent.Top);
    const std::int64_t vw = std::max<std::int64_t>(1, std::int64_t{viewWidth} - 2 * Margin);
    const std::int64_t vh = std::max<std::int64_t>(1, std::int64_t{viewHeight} - 2 * Margin);
    // The tighter direction decides. An extent of 400 by 100 in a view of 420 by 220 allows 100
    // and 200 percent, so 100 is taken; the division rounds down so that the extent still fits.
    const std::int64_t zoom = std::min(vw * 100 / w, vh * 100 / h);
    return static_cast<int>(std::clamp<std::int64_t>(zoom, MinZoom, MaxZoom));
}

void ZoomAround(AreaModel& area, MapState& state, int zoom, std::int32_t x, std::int32_t y)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    // The old zoom is a divisor below, so zero or less counts as 100.
    const int old = state.Zoom > 0 ? state.Zoom : 100;
    MapBounds& b = area.Bounds;
    // The map point under (x, y) in hundredths of a unit, both steps rounded to the nearest: cut
    // off, every step in and back out moved the view a pixel further the same way.
    const std::int64_t mx = RoundedDiv((std::int64_t{x} - b.OriginX) * 10000, old);
    const std::int64_t my = RoundedDiv((std::int64_t{y} - b.OriginY) * 10000, old);
    // With x = 210, origin 10 and zoom 100 the point is 20000 hundredths; at zoom 200 it lies 400
    // pixels from the origin, which becomes 210 - 400 = -190.
    b.OriginX = Sat(std::int64_t{x} - RoundedDiv(mx * zoom, 10000));
    b.OriginY = Sat(std::int64_t{y} - RoundedDiv(my * zoom, 10000));
    state.Zoom = zoom;
    state.AreaZooms[std::string(area.AreaPath.view())] = zoom;
}

int ZoomOfArea(const MapState& state, const std::string& path)
{
    const auto found = state.AreaZooms.find(path);
    const int zoom = found != state.AreaZooms.end() ? found->second : state.NewAreaZoom;
    return std::clamp(zoom, MinZoom, MaxZoom);
}

// Half a square plus 5 pixels: the origin places a room's middle, so the square itself stays clear
// of the edge.
std::int32_t HomeMargin(int zoom) { return std::max<std::int32_t>(10, ScaledLength(RoomHalf, zoom) + 5); }

void HomeOrigin(AreaModel& area, const MapState& state)
{
    const std::int64_t m = HomeMargin(state.Zoom);
    area.Bounds.OriginX = Sat(m - Scale(area.Bounds.MapMinX, state.Zoom));
    area.Bounds.OriginY = Sat(m - Scale(area.Bounds.MapMinY, state.Zoom));
}

void SetupZoomedScrollRanges(const AreaModel& area, const MapState& state, std::int32_t viewWidth,
                             std::int32_t viewHeight, ScrollBarRange& hbar, ScrollBarRange& vbar)
{
    const Span s = PositionSpan(area);
    const int z = state.Zoom;
    const std::int64_t m = HomeMargin(z);
    // The home value is the negated origin that HomeOrigin would set, so the bar can reach the
    // home position.
    SetupBar(hbar, Scale(s.lowX, z), Scale(s.highX, z), Scale(area.Bounds.MapMinX, z) - m,
             -std::int64_t{area.Bounds.OriginX}, m, viewWidth);
    SetupBar(vbar, Scale(s.lowY, z), Scale(s.highY, z), Scale(area.Bounds.MapMinY, z) - m,
             -std::int64_t{area.Bounds.OriginY}, m, viewHeight);
}

void CentreOnRoom(AreaModel& area, const MapState& state, int i, std::int32_t viewWidth, std::int32_t viewHeight)
{
    if (i < 1 || i > area.Rooms.Count())
        return;
    const TRoomRec& room = area.Rooms[i];
    const std::int64_t shift = ZShift(room.Z);
    area.Bounds.OriginX = Sat(viewWidth / 2 - Scale(std::int64_t{room.X} + shift, state.Zoom));
    area.Bounds.OriginY = Sat(viewHeight / 2 - Scale(std::int64_t{room.Y} - shift, state.Zoom));
}

void CentreOnExtent(AreaModel& area, const MapState& state, const MapExtent& extent, std::int32_t viewWidth,
                    std::int32_t viewHeight)
{
    if (!extent.Valid)
        return;
    area.Bounds.OriginX = Sat(viewWidth / 2 - Scale((extent.Left + extent.Right) / 2, state.Zoom));
    area.Bounds.OriginY = Sat(viewHeight / 2 - Scale((extent.Top + extent.Bottom) / 2, state.Zoom));
}

}  // namespace tirnel
