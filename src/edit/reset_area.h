#pragma once

namespace tirnel {

struct AreaModel;

// A new, empty area: every record released, the header at its defaults ("filename.are",
// "Area Name", "{1 50} Builder Sample Area", "XX00 XX99"), no town, not modified. The path and
// the save options stay.
void ResetArea(AreaModel& area);

}  // namespace tirnel
