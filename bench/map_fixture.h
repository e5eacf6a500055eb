#pragma once

#include <string>

#include "areafile/automap.h"
#include "model/area_model.h"

namespace tirnel::bench {

// A full room table on a 32 x 16 grid, 20 apart, every room with six linked exits: its four
// neighbours (wrapping at the edges, so some lines cross the map) and two more up and down.
inline void BuildFullMap(AreaModel& area)
{
    constexpr int Columns = 32;
    for (int i = 0; i < RoomCapacity; ++i) {
        TRoomRec& r = *area.Rooms.AppendNew();
        r.Vnum = std::to_string(1000 + i);
        r.HasCoords = true;
        r.X = i % Columns * 20;
        r.Y = i / Columns * 20;
        r.Z = (i % 3) * 20;
    }
    const auto vnum = [](int i) { return std::to_string(1000 + (i + RoomCapacity) % RoomCapacity); };
    for (int i = 0; i < RoomCapacity; ++i) {
        TRoomRec& r = area.Rooms[i + 1];
        const int to[6] = {i - Columns, i + 1, i + Columns, i - 1, i + 7, i - 7};
        for (int d = 0; d < 6; ++d) {
            TExitRec& e = *r.Exits.Add();
            e.Direction = static_cast<std::int16_t>(d);
            e.ToVnum = vnum(to[d]);
            r.ExitPresent[d] = true;
        }
    }
    LinkRooms(area);
    AutoMap(area);
}

// Every room on level 0 with a name of a street's length, as a town's rooms have: the map then
// draws all of them in full, with their labels.
inline void FlattenAndName(AreaModel& area)
{
    for (int i = 1; i <= area.Rooms.Count(); ++i) {
        area.Rooms[i].Z = 0;
        area.Rooms[i].Name = "The Street of the Weavers " + std::to_string(i);
        area.Rooms[i].Sector = std::to_string(i % 11);
    }
}

}  // namespace tirnel::bench
