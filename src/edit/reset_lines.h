#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

// What the reset editor's lists show of a room's reset tree. Texts are the model's bytes.

// Room list: "vnum: " and the mobile's short description, or the object's long description (its
// short one when that is empty); the vnum alone when the record is not in the area.
std::string RoomListLine(const AreaModel& area, const TResetNode& node);
// The nodes of a room's top level that have a room-list line (mobiles and objects), in list order.
std::vector<TResetNode*> RoomListNodes(const TRoomRec& room);

// Equipment: "short (wear location)"; inventory: "short"; container: "short (countx)".
std::string EquipmentLine(const AreaModel& area, const TResetNode& node);
std::string InventoryLine(const AreaModel& area, const TResetNode& node);
std::string ContainerLine(const AreaModel& area, const TResetNode& node);

// The wear locations an object offers, in the order they are tried: the light source for an item
// type with "light" in it, then those of its wear flags in their order ("B" right then left
// finger, "C" both necks, "M" right then left wrist ...). None for no object.
std::vector<int> OfferedWearLocations(const TObjRec* obj);

// Whether the node is anywhere in the room's reset tree.
bool RoomHoldsReset(const TRoomRec& room, const TResetNode* node);

}  // namespace tirnel
