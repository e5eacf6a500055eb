/*
 * Turns the sector, name and exits of a room into what the map shows of them, and decides the
 * label sizes for a zoom. SectorFill and SectorText share SectorNumber and the same range check,
 * so a sector outside the list falls back to the paper colour or to its own text. RoomTooltip
 * joins converted UTF-8 pieces and takes the facts about each exit from LookOfExit.
 */
#include "mapcore/room_text.h"

#include <algorithm>

#include "mapcore/exit_look.h"
#include "mapcore/geometry.h"
#include "mapcore/map_palette.h"
#include "model/cp1252.h"
#include "model/text_ops.h"

namespace tirnel {

// The index is the sector number, and the tints in SectorFill follow the same order, so a new
// sector needs an entry in both.
const char* const RoomSectorNames[RoomSectorCount] = {"inside", "city",  "field",      "forest", "hills", "mountain",
                                              "water",  "deep water", "air", "desert", "ice"};
const char* const RoomDirectionNames[DirectionCount] = {"north", "east", "south", "west", "up", "down"};

namespace {

// Text that is no number gives -1, which both callers' range checks turn away.
int SectorNumber(std::string_view sector) { return IsNumber(sector) ? ParseNumber(sector) : -1; }

}  // namespace

MapColour SectorFill(std::string_view sector)
{
    static constexpr MapColour fills[RoomSectorCount] = {
        {255, 255, 255}, {240, 236, 228}, {234, 244, 214}, {214, 236, 208}, {236, 228, 206}, {226, 220, 212},
        {214, 232, 248}, {196, 220, 246}, {238, 246, 255}, {248, 240, 204}, {232, 246, 250},
    };
    const int n = SectorNumber(sector);
    return n >= 0 && n < RoomSectorCount ? fills[n] : palette::Paper;
}

std::string SectorText(std::string_view sector)
{
    const int n = SectorNumber(sector);
    return n >= 0 && n < RoomSectorCount ? RoomSectorNames[n] : Cp1252ToUtf8(sector);
}

std::string RoomTooltip(const AreaModel& area, int i)
{
    if (i < 1 || i > area.Rooms.Count())
        return {};
    const TRoomRec& room = area.Rooms[i];
    std::string out = Cp1252ToUtf8(room.Vnum.view());
    if (!room.Name.view().empty())
        out += ' ' + Cp1252ToUtf8(room.Name.view());
    out += "\nSector: " + SectorText(room.Sector.view());
    for (int d = 0; d < DirectionCount; ++d) {
        const ExitLook look = LookOfExit(area, i, d);
        if (!look.Present)
            continue;
        out += '\n';
        out += RoomDirectionNames[d];
        out += ": " + Cp1252ToUtf8(look.ToVnum);
        std::string notes;
        // Joins the remarks with commas: a one-way exit with a locked door ends in "(one way,
        // door, locked)".
        const auto note = [&](std::string_view n) {
            notes += notes.empty() ? "" : ", ";
            notes += n;
        };
        // Target is used as a room index only for a linked exit.
        if (look.Linked) {
            const std::string_view name = area.Rooms[look.Target].Name.view();
            if (!name.empty())
                out += ' ' + Cp1252ToUtf8(name);
            if (look.OneWay)
                note("one way");
        } else {
            note("leaves the area");
        }
        if (look.Door)
            note(look.DoorState == 2 ? "door, locked" : look.DoorState == 1 ? "door, closed" : "door");
        if (!notes.empty())
            out += " (" + notes + ')';
    }
    return out;
}

LabelPlan PlanLabels(int zoom, bool shown)
{
    LabelPlan plan;
    const int side = ScaledLength(2 * RoomHalf, zoom);
    if (!shown || side < 18)
        return plan;
    plan.Vnum = true;
    // A side of 30 at zoom 300 gives vnums of 10 pixels, names of 9 and a name width of 56.
    plan.VnumPx = std::clamp(side / 3, 7, 12);
    if (zoom >= 300) {
        plan.Name = true;
        plan.NamePx = std::clamp(side * 3 / 10, 9, 12);
        plan.NameWidth = 2 * side - 4;
    }
    return plan;
}

}  // namespace tirnel
