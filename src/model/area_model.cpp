#include "model/area_model.h"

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
    area.RoomsAwaitLayout = false;
}

namespace {

template <class TableT>
int FindLast(const TableT& table, std::string_view vnum)
{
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
    for (int i = 1; i <= area.Rooms.Count(); ++i)
        if (area.Rooms[i].Vnum == vnum)
            return i;
    return 0;
}

}  // namespace tirnel
