#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tirnel {

// Cuts the first word off a line: leading spaces (not tabs) are skipped; a word that starts with
// a quote runs to the next same quote and keeps its quotes; otherwise it ends at a space or a tab.
// The line loses the word and the one character behind it.
std::string NextToken(std::string& line);

// The same on a view, for callers that walk a line without copying it.
std::string_view NextToken(std::string_view& line);

// The next vnum after the given one, in place: 9 wraps to 0, Z to A, z to a, with a carry to the
// left; any other character steps to the next code and ends the walk.
void NextVnum(std::string& vnum);

// The text, or "0" when it is empty.
std::string TextOrZero(std::string_view text);

// A whole number: leading blanks skipped, an optional sign, decimal digits. Anything that is not
// a number gives the fallback; a number out of range is held at the nearest 32-bit limit.
std::int32_t ParseNumber(std::string_view text, std::int32_t fallback = 0);

// Whether the text is a whole number in the sense of ParseNumber.
bool IsNumber(std::string_view text);

}  // namespace tirnel
