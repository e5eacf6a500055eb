#include "areafile/writer.h"
#include "check/check.h"

namespace tirnel {

std::vector<Finding> CheckRom24Form(AreaModel& area, std::string_view path)
{
    // The text a save in the Rom 2.4 form writes, made without touching the area's own setting.
    const bool rom24 = area.SaveRom24;
    area.SaveRom24 = true;
    NoStatus status;
    const std::string text = AreaText(area, status);
    area.SaveRom24 = rom24;
    return CheckArea(area, text, path);
}

}  // namespace tirnel
