#pragma once

#include <cstdint>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

// A server runs an area's resets in the order of their lines, with limits counted over the whole
// world, and gives each "E" and "G" to the last mobile before it; so a save writes every reset
// line where it was read. The places (`Order` of nodes and lines, `DoorOrder` of exits) are read
// in steps of this size.
constexpr std::int32_t ResetOrderStep = 1024;

// One line of the "#RESETS" section as a save writes it.
struct ResetItem {
    enum class What { Node, Door, Line };
    What what = What::Node;
    int room = 0;                      // Node, Door: the room (table number) it belongs to
    const TResetNode* node = nullptr;  // Node
    const TResetNode* parent = nullptr;  // Node: the mobile or container it hangs under, or none
    int slot = 0;                      // Door: the exit slot whose state is written
    const TResetRec* line = nullptr;   // Line: an unplaced reset line
};

// The reset lines in the order a save writes them. Those with a place keep it. A reset without
// one (made in an editor), or an "E" or "G" whose place would hand it to another mobile, goes
// where the editors put it: at the end of its list, so after the resets of its mobile or
// container, or after the last reset of its room; in a room that has none yet, after the resets
// of the rooms before it in table order (at the start when none of those has any). A new line
// never comes between a mobile and the "E" and "G" lines that follow it. Unplaced lines without a
// place come last.
std::vector<ResetItem> ResetSequence(const AreaModel& area);

// Gives a reset that an editor just added to a room's tree, or moved within the trees, its place
// among the resets, as ResetSequence describes (with what hangs under it, in list order), and
// fixes the places of all the others as a save would write them.
void PlaceResetLine(AreaModel& area, TResetNode& node);

// Gives every item of `seq` its place anew, in the order of `seq`, a step apart.
void NumberResetLines(AreaModel& area, const std::vector<ResetItem>& seq);

// The resets of the area as a builder counts them: the reset lines a save writes, those made in
// the reset editor and the door states included, comment lines not.
int ResetCount(const AreaModel& area);

}  // namespace tirnel
