/*
 * Turns the nodes of a room's reset tree into the texts of the reset editor's lists and answers
 * questions about that tree. Each line looks up the node's record by the vnum in Args[1] and falls
 * back to the vnum itself when the area has no such record. Nothing here changes the area.
 */
#include "edit/reset_lines.h"

#include "model/text_ops.h"
#include "model/wear_location.h"

namespace tirnel {

namespace {

const TMobRec* MobOf(const AreaModel& area, const TResetNode& node)
{
    // Records are numbered from 1, so 0 means not found. The pointer returned is into the area's
    // own table.
    const int m = FindMob(area, node.Args[1].view());
    return m ? &area.Mobs[m] : nullptr;
}

const TObjRec* ObjOf(const AreaModel& area, const TResetNode& node)
{
    const int o = FindObj(area, node.Args[1].view());
    return o ? &area.Objs[o] : nullptr;
}

bool ListHolds(const ResetList& list, const TResetNode* node)
{
    // Nodes are matched by address, and the one searched for is not read. The search goes down
    // through equipment and contents to any depth.
    for (const auto& n : list)
        if (n.get() == node || ListHolds(n->Equipment, node) || ListHolds(n->Contents, node))
            return true;
    return false;
}

}  // namespace

std::string RoomListLine(const AreaModel& area, const TResetNode& node)
{
    std::string line = node.Args[1].str();
    if (node.Kind == ResetKind::Mobile) {
        if (const TMobRec* mob = MobOf(area, node))
            line += ": " + mob->ShortDesc.str();
    } else if (const TObjRec* obj = ObjOf(area, node)) {
        line += ": " + (obj->LongDesc.empty() ? obj->ShortDesc.str() : obj->LongDesc.str());
    }
    return line;
}

std::vector<TResetNode*> RoomListNodes(const TRoomRec& room)
{
    std::vector<TResetNode*> nodes;
    nodes.reserve(room.Resets.size());
    // Other kinds are skipped, so an index into this result need not be the index into
    // room.Resets. The pointers are borrowed: the room keeps the nodes.
    for (const auto& n : room.Resets)
        if (n->Kind == ResetKind::Mobile || n->Kind == ResetKind::Object)
            nodes.push_back(n.get());
    return nodes;
}

std::string EquipmentLine(const AreaModel& area, const TResetNode& node)
{
    const TObjRec* obj = ObjOf(area, node);
    if (!obj)
        return node.Args[1].str();
    return obj->ShortDesc.str() + " (" + WearLocationName(node.Args[3].view()) + ")";
}

std::string InventoryLine(const AreaModel& area, const TResetNode& node)
{
    const TObjRec* obj = ObjOf(area, node);
    return obj ? obj->ShortDesc.str() : node.Args[1].str();
}

std::string ContainerLine(const AreaModel& area, const TResetNode& node)
{
    const TObjRec* obj = ObjOf(area, node);
    if (!obj)
        return node.Args[1].str();
    return obj->ShortDesc.str() + " (" + node.Args[4].str() + "x)";
}

std::vector<int> OfferedWearLocations(const TObjRec* obj)
{
    std::vector<int> offered;
    if (!obj)
        return offered;
    // The light source comes from the item type and not from a flag. A light with the wear flags
    // "AB" offers 0, 2, 1, since "A" has no case below.
    if (obj->ItemType.view().find("light") != std::string_view::npos)
        offered.push_back(0);
    for (const char flag : obj->WearFlags.view()) {
        switch (flag) {
        case 'B': offered.insert(offered.end(), {2, 1}); break;
        case 'C': offered.insert(offered.end(), {4, 3}); break;
        case 'D': offered.push_back(5); break;
        case 'E': offered.push_back(6); break;
        case 'F': offered.push_back(7); break;
        case 'G': offered.push_back(8); break;
        case 'H': offered.push_back(9); break;
        case 'I': offered.push_back(10); break;
        case 'J': offered.push_back(11); break;
        case 'K': offered.push_back(12); break;
        case 'L': offered.push_back(13); break;
        case 'M': offered.insert(offered.end(), {15, 14}); break;
        case 'N': offered.push_back(16); break;
        case 'O': offered.push_back(17); break;
        case 'Q': offered.push_back(18); break;
        default: break;
        }
        // A flag can add two locations, so the list may step from 18 to 20 and pass the limit; the
        // resize after the loop cuts it back to 19.
        if (offered.size() >= 19)
            break;
    }
    if (offered.size() > 19)
        offered.resize(19);
    return offered;
}

bool RoomHoldsReset(const TRoomRec& room, const TResetNode* node)
{
    // A null node is in no tree; the test spares the search.
    return node && ListHolds(room.Resets, node);
}

}  // namespace tirnel
