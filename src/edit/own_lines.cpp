/*
 * Answers one question about an area by looking for a first hit: the area-wide marks are tested
 * before the rooms, mobiles and objects are searched, and the search ends as soon as one record
 * matches.
 */
#include "edit/own_lines.h"

#include <algorithm>

#include "model/area_model.h"

namespace tirnel {

bool HasOwnLines(const AreaModel& area)
{
    if (area.TownPresent || area.PositionsInFile || !area.Triggers.Empty())
        return true;
    const auto any = [](const auto& table, auto pred) {
        return std::any_of(table.begin(), table.end(), [&pred](const auto& r) { return pred(*r); });
    };
    return any(area.Rooms,
               [](const TRoomRec& r) {
                   // A clan text containing a blank or a quote is not one word and does not count
                   // here.
                   const bool oneWordClan = !r.Clan.empty() && r.Clan.view().find_first_of(" \t\r\n'\"") == std::string_view::npos;
                   return !r.XLines.Empty() || oneWordClan;
               }) ||
           any(area.Mobs,
               [](const TMobRec& m) {
                   return m.ActMoreFlags != "0" || m.AggImmFlags != "0" || !m.Hometown.empty() || !m.Ethos.empty();
               }) ||
           any(area.Objs, [](const TObjRec& o) { return o.HasLine; });
}

}  // namespace tirnel
