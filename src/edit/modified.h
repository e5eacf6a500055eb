#pragma once

#include "model/area_model.h"

namespace tirnel {

// The one place where an edit marks the area as changed, so that End, New and Open ask before
// it is lost and Save As clears it again.
inline void MarkModified(AreaModel& area) { area.AreaModified = true; }

}  // namespace tirnel
