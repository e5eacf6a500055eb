#include "mapcore/exit_look.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "model/text_ops.h"

namespace tirnel {

namespace {

// Two steps of the automatic layout: a street that bends once still reads as one connection.
constexpr std::int64_t LongDistance = 40;

bool LinkedTo(const AreaModel& area, const TRoomRec& room, int d)
{
    const int t = room.ExitTarget[d];
    return room.ExitPresent[d] && room.ExitLinked[d] && t >= 1 && t <= area.Rooms.Count();
}

}  // namespace

int Opposite(int d)
{
    static constexpr int back[DirectionCount] = {2, 3, 0, 1, 5, 4};
    return d >= 0 && d < DirectionCount ? back[d] : d;
}

const TExitRec* ExitOfDirection(const TRoomRec& room, int d)
{
    const TExitRec* found = nullptr;
    for (const TExitRec& e : room.Exits)
        if (e.Direction == d)
            found = &e;
    return found;
}

bool IsLongConnection(const AreaModel& area, int i, int d)
{
    const TRoomRec& room = area.Rooms[i];
    if (!LinkedTo(area, room, d))
        return false;
    const TRoomRec& t = area.Rooms[room.ExitTarget[d]];
    const std::int64_t dx = std::int64_t{t.X} - room.X, dy = std::int64_t{t.Y} - room.Y;
    if (std::max(std::llabs(dx), std::llabs(dy)) > LongDistance)
        return true;
    switch (d) {
    case 0: return dy >= 0;
    case 1: return dx <= 0;
    case 2: return dy <= 0;
    case 3: return dx >= 0;
    default:
        // Up and down are marked on the square; a line to a room elsewhere on the map would run
        // between levels across the rooms of this one.
        return dx != 0 || dy != 0;
    }
}

ExitLook LookOfExit(const AreaModel& area, int i, int d)
{
    ExitLook look;
    const TRoomRec& room = area.Rooms[i];
    if (d < 0 || d >= DirectionCount || !room.ExitPresent[d])
        return look;
    look.Present = true;
    look.Linked = LinkedTo(area, room, d);
    look.Leaves = !look.Linked;
    if (look.Linked) {
        look.Target = room.ExitTarget[d];
        const TRoomRec& t = area.Rooms[look.Target];
        const int back = Opposite(d);
        look.OneWay = !(LinkedTo(area, t, back) && t.ExitTarget[back] == i);
        look.Long = IsLongConnection(area, i, d);
    }
    if (const TExitRec* e = ExitOfDirection(room, d)) {
        look.ToVnum = std::string(e->ToVnum.view());
        const std::string_view locks = e->Locks.view();
        look.Door = !locks.empty() && ParseNumber(locks) != 0;
        look.DoorState = std::clamp(ParseNumber(e->DoorState.view()), 0, 2);
    }
    return look;
}

}  // namespace tirnel
