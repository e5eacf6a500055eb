#pragma once

#include <string>

#include "areafile/reporting.h"
#include "model/area_model.h"

namespace tirnel {

enum class WriteResult {
    Written,
    NoPath,  // AreaPath is empty: nothing was done
    Failed,  // the file system refused; the message names the path and the reason
};

// Writes the whole area to AreaPath, in the form that SaveWithCoords and SaveRom24 choose. The
// file is replaced only once it has been written completely; on failure the file that was there
// is untouched. The model is not changed.
WriteResult WriteArea(const AreaModel& area, StatusDisplay& status, MessageDisplay& messages);

// The text WriteArea writes (the status steps are shown on `status`).
std::string AreaText(const AreaModel& area, StatusDisplay& status);

// The complete text of room i (1-based), from its "#" line to its "S" line and CR LF.
std::string RoomText(const AreaModel& area, int i);

}  // namespace tirnel
