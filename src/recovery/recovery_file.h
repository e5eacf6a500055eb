#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/area_model.h"

namespace tirnel {

// What a recovery file holds besides the area: enough to open the area as it was when the program
// stopped, and to tell the builder which file it was and when it last changed.
struct RecoveryInfo {
    std::string AreaPath;          // the area's file, empty for one never saved
    std::int64_t ChangedAt = 0;    // the last change, seconds since 1970 (UTC)
    bool SaveRom24 = false;
    bool SaveWithCoords = true;
};

struct Recovery {
    RecoveryInfo Info;
    std::string AreaText;  // the area in the plain form with every room's position
};

// The bytes of a recovery file: a few lines of what the area was, the area's text, and a check
// line over all of it. A file cut short or changed anywhere fails the check.
std::string RecoveryBytes(const RecoveryInfo& info, std::string_view areaText);

// The recovery in `bytes`, or nothing when they are not a complete recovery file.
std::optional<Recovery> ParseRecovery(std::string_view bytes);

// The area's text as a recovery keeps it: the plain form with positions, whatever the builder
// chose for the next save (that choice is kept in the info).
std::string RecoveryAreaText(const AreaModel& area);

}  // namespace tirnel
