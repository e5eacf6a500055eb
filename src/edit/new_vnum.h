#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

// The vnums of an area as its header gives them: the first two numbers of its vnums line ("3000
// 3099"), the second no lower than the first, within what a server reads (1 to 32767).
struct VnumRange {
    long First = 0;
    long Last = 0;
};
std::optional<VnumRange> HeaderVnumRange(std::string_view vnums);

// The vnum of a new record (`what` names it, "mobile"): the first of the header's range that none
// of `taken` reads as. Empty when the range is full or the header gives none; `problem` then says
// so, and the builder types a vnum into the record.
std::string FirstFreeVnum(std::string_view headerVnums, const std::vector<std::string_view>& taken,
                          std::string_view what, std::string& problem);

template <class Table>
std::string NewVnum(const AreaModel& area, const Table& table, std::string_view what, std::string& problem)
{
    std::vector<std::string_view> taken;
    taken.reserve(static_cast<std::size_t>(table.Count()));
    for (const auto& record : table)
        taken.push_back(record->Vnum.view());
    return FirstFreeVnum(area.AreaHeader.Vnums.view(), taken, what, problem);
}

}  // namespace tirnel
