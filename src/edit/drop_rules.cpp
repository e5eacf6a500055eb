/*
 * Edits the tree of resets under a room, driven by the drag state kept in the area. StartResetDrag
 * fills that state, DropOnList hands the drop to the routine for the target list, and a drop that
 * ends in Done sets DragKind to 3, so that one drag serves one drop. The drop routines share
 * Unlink to take a node out of its old list, Append to hang it in the new one and place its line,
 * and Release to pass a discarded node to the history. Changes are gathered in a Change, which has
 * to touch an existing record before it is written. Dropping or deleting a mobile also adjusts its
 * ResetLimit and the limits in its other resets.
 */
#include "edit/drop_rules.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "areafile/reset_order.h"
#include "document/document.h"
#include "edit/reset_lines.h"
#include "model/text_ops.h"
#include "model/wear_location.h"

namespace tirnel {

namespace {

// A result of 0 from FindMob means no such mobile and becomes null, so callers test the pointer
// and never use index 0.
TMobRec* MobOf(AreaModel& area, std::string_view vnum)
{
    const int m = FindMob(area, vnum);
    return m ? &area.Mobs[m] : nullptr;
}

const TObjRec* ObjOf(const AreaModel& area, std::string_view vnum)
{
    const int o = FindObj(area, vnum);
    return o ? &area.Objs[o] : nullptr;
}

// Callers work out the new limit in 32 bits and narrow it here: 32767 + 1 stays 32767 instead of
// wrapping to a negative limit.
std::int16_t ClampLimit(std::int32_t n)
{
    return static_cast<std::int16_t>(
        std::clamp<std::int32_t>(n, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// Takes the node out of the list of the room's tree; null when it is not in it. The node's own
// line is touched as well: the drops rewrite it.
std::unique_ptr<TResetNode> Unlink(Change& edit, TRoomRec& room, ResetList& list, const TResetNode* node)
{
    // Nodes are matched by address, not by content, since two resets in a list may hold the same
    // arguments.
    const auto it = std::find_if(list.begin(), list.end(), [node](const auto& n) { return n.get() == node; });
    if (it == list.end())
        return nullptr;
    edit.TouchResets(room);
    edit.Touch(**it);
    // The node is moved out before its slot is erased; erasing first would destroy it along with
    // everything under it.
    std::unique_ptr<TResetNode> taken = std::move(*it);
    list.erase(it);
    return taken;
}

// Appends the node at the end of a list of the room's tree and gives it its place among the resets.
TResetNode& Append(Change& edit, TRoomRec& room, ResetList& list, std::unique_ptr<TResetNode> node)
{
    edit.TouchResets(room);
    edit.Touch(*node);
    list.push_back(std::move(node));
    // The pointer passed in is empty after the move, so the node is reached through the list. The
    // reference stays good when the list grows, because the list holds pointers and the node
    // itself does not move.
    TResetNode& added = *list.back();
    edit.TouchOrders();
    PlaceResetLine(edit.Area(), added);
    return added;
}

// Args[1] is the vnum of the mobile or object and Args[2] the global limit. Args[3] depends on the
// kind: the room, the wear location or the container. Args[4] is the local limit of a mobile or
// the count of a put.
std::unique_ptr<TResetNode> NewNode(ResetKind kind, std::array<BoundedText<8>, 5> args)
{
    auto node = NewRecord<TResetNode>();
    node->Kind = kind;
    node->Args = args;
    return node;
}

// Walks both child lists depth first, since a selected or dragged reset may hang several levels
// below the node that is going away.
bool SubtreeHolds(const TResetNode& root, const TResetNode* node)
{
    if (&root == node)
        return true;
    for (const ResetList* list : {&root.Equipment, &root.Contents})
        for (const auto& n : *list)
            if (SubtreeHolds(*n, node))
                return true;
    return false;
}

// A released node is neither selected nor dragged any more; the history keeps it for an undo.
void Release(Change& edit, ResetTarget& target, std::unique_ptr<TResetNode> node)
{
    if (!node)
        return;
    if (target.SelectedReset && SubtreeHolds(*node, target.SelectedReset))
        target.SelectedReset = nullptr;
    AreaModel& area = edit.Area();
    if (area.Drag.DragReset && SubtreeHolds(*node, area.Drag.DragReset))
        area.Drag.DragReset = nullptr;
    // Ownership goes to the history last, as the two checks above still read the node.
    edit.Keep(std::move(node));
}

// Looks at the top level of the room only. The visitor may change a node's limits but must not add
// or remove room resets, which would upset the loop.
template <class Visit>
void ForEachMobileReset(TRoomRec& room, std::string_view vnum, Visit visit)
{
    for (auto& n : room.Resets)
        if (n->Kind == ResetKind::Mobile && n->Args[1] == vnum)
            visit(*n);
}

int MobileResetCount(const TRoomRec& room, std::string_view vnum)
{
    return static_cast<int>(std::count_if(room.Resets.begin(), room.Resets.end(), [vnum](const auto& n) {
        return n->Kind == ResetKind::Mobile && n->Args[1] == vnum;
    }));
}

// A new mobile reset places its mobile as dropped: the global limit is the mobile's ResetLimit,
// the local limit the number of that mobile's resets in the room, and every reset of that mobile
// in the room holds the same local limit, the highest any of them had if that is more. The other
// resets of that mobile in the area get the new global limit where theirs is lower: a server
// counts the mobile over the whole world, so one of them running first with the old limit would
// otherwise keep the new one (or itself) from placing its mobile.
void GiveWorkingLimits(Change& edit, TRoomRec& room, TResetNode& node, const TMobRec* mob)
{
    AreaModel& area = edit.Area();
    const std::string_view vnum = node.Args[1].view();
    // The count includes the new node, so this has to run after Append. With older local limits of
    // 1 and 2 the new reset makes three, and all three get 3; had one of them held 5, all would
    // get 5.
    std::int32_t local = MobileResetCount(room, vnum);
    ForEachMobileReset(room, vnum, [&local](TResetNode& n) { local = std::max(local, ParseNumber(n.Args[4].view())); });
    // A known mobile gets a global limit of at least 1, even where its ResetLimit is still zero or
    // below after the drop. Without a mobile record the local limit stands in.
    const std::int32_t global = mob ? std::max<std::int32_t>(mob->ResetLimit, 1) : local;
    edit.Touch(node);
    node.Args[2] = std::to_string(global);
    const std::string text = std::to_string(local);
    ForEachMobileReset(room, vnum, [&](TResetNode& n) {
        if (n.Args[4] != text) {
            edit.Touch(n);
            n.Args[4] = text;
        }
    });
    // Only a limit that is a number and lower than the new one is replaced; other text and higher
    // limits stay as they are.
    const auto raises = [&](const BoundedText<8>& limit) {
        return IsNumber(limit.view()) && ParseNumber(limit.view()) < global;
    };
    // The current room is walked again here, so older resets of the mobile next to the new one are
    // raised too.
    for (auto& r : area.Rooms)
        ForEachMobileReset(*r, vnum, [&](TResetNode& n) {
            if (raises(n.Args[2])) {
                edit.Touch(n);
                n.Args[2] = std::to_string(global);
            }
        });
    // Unplaced lines are searched separately, by command letter and vnum, because the walk above
    // sees only what hangs in the rooms' trees.
    for (auto& line : area.Resets)
        if (line->Unplaced && line->Command == "M" && line->Args[1] == vnum && raises(line->Args[2])) {
            edit.Touch(*line);
            line->Args[2] = std::to_string(global);
        }
}

// The object must have been found: obj is read without a test for null.
std::string ObjectComment(std::string_view head, const TObjRec* obj, std::string_view tail = {})
{
    return std::string(head) + obj->ShortDesc.str() + std::string(tail);
}

// A put reset in a container counts one more when the container already has one of that object
// with a count; the limit grows with the count, since a server stops putting at the limit (it
// takes a limit above 50 for 6; past that only no limit holds them all).
bool MergeIntoCount(Change& edit, TResetNode& container, std::string_view vnum)
{
    for (auto& n : container.Contents) {
        // An entry whose count is not a number is passed over, and the search goes on to the next
        // one of that object.
        if (n->Args[1] != vnum || !IsNumber(n->Args[4].view()))
            continue;
        edit.Touch(*n);
        const std::int32_t count = ParseNumber(n->Args[4].view()) + 1;
        n->Args[4] = std::to_string(count);
        if (IsNumber(n->Args[2].view())) {
            const std::int32_t limit = ParseNumber(n->Args[2].view());
            // Count 2 with limit 2 becomes 3 with limit 3. A limit of 60 counts as 6, so it stays
            // at count 5 but turns into 7 at count 7. Count 51 with limit 50 gets -1, and a limit
            // already at -1 is left alone.
            const std::int32_t effective = limit > 50 ? 6 : limit;
            if (limit != -1 && effective < count)
                n->Args[2] = count <= 50 ? std::to_string(count) : std::string("-1");
        }
        return true;
    }
    return false;
}

// Null is accepted, so the result of SelectedIn can be passed straight in.
bool IsMobileReset(const TResetNode* node) { return node && node->Kind == ResetKind::Mobile; }
// Objects given to or worn by a mobile do not qualify, so nothing can be dropped into them.
bool IsObjectReset(const TResetNode* node)
{
    return node && (node->Kind == ResetKind::Object || node->Kind == ResetKind::Put);
}

}  // namespace

// The drops, deletions and limit edits reach the selection through this check, so a pointer left
// over from another room reads as null and is not followed.
TResetNode* SelectedIn(const ResetTarget& target)
{
    return target.Room && RoomHoldsReset(*target.Room, target.SelectedReset) ? target.SelectedReset : nullptr;
}

bool StartResetDrag(AreaModel& area, const ResetTarget& target, ResetListKind list, TResetNode* node)
{
    if (!node)
        return false;
    // The drop routines use this number to find the list the node must be unlinked from: 0 room, 2
    // equipment, 3 inventory, 4 contents. With 1, which is not set here, they build a new node
    // instead of moving one.
    int source = 0;
    switch (list) {
    case ResetListKind::Room:
        if (!target.Room || node->Kind != ResetKind::Object)
            return false;
        source = 0;
        break;
    case ResetListKind::Equipment: source = 2; break;
    case ResetListKind::Inventory: source = 3; break;
    case ResetListKind::Contents: source = 4; break;
    }
    // Both refusals come before the first write to the drag state, so a drag that may not start
    // leaves the former state untouched.
    if (list != ResetListKind::Room && !SelectedIn(target))
        return false;
    DragState& drag = area.Drag;
    // Kind 1 is an object, 0 a mobile and 3 nothing.
    drag.DragKind = 1;
    drag.DragSource = source;
    drag.DragReset = node;
    drag.DragVnum = node->Args[1].view();
    return true;
}

// Judges by the kind alone. The drop itself may still be refused, for instance when the source is
// the same list or no fitting reset is selected.
bool AcceptsDrop(const DragState& drag, ResetListKind list)
{
    return list == ResetListKind::Room ? drag.DragKind != 3 : drag.DragKind == 1;
}

DropResult DropOnList(AreaModel& area, ResetTarget& target, ResetListKind list)
{
    switch (list) {
    case ResetListKind::Room: return DropOnRoomList(area, target);
    case ResetListKind::Equipment: return DropOnEquipment(area, target);
    case ResetListKind::Inventory: return DropOnInventory(area, target);
    case ResetListKind::Contents: return DropOnContainer(area, target);
    }
    // Reached only with a value outside the four lists.
    return DropResult::Refused;
}

DropResult DropOnRoomList(AreaModel& area, ResetTarget& target)
{
    DragState& drag = area.Drag;
    // Source 0 is the room list itself, so an object dropped back where it came from is refused
    // and the drag state stays.
    if (!target.Room || drag.DragKind == 3 || drag.DragSource == 0)
        return DropResult::Refused;
    TRoomRec& room = *target.Room;
    const std::string roomVnum = room.Vnum.str();
    Change edit(area, (drag.DragKind == 0 ? "drop mobile " : "drop object ") + drag.DragVnum.str());

    if (drag.DragSource == 1 && drag.DragKind == 0) {
        // Both limits of "0" are placeholders; GiveWorkingLimits replaces them once the node hangs
        // in the room.
        auto node = NewNode(ResetKind::Mobile, {"0", drag.DragVnum.view(), "0", roomVnum, "0"});
        TMobRec* mob = MobOf(area, drag.DragVnum.view());
        if (mob) {
            node->Comment = "\t\t* resetting " + mob->ShortDesc.str() + " into room " + roomVnum;
            edit.Touch(*mob);
            // Raised before GiveWorkingLimits reads it, so the new reset is counted: a ResetLimit
            // of 2 becomes 3, and 3 is the global limit written.
            mob->ResetLimit = ClampLimit(std::int32_t{mob->ResetLimit} + 1);
        }
        TResetNode& added = Append(edit, room, room.Resets, std::move(node));
        GiveWorkingLimits(edit, room, added, mob);
    } else if (drag.DragSource == 1) {
        auto node = NewNode(ResetKind::Object, {"0", drag.DragVnum.view(), "-1", roomVnum, ""});
        if (const TObjRec* obj = ObjOf(area, drag.DragVnum.view()))
            node->Comment = ObjectComment("\t\t* loading ", obj, " into room " + roomVnum);
        Append(edit, room, room.Resets, std::move(node));
    } else if (drag.DragSource >= 2 && drag.DragSource <= 4) {
        std::unique_ptr<TResetNode> node;
        // Inventory and container contents are both kept in Contents, so sources 3 and 4 take the
        // same branch. If the selection is gone or the node is not in that list, node stays null
        // and the tree is unchanged, yet the drag still ends with Done.
        if (TResetNode* selected = SelectedIn(target))
            node = Unlink(edit, room, drag.DragSource == 2 ? selected->Equipment : selected->Contents, drag.DragReset);
        if (node) {
            node->Kind = ResetKind::Object;
            // The arguments are rewritten for the new kind; a wear location or container vnum left
            // in Args[3] would be taken for the room. When the object is unknown, the node keeps
            // its former comment.
            node->Args[2] = "-1";
            node->Args[3] = roomVnum;
            node->Args[4] = "";
            if (const TObjRec* obj = ObjOf(area, node->Args[1].view()))
                node->Comment = ObjectComment("\t\t* loading ", obj, " into room " + roomVnum);
            Append(edit, room, room.Resets, std::move(node));
        }
    } else {
        return DropResult::Refused;
    }
    drag.DragKind = 3;
    return DropResult::Done;
}

DropResult DropOnInventory(AreaModel& area, ResetTarget& target)
{
    DragState& drag = area.Drag;
    TResetNode* selected = SelectedIn(target);
    // Only a mobile can carry things, and source 3 is already its inventory.
    if (!IsMobileReset(selected) || drag.DragKind != 1 || drag.DragSource == 3)
        return DropResult::Refused;
    const TObjRec* obj = ObjOf(area, drag.DragVnum.view());
    TRoomRec& room = *target.Room;
    Change edit(area, "give object " + drag.DragVnum.str());

    // A reset from the room list or the equipment is moved, keeping its node and whatever hangs
    // under it; other sources get a new node below.
    if (drag.DragSource == 0 || drag.DragSource == 2) {
        std::unique_ptr<TResetNode> node =
            Unlink(edit, room, drag.DragSource == 0 ? room.Resets : selected->Equipment, drag.DragReset);
        if (node) {
            node->Kind = ResetKind::Given;
            node->Args[2] = "-1";
            // A given object has neither place nor count, so the room vnum or wear location of its
            // former kind is cleared.
            node->Args[3] = "";
            node->Args[4] = "";
            if (obj)
                node->Comment = ObjectComment("\t\t\t* giving ", obj);
            Append(edit, room, selected->Contents, std::move(node));
        }
    } else {
        auto node = NewNode(ResetKind::Given, {"0", drag.DragVnum.view(), "-1", "", ""});
        if (obj)
            node->Comment = ObjectComment("\t\t\t* giving ", obj);
        Append(edit, room, selected->Contents, std::move(node));
    }
    drag.DragKind = 3;
    return DropResult::Done;
}

DropResult DropOnEquipment(AreaModel& area, ResetTarget& target)
{
    DragState& drag = area.Drag;
    TResetNode* selected = SelectedIn(target);
    if (!IsMobileReset(selected) || drag.DragKind != 1 || drag.DragSource == 2)
        return DropResult::Refused;
    const TObjRec* obj = ObjOf(area, drag.DragVnum.view());
    // The order of the offered locations decides where the object goes, since the first free one
    // is taken.
    const std::vector<int> offered = OfferedWearLocations(obj);
    if (offered.empty())
        return DropResult::CannotBeWorn;
    // A location is free when no equipment line of the mobile uses it. If 5 and 6 are offered and
    // 5 is taken, the object goes to 6.
    const auto free = std::find_if(offered.begin(), offered.end(), [selected](int location) {
        return std::none_of(selected->Equipment.begin(), selected->Equipment.end(),
                            [location](const auto& n) { return ParseNumber(n->Args[3].view()) == location; });
    });
    // This and the refusals above return before a Change is opened and before DragKind is reset,
    // so the builder can still drop the same object elsewhere.
    if (free == offered.end())
        return DropResult::NoPlace;
    const std::string location = std::to_string(*free);
    const std::string name = " (" + WearLocationName(location) + ")";
    TRoomRec& room = *target.Room;
    Change edit(area, "equip object " + drag.DragVnum.str());

    if (drag.DragSource == 0 || drag.DragSource == 3) {
        // The node leaves the room list or the inventory and becomes an equipment line with the
        // location found above in Args[3].
        std::unique_ptr<TResetNode> node =
            Unlink(edit, room, drag.DragSource == 0 ? room.Resets : selected->Contents, drag.DragReset);
        if (node) {
            node->Kind = ResetKind::Equipped;
            node->Args[2] = "-1";
            node->Args[3] = location;
            node->Args[4] = "";
            node->Comment = ObjectComment("\t\t\t* equipping ", obj, name);
            Append(edit, room, selected->Equipment, std::move(node));
        }
    } else {
        auto node = NewNode(ResetKind::Equipped, {"0", drag.DragVnum.view(), "-1", location, ""});
        node->Comment = ObjectComment("\t\t* equipping ", obj, name);
        Append(edit, room, selected->Equipment, std::move(node));
    }
    drag.DragKind = 3;
    return DropResult::Done;
}

DropResult DropOnContainer(AreaModel& area, ResetTarget& target)
{
    DragState& drag = area.Drag;
    TResetNode* selected = SelectedIn(target);
    // Contents can be put only into an object that lies in the room or is itself put into another;
    // source 4 is already this list.
    if (!IsObjectReset(selected) || drag.DragKind != 1 || drag.DragSource == 4)
        return DropResult::Refused;
    TRoomRec& room = *target.Room;
    Change edit(area, "put object " + drag.DragVnum.str());
    const TObjRec* container = ObjOf(area, selected->Args[1].view());
    // Short descriptions are used only when both objects are known; otherwise both are named by
    // vnum in parentheses, so the text never mixes the two forms.
    const auto comment = [&](std::string_view verb, std::string_view vnum) {
        const TObjRec* obj = ObjOf(area, vnum);
        if (obj && container)
            return "\t\t* " + std::string(verb) + " " + obj->ShortDesc.str() + " into " + container->ShortDesc.str();
        return "\t\t* " + std::string(verb) + " (" + std::string(vnum) + ") into (" + selected->Args[1].str() + ")";
    };

    if (drag.DragSource == 0) {
        std::unique_ptr<TResetNode> node;
        // A container dropped on itself stays where it is; unlinking it would hang it beneath
        // itself and cut it off from the room.
        if (drag.DragReset != selected)
            node = Unlink(edit, room, room.Resets, drag.DragReset);
        if (node) {
            node->Kind = ResetKind::Put;
            // A fresh put line has limit 1 and count 1, and Args[3] names the container.
            node->Args[2] = "1";
            node->Args[3] = selected->Args[1];
            node->Args[4] = "1";
            node->Comment = comment("putting", node->Args[1].view());
            // When an existing line takes the object by counting one more, the moved node is
            // surplus and goes to the history; otherwise it becomes a line of its own.
            if (MergeIntoCount(edit, *selected, node->Args[1].view()))
                Release(edit, target, std::move(node));
            else
                Append(edit, room, selected->Contents, std::move(node));
        }
    } else {
        const std::string vnum = drag.DragVnum.str();
        // A new line is made only when no line of that object with a numeric count was there to
        // grow.
        if (!MergeIntoCount(edit, *selected, vnum)) {
            auto node = NewNode(ResetKind::Put, {"0", vnum, "1", selected->Args[1], "1"});
            node->Comment = comment("puttinging", vnum);
            Append(edit, room, selected->Contents, std::move(node));
        }
    }
    drag.DragKind = 3;
    return DropResult::Done;
}

std::string_view DropMessage(DropResult result)
{
    switch (result) {
    case DropResult::CannotBeWorn: return "This object cannot be wielded or worn!";
    case DropResult::NoPlace: return "There is no place for this item !";
    case DropResult::Refused:
    case DropResult::Done: break;
    }
    return {};
}

bool DeleteReset(AreaModel& area, ResetTarget& target, ResetListKind list, TResetNode* node)
{
    if (!target.Room)
        return false;
    TRoomRec& room = *target.Room;
    Change edit(area, "delete reset");
    std::unique_ptr<TResetNode> taken;
    if (list == ResetListKind::Room) {
        taken = Unlink(edit, room, room.Resets, node);
        if (taken && taken->Kind == ResetKind::Mobile) {
            // The view points into the unlinked node, so that node must stay alive until the walk
            // below is done; Release comes after it.
            const std::string_view vnum = taken->Args[1].view();
            if (TMobRec* mob = MobOf(area, vnum)) {
                edit.Touch(*mob);
                // The limit stops at 0: 3 becomes 2, while 0 stays 0.
                mob->ResetLimit = static_cast<std::int16_t>(std::max(0, mob->ResetLimit - 1));
            }
            // One reset fewer, one fewer of that mobile in the room; a local limit of 1 stays, as
            // a reset whose local limit is 0 never places its mobile.
            ForEachMobileReset(room, vnum, [&edit](TResetNode& n) {
                const std::int32_t local = ParseNumber(n.Args[4].view());
                if (local > 1) {
                    edit.Touch(n);
                    n.Args[4] = std::to_string(local - 1);
                }
            });
        }
    } else if (TResetNode* selected = SelectedIn(target)) {
        // Inventory and contents both mean the Contents list here; only equipment is kept apart.
        taken = Unlink(edit, room, list == ResetListKind::Equipment ? selected->Equipment : selected->Contents, node);
    }
    // A node that was not in the given list ends here, with no limit changed and nothing released.
    if (!taken)
        return false;
    Release(edit, target, std::move(taken));
    return true;
}

ShownLimits LimitsOf(const TResetNode& node) { return {node.Args[2].str(), node.Args[4].str()}; }

void StoreGlobalLimit(AreaModel& area, const ResetTarget& target, std::string_view text)
{
    TResetNode* selected = SelectedIn(target);
    if (!IsMobileReset(selected))
        return;
    // The text is cut to 8 characters first, so the reset and the mobile's ResetLimit are set from
    // the same value.
    const BoundedText<8> cut(text);
    // Typing a limit is one step, however many keys it takes.
    Change edit(area, "global limit", "global limit");
    edit.Touch(*selected);
    selected->Args[2] = cut;
    if (IsNumber(cut.view()))
        if (TMobRec* mob = MobOf(area, selected->Args[1].view())) {
            edit.Touch(*mob);
            // The reset keeps the number as typed while the mobile's limit is held to 16 bits:
            // 40000 stays in the reset but gives a ResetLimit of 32767.
            mob->ResetLimit = ClampLimit(ParseNumber(cut.view()));
        }
}

void StoreLocalLimit(AreaModel& area, const ResetTarget& target, std::string_view text)
{
    TResetNode* selected = SelectedIn(target);
    if (!IsMobileReset(selected))
        return;
    const BoundedText<8> cut(text);
    const std::string vnum = selected->Args[1].str();
    Change edit(area, "local limit", "local limit");
    // The local limit applies to the mobile in this room, so its resets here are kept alike; those
    // already holding the text are not touched.
    ForEachMobileReset(*target.Room, vnum, [&](TResetNode& n) {
        if (n.Args[4] != cut) {
            edit.Touch(n);
            n.Args[4] = cut;
        }
    });
}

}  // namespace tirnel
