/*
 * Creates, connects, moves and deletes rooms on the map. Rooms are numbered from 1, and 0 in the
 * map state means that none is selected or current. An edit opens a Change, tells it which record
 * or table it is about to alter, and only then writes. Exits hold the number of their target room
 * besides its vnum, so an edit that shifts the table has to relink. A drag is a run of DragRoom
 * calls that EndRoomDrag has to close.
 */
#include "edit/room_ops.h"

#include <algorithm>
#include <limits>
#include <string>

#include "areafile/automap.h"
#include "edit/exit_ops.h"
#include "document/document.h"
#include "edit/new_vnum.h"
#include "mapcore/geometry.h"
#include "model/text_ops.h"

namespace tirnel {

namespace {

bool IsRoom(const AreaModel& area, int i) { return i >= 1 && i <= area.Rooms.Count(); }

// The exit of a new connection: no description, no door, no key, the other room's vnum.
void AddConnection(AreaModel& area, int from, int to, int direction)
{
    TRoomRec& room = area.Rooms[from];
    // Add's result is used without a test, so the exit list must have a free place: ConnectRooms
    // checks both rooms before the first call.
    TExitRec& exit = *room.Exits.Add();
    exit.Direction = static_cast<std::int16_t>(direction);
    exit.Description.set("");
    exit.Keywords = "";
    exit.Locks = "0";
    exit.KeyVnum = "-1";
    exit.ToVnum = area.Rooms[to].Vnum;
    // These three arrays are indexed by direction. Filling them here gives the new exit its link
    // without a RelinkRooms over the whole area.
    room.ExitPresent[direction] = true;
    room.ExitTarget[direction] = static_cast<std::int16_t>(to);
    room.ExitLinked[direction] = true;
}

bool ChangeLevel(AreaModel& area, MapState& state, int step)
{
    if (!IsRoom(area, state.SelectedRoom))
        return false;
    TRoomRec& room = area.Rooms[state.SelectedRoom];
    {
        Change edit(area, (step > 0 ? "raise room " : "lower room ") + room.Vnum.str());
        edit.Touch(room);
        // The sum is made in 64 bits and clamped, so a level near the 32-bit limit cannot
        // overflow: 2147483640 + 20 gives 2147483647.
        room.Z = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{room.Z} + step,
                                                                    std::numeric_limits<std::int32_t>::min(),
                                                                    std::numeric_limits<std::int32_t>::max()));
    }
    // Takes the level after clamping, so the current level and the room's agree at the limits too.
    state.CurrentZ = room.Z;
    return true;
}

}  // namespace

int NewRoom(AreaModel& area, const MapState& state, std::string* problem)
{
    if (area.Rooms.Full())
        return 0;
    std::string why;
    const std::string vnum = NewVnum(area, area.Rooms, "room", why);
    // A problem with the vnum does not stop the room from being made. With a full table `problem`
    // is not written at all.
    if (problem)
        *problem = why;
    Change edit(area, "new room " + vnum);
    edit.TouchTable(area.Rooms);
    TRoomRec& room = *area.Rooms.AppendNew();
    const int i = area.Rooms.Count();
    room.Vnum = vnum;
    room.HasCoords = true;
    // Integer division drops the last digit toward zero: 47 becomes 40 and -47 becomes -40.
    room.X = state.CursorX / 10 * 10;
    room.Y = state.CursorY / 10 * 10;
    room.Z = state.CurrentZ;
    return i;
}

bool ConnectRooms(AreaModel& area, int s, int t)
{
    if (s == t || !IsRoom(area, s) || !IsRoom(area, t))
        return false;
    const TRoomRec& a = area.Rooms[s];
    const TRoomRec& b = area.Rooms[t];
    if (a.Exits.Full() || b.Exits.Full())
        return false;
    // Directions run 0 north, 1 east, 2 south, 3 west, 4 up, 5 down, and Y grows southward: with s
    // at Y 40 and t at Y 20, s gets 0 and t gets 2. -1 means no axis found yet.
    int ds = -1, dt = -1;
    if (a.X == b.X && a.Z == b.Z) {
        ds = a.Y > b.Y ? 0 : 2;
        dt = a.Y > b.Y ? 2 : 0;
    }
    if (a.Y == b.Y && a.Z == b.Z) {
        ds = a.X > b.X ? 3 : 1;
        dt = a.X > b.X ? 1 : 3;
    }
    // More than one test passes only when both rooms share X, Y and Z. Then this one decides, and
    // s gets up and t gets down.
    if (a.X == b.X && a.Y == b.Y) {
        ds = a.Z > b.Z ? 5 : 4;
        dt = a.Z > b.Z ? 4 : 5;
    }
    if (ds < 0)
        return false;
    {
        Change edit(area, "connect room " + a.Vnum.str() + " to " + b.Vnum.str());
        edit.Touch(area.Rooms[s]);
        edit.Touch(area.Rooms[t]);
        AddConnection(area, s, t, ds);
        AddConnection(area, t, s, dt);
    }
    return true;
}

void DeleteRoom(AreaModel& area, MapState& state, int i, StatusDisplay& status)
{
    // The selection goes even when i is no room; the rest of the state changes only with a real
    // delete.
    state.SelectedRoom = 0;
    if (!IsRoom(area, i))
        return;
    Change edit(area, "delete room " + area.Rooms[i].Vnum.str());
    edit.Remove(area.Rooms, i);
    state.CurrentRoom = 0;
    // Room numbers behind the deleted one have moved: a pending connect would start elsewhere.
    state.ConnectMode = false;
    state.ConnectSource = 0;
    status.ShowStatus("");
    status.SetStatusStep("calculating room links");
    // Must come after Remove: when room 3 of 5 goes, room 4 becomes 3, and the stored targets
    // still use the old numbers until this runs.
    RelinkRooms(area);
    status.HideStatus();
}

void RelinkRooms(AreaModel& area)
{
    LinkRooms(area);
}

bool RaiseRoom(AreaModel& area, MapState& state) { return ChangeLevel(area, state, 20); }

bool LowerRoom(AreaModel& area, MapState& state) { return ChangeLevel(area, state, -20); }

bool DragRoom(AreaModel& area, MapState& state, std::int32_t x, std::int32_t y)
{
    if (!IsRoom(area, state.SelectedRoom))
        return false;
    TRoomRec& room = area.Rooms[state.SelectedRoom];
    const ScreenPoint to = DragTarget(area, state, room.Z, x, y);
    // Set before the comparison, so a drag that stays within one snapped position still counts as
    // a drag, though it adds nothing to the history.
    state.Dragged = true;
    if (to.x == room.X && to.y == room.Y)
        return false;
    {
        // The steps of one drag are one step of the history, until EndRoomDrag.
        Change edit(area, "move room " + room.Vnum.str(), "move room");
        edit.Touch(room);
        room.X = to.x;
        room.Y = to.y;
    }
    return true;
}

void EndRoomDrag(AreaModel& area, const MapState& state)
{
    // Comes before the room check, so the merged step ends even if the selection is gone and a
    // later drag cannot join it.
    CloseMerge(area);
    if (!IsRoom(area, state.SelectedRoom))
        return;
    const TRoomRec& room = area.Rooms[state.SelectedRoom];
    // DragRoom leaves the bounds alone, so only the final position widens them, not the places
    // passed on the way. They do not shrink here.
    MapBounds& b = area.Bounds;
    b.MapMaxX = std::max(b.MapMaxX, room.X);
    b.MapMinX = std::min(b.MapMinX, room.X);
    b.MapMaxY = std::max(b.MapMaxY, room.Y);
    b.MapMinY = std::min(b.MapMinY, room.Y);
}

}  // namespace tirnel
