/*
 * Adds and removes a room's exits and extra descriptions, and keeps the per-direction fields
 * ExitPresent, ExitTarget and ExitLinked in line with the exit list. Deleting goes through
 * RelinkDirection, which works those fields out again from the exits that remain.
 */
#include "edit/exit_ops.h"

#include "edit/entries.h"
#include "document/document.h"
#include "model/text_ops.h"

namespace tirnel {

int AddExit(AreaModel& area, int i, int direction)
{
    TRoomRec& room = area.Rooms[i];
    if (direction < 0 || direction >= DirectionCount)
        return 0;
    if (room.Exits.Full())
        return 0;
    Change edit(area, "new exit of room " + room.Vnum.str());
    edit.Touch(room);
    TExitRec* exit = room.Exits.Add();
    exit->Direction = static_cast<std::int16_t>(direction);
    exit->Description.set("");
    exit->Keywords = "";
    exit->Locks = "0";
    exit->KeyVnum = "-1";
    exit->ToVnum = "";
    exit->DoorState = "0";
    // Only presence is set here: the new exit has no target vnum yet, so the link fields keep
    // their values until RelinkDirection runs.
    room.ExitPresent[direction] = true;
    return room.ExitCount();
}

void DeleteExit(AreaModel& area, int i, int slot)
{
    TRoomRec& room = area.Rooms[i];
    if (slot < 1 || slot > room.ExitCount())
        return;
    // Read before the removal, after which the slot holds the next exit or none.
    const int direction = room.Exit(slot).Direction;
    Change edit(area, "delete exit of room " + room.Vnum.str());
    edit.Touch(room);
    room.Exits.Remove(slot);
    if (direction >= 0 && direction < DirectionCount)
        RelinkDirection(area, i, direction);
}

void RelinkDirection(AreaModel& area, int i, int direction)
{
    TRoomRec& room = area.Rooms[i];
    int last = 0;
    // The last match wins: with exits of this direction in slots 1 and 3, slot 3 supplies the
    // target.
    for (int slot = 1; slot <= room.ExitCount(); ++slot)
        if (room.Exit(slot).Direction == direction)
            last = slot;
    const int target = last == 0 ? 0 : FindRoom(area, room.Exit(last).ToVnum.view());
    room.ExitPresent[direction] = last != 0;
    room.ExitTarget[direction] = static_cast<std::int16_t>(target);
    // A vnum that matches no room gives target 0, so the direction is present but not linked.
    room.ExitLinked[direction] = target > 0;
}

bool IsDoor(const TExitRec& exit)
{
    if (!IsNumber(exit.Locks.view()))
        return false;
    const int locks = ParseNumber(exit.Locks.view());
    return locks >= 1 && locks <= 4;
}

int AddRoomExtra(AreaModel& area, int i)
{
    TRoomRec& room = area.Rooms[i];
    return AddEntry(area, room, room.Extras, "new extra description of room " + room.Vnum.str());
}

void DeleteRoomExtra(AreaModel& area, int i, int k)
{
    TRoomRec& room = area.Rooms[i];
    DeleteEntry(area, room, room.Extras, k, "delete extra description of room " + room.Vnum.str());
}

}  // namespace tirnel
