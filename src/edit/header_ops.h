#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

// The lines of an "#AREADATA" header that no field of the header holds (builders, security, flags
// and the like), in their order.
std::vector<std::string> AreaDataOwnLines(const TAreaHeader& header);

// Why a line cannot be one of those lines, empty when it can: the name, credits and vnums lines
// are the header's fields, an "End" line would end the header there, and a line that begins with
// "#" would be read as the next section.
std::string AreaDataLineRefusal(std::string_view line);

// Replaces the header's own lines by `lines` through the document: the first ones take the places
// of the lines they replace, more are added after the last of them (before "End" when there was
// none), fewer take the rest away. Blank lines are left out, and so are the lines refused above,
// each named in `refused`. Returns whether the header changed; nothing for a header of another form.
bool SetAreaDataOwnLines(AreaModel& area, const std::vector<std::string>& lines,
                         std::vector<std::string>* refused = nullptr);

}  // namespace tirnel
