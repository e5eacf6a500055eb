#include "edit/help_ops.h"

#include "edit/modified.h"

namespace tirnel {

int AddHelp(AreaModel& area)
{
    MarkModified(area);
    if (area.Helps.Full())
        return 0;
    area.Helps.AppendNew();  // level "1", no keywords, "  "
    return area.Helps.Count();
}

void DeleteHelp(AreaModel& area, int n)
{
    MarkModified(area);
    if (n >= 1 && n <= area.Helps.Count())
        area.Helps.Remove(n);
}

}  // namespace tirnel
