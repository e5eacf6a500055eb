#pragma once

#include <string>
#include <string_view>

#include "areafile/reporting.h"
#include "model/area_model.h"

namespace tirnel {

enum class ReadResult {
    Complete,    // read up to the "#$" line
    Incomplete,  // the file ended early or could not be read to its end; what was read stays
    NotAnArea,   // the first line starts neither "#AREA" nor "#HELPS"; the area in memory is untouched
    CannotOpen,  // the file could not be opened; the area in memory is untouched
};

// Whether a read places the rooms that have no position in the file. The layout is for what shows
// or saves positions; a save without them (a plain one, or one to Rom 2.4) writes the same bytes
// either way, and the layout costs most of a read.
enum class RoomLayout {
    Placed,   // every room gets a position and the map its bounds
    Skipped,  // rooms keep the positions of the file only; the bounds stay as they were
    Deferred, // as Skipped, until PlaceRooms places them as Placed would have
};

// Reads an area file into the model, replacing what was there. Errors are shown through
// `messages`; the status window follows the steps. On Complete, AreaPath is the path.
ReadResult ReadArea(AreaModel& area, const std::string& path, StatusDisplay& status, MessageDisplay& messages,
                    RoomLayout layout = RoomLayout::Placed);

// The same over text already in memory; `path` is only what the status window shows and what
// AreaPath becomes.
ReadResult ReadAreaText(AreaModel& area, std::string_view text, const std::string& path, StatusDisplay& status,
                        MessageDisplay& messages, RoomLayout layout = RoomLayout::Placed);

}  // namespace tirnel
