#include "areafile/automap.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include "model/vnum_index.h"

namespace tirnel {

void LinkRooms(AreaModel& area)
{
    // One index of the rooms instead of a scan of them all for every exit.
    const VnumIndex last(area.Rooms, VnumIndex::Keep::Last);

    for (auto& room : area.Rooms) {
        room->ExitTarget.fill(0);
        room->ExitLinked.fill(false);
        for (int slot = 1; slot <= room->ExitCount(); ++slot) {
            const TExitRec& exit = room->Exit(slot);
            const int d = exit.Direction;
            if (d < 0 || d >= DirectionCount)
                continue;
            const int target = last.Find(exit.ToVnum.view());
            if (target == 0)
                continue;
            room->ExitLinked[d] = true;
            room->ExitTarget[d] = static_cast<std::int16_t>(target);
        }
    }
}

namespace {

struct Step {
    std::int32_t dx, dy, dz;
};
constexpr Step Steps[DirectionCount] = {{0, -20, 0}, {20, 0, 0}, {0, 20, 0}, {-20, 0, 0}, {0, 0, 20}, {0, 0, -20}};

std::int32_t Offset(std::int32_t v, std::int32_t d)
{
    const std::int64_t r = std::int64_t{v} + d;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(r, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

std::int32_t Span(std::int32_t max, std::int32_t min)
{
    const std::int64_t r = std::int64_t{max} - min;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(r, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void PlaceNeighbours(AreaModel& area, int i)
{
    TRoomRec& room = area.Rooms[i];
    bool placed[DirectionCount] = {};
    for (int d = 0; d < DirectionCount; ++d) {
        if (!room.ExitLinked[d])
            continue;
        TRoomRec& target = area.Rooms[room.ExitTarget[d]];
        if (target.HasCoords)
            continue;
        target.X = Offset(room.X, Steps[d].dx);
        target.Y = Offset(room.Y, Steps[d].dy);
        target.Z = Offset(room.Z, Steps[d].dz);
        target.HasCoords = true;
        placed[d] = true;
    }
    for (int d = 0; d < DirectionCount; ++d)
        if (placed[d])
            PlaceNeighbours(area, room.ExitTarget[d]);
}

void AutoMap(AreaModel& area)
{
    MapBounds& b = area.Bounds;
    if (area.Rooms.Empty()) {
        b.MapMaxX = 9;
        b.MapMinX = -9;
        b.MapMaxY = 9;
        b.MapMinY = -9;
    } else {
        b.MapMaxX = -9'999'999;
        b.MapMinX = 99'999'999;
        b.MapMaxY = -9'999'999;
        b.MapMinY = 99'999'999;
    }
    const auto widen = [&b](std::int32_t x, std::int32_t y) {
        b.MapMaxX = std::max(b.MapMaxX, x);
        b.MapMinX = std::min(b.MapMinX, x);
        b.MapMaxY = std::max(b.MapMaxY, y);
        b.MapMinY = std::min(b.MapMinY, y);
    };

    std::int32_t seedY = 0;
    for (int i = 1; i <= area.Rooms.Count(); ++i) {
        TRoomRec& room = area.Rooms[i];
        if (room.HasCoords) {
            widen(room.X, room.Y);
            continue;
        }
        room.HasCoords = true;
        room.X = 0;
        room.Y = seedY;
        room.Z = 0;
        widen(0, seedY);
        PlaceNeighbours(area, i);
        seedY = Offset(seedY, 20);
    }
    b.MapWidth = Span(b.MapMaxX, b.MapMinX);
    b.MapHeight = Span(b.MapMaxY, b.MapMinY);
    b.OriginX = Span(0, b.MapMinX);
    b.OriginY = Span(0, b.MapMinY);
}

}  // namespace tirnel
