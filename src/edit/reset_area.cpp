#include "edit/reset_area.h"

#include "document/document.h"
#include "model/area_model.h"

namespace tirnel {

void ResetArea(AreaModel& area)
{
    DiscardArea(area);
    // A new area has no town of its own; the last area's must not be saved with it.
    area.TownText.clear();
    area.TownPresent = false;
    area.AreaHeader = TAreaHeader();
    area.AreaHeader.FileName = "filename.are";
    area.AreaHeader.Name = "Area Name";
    area.AreaHeader.Command = "{1 50} Builder Sample Area";
    area.AreaHeader.Vnums = "XX00 XX99";
    area.Drag = DragState();
    AreaReplaced(area);
}

}  // namespace tirnel
