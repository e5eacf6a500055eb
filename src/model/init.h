#pragma once

#include <string>
#include <vector>

#include "model/area_model.h"
#include "model/table_files.h"

namespace tirnel {

// The start of a run: the flags get their start values, every table is empty and the table files
// are loaded from the first of `folders` that has each.
TableFilesResult InitAreaModel(AreaModel& area, TableFiles& tables, const std::vector<std::string>& folders);

}  // namespace tirnel
