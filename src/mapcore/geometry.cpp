#include "mapcore/geometry.h"

#include <algorithm>
#include <limits>

#include "mapcore/exit_look.h"

namespace tirnel {

namespace {

// Screen arithmetic is done in 64 bits and held at the 32-bit limits, so that positions near the
// ends of their range give a far-away point rather than one wrapped onto the view.
std::int32_t Sat(std::int64_t v)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A whole number cut to tens toward zero, as the map places rooms and the cursor.
std::int64_t Tens(std::int64_t v) { return v / 10 * 10; }

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A map length in screen pixels at the zoom, rounded to the nearest pixel.
std::int64_t Scaled(std::int64_t v, int zoom) { return zoom > 0 ? FloorDiv(v * zoom + 50, 100) : v; }

// A screen length back in map units, toward zero as positions were always cut.
std::int64_t Unscaled(std::int64_t v, int zoom) { return zoom > 0 ? v * 100 / zoom : v; }

}  // namespace

std::int32_t ZShift(std::int32_t z)
{
    // Round(z / 4) with halves to the even neighbour, in integers.
    const std::int64_t v = z;
    std::int64_t q = v >= 0 ? v / 4 : -((-v + 3) / 4);  // floor
    const std::int64_t r = v - q * 4;                   // 0..3
    if (r > 2 || (r == 2 && (q & 1) != 0))
        ++q;
    return static_cast<std::int32_t>(q);
}

std::int32_t ScaledLength(std::int32_t v, int zoom) { return Sat(Scaled(v, zoom)); }

ScreenPoint CentreIn(const MapFrame& frame, const TRoomRec& room)
{
    const std::int64_t shift = ZShift(room.Z);
    return {Sat(frame.OriginX + Scaled(std::int64_t{room.X} + shift, frame.Zoom)),
            Sat(frame.OriginY + Scaled(std::int64_t{room.Y} - shift, frame.Zoom))};
}

MapFrame FrameOf(const AreaModel& area, const MapState& state)
{
    return {area.Bounds.OriginX, area.Bounds.OriginY, state.Zoom, state.LongConnects};
}

ScreenPoint RoomCentre(const AreaModel& area, const MapState& state, const TRoomRec& room)
{
    return CentreIn(FrameOf(area, state), room);
}

std::array<std::array<std::int32_t, 2>, 5> SquareIn(const MapFrame& frame, const TRoomRec& room)
{
    const ScreenPoint c = CentreIn(frame, room);
    const std::int64_t half = Scaled(RoomHalf, frame.Zoom);
    const std::int32_t l = Sat(c.x - half), r = Sat(c.x + half);
    const std::int32_t t = Sat(c.y - half), b = Sat(c.y + half);
    return {{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}};
}

RoomBox Box(const AreaModel& area, const MapState& state, int i) { return SquareIn(FrameOf(area, state), area.Rooms[i]); }

std::array<std::int32_t, 4> ExitLineIn(const AreaModel& area, const MapFrame& frame, int i, int d)
{
    const TRoomRec& room = area.Rooms[i];
    const ScreenPoint c = CentreIn(frame, room);
    const std::int64_t shift = ZShift(room.Z);
    const int zoom = frame.Zoom;
    const std::int64_t edge = Scaled(RoomHalf, zoom);
    std::int64_t x1 = c.x, y1 = c.y, x2 = c.x, y2 = c.y;
    const int target = room.ExitTarget[d];
    // A target index that no longer names a room is drawn as an exit out of the area.
    const bool linked = room.ExitLinked[d] && target >= 1 && target <= area.Rooms.Count();
    if (linked && frame.LongConnects && !IsLongConnection(area, i, d)) {
        const TRoomRec& t = area.Rooms[target];
        x2 = frame.OriginX + Scaled(std::int64_t{t.X} + shift, zoom);
        y2 = frame.OriginY + Scaled(std::int64_t{t.Y} - shift, zoom);
        switch (d) {
        case 0: y1 -= edge, y2 += edge; break;
        case 1: x1 += edge, x2 -= edge; break;
        case 2: y1 += edge, y2 -= edge; break;
        case 3: x1 -= edge, x2 += edge; break;
        default: break;
        }
    } else {
        // A connection too long to draw across the map is a stub like one without long
        // connects; the painter names its target at the end.
        const std::int64_t stub = Scaled(linked ? 15 : 10, zoom);
        switch (d) {
        case 0: y1 -= edge, y2 -= stub; break;
        case 1: x1 += edge, x2 += stub; break;
        case 2: y1 += edge, y2 += stub; break;
        case 3: x1 -= edge, x2 -= stub; break;
        default: break;
        }
    }
    return {Sat(x1), Sat(y1), Sat(x2), Sat(y2)};
}

ExitLine ExitLines(const AreaModel& area, const MapState& state, int i, int d)
{
    return ExitLineIn(area, FrameOf(area, state), i, d);
}

namespace {

bool StrictlyInside(const RoomBox& box, std::int32_t x, std::int32_t y)
{
    return box[0][0] < x && x < box[2][0] && box[0][1] < y && y < box[2][1];
}

}  // namespace

bool PressInSelected(const AreaModel& area, const MapState& state, std::int32_t x, std::int32_t y)
{
    if (state.SelectedRoom < 1 || state.SelectedRoom > area.Rooms.Count())
        return false;
    const RoomBox box = Box(area, state, state.SelectedRoom);
    return box[0][0] <= x && x <= box[2][0] && box[0][1] <= y && y <= box[2][1];
}

bool OnShownLevel(const MapState& state, const TRoomRec& room)
{
    return !state.ZSensitive || state.ShadeOther || room.Z == state.CurrentZ;
}

int ClickHit(const AreaModel& area, const MapState& state, std::int32_t x, std::int32_t y)
{
    const MapFrame frame = FrameOf(area, state);
    int hit = 0;
    for (int i = 1; i <= area.Rooms.Count(); ++i) {
        const TRoomRec& room = area.Rooms[i];
        if (OnShownLevel(state, room) && StrictlyInside(SquareIn(frame, room), x, y))
            hit = i;
    }
    return hit;
}

int HoverHit(const AreaModel& area, const MapState& state, std::int32_t x, std::int32_t y)
{
    const MapFrame frame = FrameOf(area, state);
    int hit = 0;
    bool onLevel = false;
    for (int i = 1; i <= area.Rooms.Count(); ++i) {
        const TRoomRec& room = area.Rooms[i];
        if (!OnShownLevel(state, room) || !StrictlyInside(SquareIn(frame, room), x, y))
            continue;
        const bool level = room.Z == state.CurrentZ;
        if (level || !onLevel)
            hit = i, onLevel = level;
    }
    return hit;
}

void SnapCursor(AreaModel& area, MapState& state, std::int32_t x, std::int32_t y)
{
    state.CursorX = Sat(Tens(Unscaled(std::int64_t{x} - area.Bounds.OriginX, state.Zoom) + 5));
    state.CursorY = Sat(Tens(Unscaled(std::int64_t{y} - area.Bounds.OriginY, state.Zoom) + 5));
}

ScreenPoint DragTarget(const AreaModel& area, const MapState& state, std::int32_t z, std::int32_t x, std::int32_t y)
{
    // The level shift is taken off so that a room of another level stays under the pointer
    // instead of leaping by its shift at the first move.
    const std::int64_t shift = ZShift(z);
    return {Sat(Tens(Unscaled(std::int64_t{x} - area.Bounds.OriginX, state.Zoom) - shift)),
            Sat(Tens(Unscaled(std::int64_t{y} - area.Bounds.OriginY, state.Zoom) + shift))};
}

ScreenPoint CursorOnScreen(const AreaModel& area, const MapState& state)
{
    return {Sat(std::int64_t{area.Bounds.OriginX} + Scaled(state.CursorX, state.Zoom)),
            Sat(std::int64_t{area.Bounds.OriginY} + Scaled(state.CursorY, state.Zoom))};
}

namespace {

void SetupBar(ScrollBarRange& bar, std::int32_t min, std::int32_t max, std::int32_t span, std::int32_t view)
{
    const std::int64_t extent = std::max<std::int64_t>(span, view);
    bar.Minimum = Sat(std::int64_t{min} - extent);
    bar.Maximum = std::max(bar.Minimum, max);
    bar.Position = std::clamp(bar.Position, bar.Minimum, bar.Maximum);
    bar.LargeChange = Sat(std::int64_t{span} * 2 / 10);
    bar.SmallChange = 10;
}

}  // namespace

void SetupScrollRanges(AreaModel& area, std::int32_t viewWidth, std::int32_t viewHeight, ScrollBarRange& hbar,
                       ScrollBarRange& vbar)
{
    MapBounds& b = area.Bounds;
    b.MapWidth = Sat(std::int64_t{b.MapMaxX} - b.MapMinX);
    b.MapHeight = Sat(std::int64_t{b.MapMaxY} - b.MapMinY);
    SetupBar(hbar, b.MapMinX, b.MapMaxX, b.MapWidth, viewWidth);
    b.OriginX = Sat(10 - std::int64_t{b.MapMinX});
    SetupBar(vbar, b.MapMinY, b.MapMaxY, b.MapHeight, viewHeight);
    b.OriginY = Sat(10 - std::int64_t{b.MapMinY});
}

}  // namespace tirnel
