#pragma once

#include <string>
#include <string_view>

#include "model/area_model.h"

namespace tirnel {

// The "#TOWN" text ends at the first line that begins or ends with "*": such a line typed into the
// town would end it there when the file is read back, and the lines after it would be lost.
bool EndsTownText(std::string_view line);

// The text as the town holds it: a blank before a leading "*" and after a trailing one, so that
// every line reads back as itself. Lines are separated by CR LF.
std::string TownTextKept(std::string_view text);

// Sets the area's town text through the document: an empty text takes the "#TOWN" section away,
// any other makes the area have one. Returns whether anything changed.
bool SetTownText(AreaModel& area, std::string_view text);

}  // namespace tirnel
