#pragma once

#include <string>
#include <utility>
#include <vector>

#include "areafile/reporting.h"
#include "model/area_model.h"

namespace tirnel {

struct ReaderMessage {
    MessageKind Kind;
    std::string Text;
};

// The whole model as JSON, every field, in a fixed order: the header, the flags, the bounds, the
// eight tables (rooms with their exits, coordinates and reset trees), and the reader's messages.
std::string AreaJson(const AreaModel& area, const std::vector<ReaderMessage>& messages);

}  // namespace tirnel
