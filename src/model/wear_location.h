#pragma once

#include <string>
#include <string_view>

namespace tirnel {

// The name of a wear location as an "E" reset holds it: 3 and 4 are both "neck", a text that is
// not a number "unknown", a number without a name "???". The reset editor and the first reset's
// room view both show it.
std::string WearLocationName(std::string_view location);

}  // namespace tirnel
