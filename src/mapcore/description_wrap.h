#pragma once

#include <cstddef>
#include <string>

namespace tirnel {

// Room descriptions are kept to lines of 80 characters while the builder types.
constexpr std::size_t DescriptionWidth = 80;

// One pass of line breaking over a description whose lines are separated by '\n' (the memo's
// form): every line longer than 80 characters is cut after its last blank at or before the 80th
// character, and the rest goes to the front of the following line (one blank between) or onto a
// new last line. Lines without a blank after their second character are left alone. `caret` is an
// offset into the text; it is moved so that it stays after the same character. Returns whether
// the text changed.
bool WrapDescription(std::u16string& text, std::size_t& caret);

}  // namespace tirnel
