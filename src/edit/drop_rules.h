#pragma once

#include <string>
#include <string_view>

#include "model/area_model.h"

namespace tirnel {

// The reset editor's edits of a room's reset tree: drags started in its lists, drops of mobiles
// and objects (from the pick lists, the editors' vnum fields, or its own lists) as the area's drag
// state describes them, deletions and the limits. Every append and unlink marks the area
// modified; every reset appended gets its place among the room's resets for the save.

// The reset editor's four lists.
enum class ResetListKind { Room, Equipment, Inventory, Contents };

// What the editor works on: the current room (none when no room is current) and the reset whose
// equipment and inventory, or contents, it shows.
struct ResetTarget {
    TRoomRec* Room = nullptr;
    TResetNode* SelectedReset = nullptr;
};

// The selected reset, when it still hangs in the current room's tree; none otherwise (a reset of
// another room, of a deleted room or of an area no longer open).
TResetNode* SelectedIn(const ResetTarget& target);

// Starts a drag of `node` from one of the editor's lists: room-list object resets (not mobiles)
// while a room is current, any line of the other lists while a reset is selected. Fills the drag
// state; false when nothing may be dragged.
bool StartResetDrag(AreaModel& area, const ResetTarget& target, ResetListKind list, TResetNode* node);

// The room list takes mobiles and objects; the other lists objects only.
bool AcceptsDrop(const DragState& drag, ResetListKind list);

enum class DropResult {
    Refused,        // nothing happens, nothing is said
    Done,           // the drop was taken (possibly changing nothing, as a container on itself)
    CannotBeWorn,   // "This object cannot be wielded or worn!"
    NoPlace,        // "There is no place for this item !"
};

// The drop of what the drag state describes onto one list. After Done the drag state's kind is
// back to "nothing"; after anything else it is as it was.
DropResult DropOnList(AreaModel& area, ResetTarget& target, ResetListKind list);
DropResult DropOnRoomList(AreaModel& area, ResetTarget& target);
DropResult DropOnInventory(AreaModel& area, ResetTarget& target);
DropResult DropOnEquipment(AreaModel& area, ResetTarget& target);
DropResult DropOnContainer(AreaModel& area, ResetTarget& target);

// The message a refused drop shows, empty when it shows none.
std::string_view DropMessage(DropResult result);

// Deletes `node` from one list with everything that hangs under it: from the room's top level
// (a mobile gives back one of its global limit, and the other resets of that mobile in the room
// one of their local limit), or from the selected reset's equipment, inventory or contents. The
// node is released; a selection or a drag of it is forgotten. False when it is not in that list.
bool DeleteReset(AreaModel& area, ResetTarget& target, ResetListKind list, TResetNode* node);

// The limits the editor shows for a mobile reset: the reset's own, as a save writes them. A limit
// worked out for the showing (the mobile's count in the room) would stand in the field without
// being in the reset, and a local limit of 0 shown as 2 keeps the server from ever placing it.
struct ShownLimits {
    std::string Global;
    std::string Local;
};
ShownLimits LimitsOf(const TResetNode& node);

// A "global:" text typed for the selected mobile reset: its global limit, and the mobile's
// ResetLimit when the text is a number. A "local:" text: the local limit of every reset of that
// mobile in the room. Nothing happens unless a mobile reset is selected.
void StoreGlobalLimit(AreaModel& area, const ResetTarget& target, std::string_view text);
void StoreLocalLimit(AreaModel& area, const ResetTarget& target, std::string_view text);

}  // namespace tirnel
