/*
 * Checks an area against the text that Rom24Text makes of it.
 */
#include "areafile/writer.h"
#include "check/check.h"

namespace tirnel {

std::vector<Finding> CheckRom24Form(const AreaModel& area, std::string_view path)
{
    return CheckArea(area, Rom24Text(area), path);
}

}  // namespace tirnel
