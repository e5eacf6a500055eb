#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/area_model.h"

namespace tirnel {

// The special functions the special editor offers, in its list's order.
const std::array<std::string_view, 22>& SpecialFunctionNames();

// A special line cut into its first three words and what follows them (NextToken: a quoted word
// keeps its quotes; the one character behind each word goes with it).
struct SpecialParts {
    std::string Kind;
    std::string Vnum;
    std::string Function;
    std::string Rest;
};

SpecialParts SplitSpecial(std::string_view line);

// The words joined by one blank each, then one blank and the rest, cut to the line's width.
std::string JoinSpecial(const SpecialParts& parts);

// Commits the vnum and function shown for a line that was split into `shown`. A line whose two
// words were not changed keeps its own spacing; a changed one is joined anew.
void StoreSpecial(TSpecialRec& special, const SpecialParts& shown, std::string_view vnum, std::string_view function);

// Appends the line "M xx00 ". The new line's number, or 0 when the editor's limit of 256 lines is
// reached (nothing is marked then).
int AddSpecial(AreaModel& area);

// Deletes line n; the last line takes its place, the others stay. The number to show next (the
// smaller of n and the new count), 0 when nothing was deleted or nothing is left.
int DeleteSpecial(AreaModel& area, int n);

}  // namespace tirnel
