/*
 * Puts an area model back to its start state, discarding its area, before the table files are
 * loaded.
 */
#include "model/init.h"

namespace tirnel {

TableFilesResult InitAreaModel(AreaModel& area, TableFiles& tables, const std::vector<std::string>& folders)
{
    area.Terminating = false;
    area.SaveWithCoords = true;
    area.SaveRom24 = false;
    area.Drag = DragState{};
    DiscardArea(area);
    area.AreaPath = "";
    return LoadTableFiles(tables, folders);
}

}  // namespace tirnel
