#pragma once

#include "model/records.h"
#include "model/text.h"

namespace tirnel {

// What is being dragged towards the reset editor: the pick lists and the mobile and object
// editors fill it when a drag starts, the reset editor reads it on a drop.
struct DragState {
    int DragKind = 3;    // 0 a mobile, 1 an object, 3 nothing
    int DragSource = 0;  // 1 a pick list or an editor's vnum field; 0, 2, 3, 4 the reset editor's lists
    BoundedText<8> DragVnum;
    TResetNode* DragReset = nullptr;
};

}  // namespace tirnel
