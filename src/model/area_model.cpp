/*
 * Empties the open area, finds records by vnum and links room exits to their target rooms. Results
 * are table numbers from 1, with 0 for no match.
 */
#include "model/area_model.h"

#include "model/vnum_index.h"

namespace tirnel {

void DiscardArea(AreaModel& area)
{
    if (area.Attachment)
        area.Attachment->ReleaseRecords();
    area.Helps.Clear();
    area.Mobs.Clear();
    area.Objs.Clear();
    area.Rooms.Clear();
    area.Resets.Clear();
    area.Shops.Clear();
    area.Specials.Clear();
    area.Triggers.Clear();
    area.KeptHelps.clear();
    area.KeptSections.clear();
    // A layout still put off was meant for the rooms just cleared.
    area.RoomsAwaitLayout = false;
    area.LayOutRooms = nullptr;
}

namespace {

template <class TableT>
int FindLast(const TableT& table, std::string_view vnum)
{
    // Searching from the end makes the last of several equal vnums win.
    for (int i = table.Count(); i >= 1; --i)
        if (table[i].Vnum == vnum)
            return i;
    return 0;
}

}  // namespace

int FindMob(const AreaModel& area, std::string_view vnum) { return FindLast(area.Mobs, vnum); }

int FindObj(const AreaModel& area, std::string_view vnum) { return FindLast(area.Objs, vnum); }

int FindRoom(const AreaModel& area, std::string_view vnum)
{
    // With rooms 2 and 5 sharing a vnum this gives 2, while LinkRooms leads exits to 5.
    for (int i = 1; i <= area.Rooms.Count(); ++i)
        if (area.Rooms[i].Vnum == vnum)
            return i;
    return 0;
}

void LinkRooms(AreaModel& area)
{
    // One index of the rooms instead of a scan of them all for every exit.
    const VnumIndex last(area.Rooms, VnumIndex::Keep::Last);

    for (auto& room : area.Rooms) {
        // Cleared first, so that no link outlives an exit that was removed or redirected.
        room->ExitTarget.fill(0);
        room->ExitLinked.fill(false);
        for (int slot = 1; slot <= room->ExitCount(); ++slot) {
            const TExitRec& exit = room->Exit(slot);
            const int d = exit.Direction;
            // The direction indexes both arrays below, so one out of range must be skipped.
            if (d < 0 || d >= DirectionCount)
                continue;
            const int target = last.Find(exit.ToVnum.view());
            if (target == 0)
                continue;
            room->ExitLinked[d] = true;
            // Fits 16 bits, as RoomCapacity is 512.
            room->ExitTarget[d] = static_cast<std::int16_t>(target);
        }
    }
}

}  // namespace tirnel
