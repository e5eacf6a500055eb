#pragma once

#include <string>
#include <string_view>

#include "model/area_model.h"

namespace tirnel {

// The sectors the room editor lists, by number.
constexpr int RoomSectorCount = 11;
extern const char* const RoomSectorNames[RoomSectorCount];
extern const char* const RoomDirectionNames[DirectionCount];

// The name of a room's sector: its list entry, or the text as it stands when it names none.
std::string SectorText(std::string_view sector);

// What hovering a room on the map tells (UTF-8, lines separated by '\n'): its vnum and name, its
// sector, and one line per exit with its target ("north: 3005 Temple Square"), marked when it
// leaves the area, is one way or has a door ("door, locked" when its reset locks it).
std::string RoomTooltip(const AreaModel& area, int i);

// Which labels a square gets at a zoom: the vnum once the square is 18 pixels, the name below it
// from zoom 300, where the gap between rows takes a line. Sizes are font heights in pixels.
struct LabelPlan {
    bool Vnum = false;
    bool Name = false;
    int VnumPx = 0;
    int NamePx = 0;
    int NameWidth = 0;  // the room for a name: one step of the layout less a little
};
LabelPlan PlanLabels(int zoom, bool shown);

}  // namespace tirnel
