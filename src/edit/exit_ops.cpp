#include "edit/exit_ops.h"

#include "edit/entries.h"
#include "edit/modified.h"
#include "model/text_ops.h"

namespace tirnel {

int AddExit(AreaModel& area, int i, int direction)
{
    TRoomRec& room = area.Rooms[i];
    if (direction < 0 || direction >= DirectionCount)
        return 0;
    TExitRec* exit = room.Exits.Add();
    if (!exit)
        return 0;
    MarkModified(area);
    exit->Direction = static_cast<std::int16_t>(direction);
    exit->Description.set("");
    exit->Keywords = "";
    exit->Locks = "0";
    exit->KeyVnum = "-1";
    exit->ToVnum = "";
    exit->DoorState = "0";
    room.ExitPresent[direction] = true;
    return room.ExitCount();
}

void DeleteExit(AreaModel& area, int i, int slot)
{
    TRoomRec& room = area.Rooms[i];
    if (slot < 1 || slot > room.ExitCount())
        return;
    const int direction = room.Exit(slot).Direction;
    MarkModified(area);
    room.Exits.Remove(slot);
    if (direction >= 0 && direction < DirectionCount)
        RelinkDirection(area, i, direction);
}

void RelinkDirection(AreaModel& area, int i, int direction)
{
    TRoomRec& room = area.Rooms[i];
    int last = 0;
    for (int slot = 1; slot <= room.ExitCount(); ++slot)
        if (room.Exit(slot).Direction == direction)
            last = slot;
    const int target = last == 0 ? 0 : FindRoom(area, room.Exit(last).ToVnum.view());
    room.ExitPresent[direction] = last != 0;
    room.ExitTarget[direction] = static_cast<std::int16_t>(target);
    room.ExitLinked[direction] = target > 0;
}

bool IsDoor(const TExitRec& exit)
{
    if (!IsNumber(exit.Locks.view()))
        return false;
    const int locks = ParseNumber(exit.Locks.view());
    return locks >= 1 && locks <= 4;
}

int AddRoomExtra(AreaModel& area, int i) { return AddEntry(area, area.Rooms[i].Extras); }

void DeleteRoomExtra(AreaModel& area, int i, int k) { DeleteEntry(area, area.Rooms[i].Extras, k); }

}  // namespace tirnel
