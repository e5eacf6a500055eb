/*
 * Finds the vnum for a new record. HeaderVnumRange turns the header's text into a range, and
 * FirstFreeVnum marks the taken vnums inside it and returns the first one unmarked. When either
 * step fails, the result is empty and the problem text tells the builder what to do.
 */
#include "edit/new_vnum.h"

#include <algorithm>

#include "areafile/words.h"
#include "model/text_ops.h"

namespace tirnel {

namespace {

// A server holds a vnum in 16 bits.
constexpr long HighestVnum = 32767;

}  // namespace

std::optional<VnumRange> HeaderVnumRange(std::string_view vnums)
{
    Words w(vnums);
    const std::string_view first = w.Next();
    const std::string_view last = w.Next();
    if (!IsNumber(first) || !IsNumber(last))
        return std::nullopt;
    VnumRange range{ParseNumber(first), ParseNumber(last)};
    // Each end is cut on its outer side only: "0 40000" becomes 1 to 32767, while "40000 50000" is
    // left with its first above its last and gives no range.
    range.First = std::max(range.First, 1L);
    range.Last = std::min(range.Last, HighestVnum);
    if (range.First > range.Last)
        return std::nullopt;
    return range;
}

std::string FirstFreeVnum(std::string_view headerVnums, const std::vector<std::string_view>& taken,
                          std::string_view what, std::string& problem)
{
    problem.clear();
    const std::string type(what);
    const std::optional<VnumRange> range = HeaderVnumRange(headerVnums);
    if (!range) {
        problem = (headerVnums.empty() ? std::string("The header gives no vnums")
                                       : "The header's vnums \"" + std::string(headerVnums) + "\" are no range of vnums") +
                  ", so the new " + type + " has none: type its vnum into its vnum field.";
        return {};
    }
    // One flag per vnum with both ends included, so 3000 to 3004 needs five.
    std::vector<bool> used(static_cast<std::size_t>(range->Last - range->First + 1));
    for (const std::string_view vnum : taken) {
        if (!IsNumber(vnum))
            continue;
        const long v = ParseNumber(vnum);
        if (v >= range->First && v <= range->Last)
            used[static_cast<std::size_t>(v - range->First)] = true;
    }
    const auto free = std::find(used.begin(), used.end(), false);
    if (free == used.end()) {
        problem = "Every vnum of the header's range " + std::to_string(range->First) + "-" +
                  std::to_string(range->Last) + " is taken by a " + type + ", so the new " + type +
                  " has none: type its vnum into its vnum field.";
        return {};
    }
    // With 3000, 3001 and 3003 taken, the first unset flag has index 2 and the vnum is 3002.
    return std::to_string(range->First + (free - used.begin()));
}

}  // namespace tirnel
