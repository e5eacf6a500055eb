#pragma once

#include "model/area_model.h"

namespace tirnel {

// Hangs every reset line whose target is in this area into the reset tree of its room ("M" and
// "O" on the top level, "E" and "G" under the last "M", "P" under the container on a room's top
// level) and marks it placed; raises each mobile's ResetLimit to its highest "M" limit.
void PlaceResets(AreaModel& area);

}  // namespace tirnel
