/*
 * Adds and deletes helps by their number, counted from 1; a full table or a number out of range
 * returns before a Change is opened, so nothing is touched.
 */
#include "edit/help_ops.h"

#include "document/document.h"

namespace tirnel {

int AddHelp(AreaModel& area)
{
    if (area.Helps.Full())
        return 0;
    Change edit(area, "new help");
    edit.TouchTable(area.Helps);
    area.Helps.AppendNew();  // level "1", no keywords, "  "
    return area.Helps.Count();
}

void DeleteHelp(AreaModel& area, int n)
{
    if (n < 1 || n > area.Helps.Count())
        return;
    Change edit(area, "delete help");
    edit.Remove(area.Helps, n);
}

}  // namespace tirnel
