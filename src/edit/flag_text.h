#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tirnel {

struct FlagTable;

// A flag text holds the one-character codes of the flags that are set, in table order, or "0"
// for none. These are the two directions of the flag picker over entries 1..count of a table.

// Which of entries 1..count the text sets (element k for entry k + 1): an entry is set when its
// code is one character that appears anywhere in the text. Entries past the table's end are not
// looked at.
std::vector<bool> FlagsSetIn(const FlagTable& table, int count, std::string_view flags);

// The codes of the set entries (element k for entry k + 1) in table order; "0" when none is set.
std::string FlagTextOf(const FlagTable& table, const std::vector<bool>& set);

// The flags a server reads from a flag text, as the letters of its bits in bit order (A..Z for
// bits 0..25, a..f for 26..31), empty for none. Letters add their bits, a repeated one twice
// ("AA" is B); a number is the bits themselves ("24" is DE); "|" adds parts; a leading "-"
// negates. The text ends at the first other character.
std::string ServerFlagLetters(std::string_view flags);

}  // namespace tirnel
