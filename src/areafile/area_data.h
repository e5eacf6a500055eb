#pragma once

#include <string_view>

namespace tirnel {

// One line of an "#AREADATA" header: a key word, blanks, a value ("Credits     { 5 10} Copper~").
// The servers that write this header read the keys without regard to case.
enum class AreaDataKey { Other, Name, Credits, Vnums, End };

struct AreaDataLine {
    AreaDataKey key = AreaDataKey::Other;
    std::string_view word;   // the key as written
    std::string_view gap;    // the blanks between the key and the value
    std::string_view value;  // the rest; for the name and credits up to their last "~"
};

AreaDataLine SplitAreaDataLine(std::string_view line);

// The keys of the lines that carry the header's fields, as a save writes a line it adds.
constexpr std::string_view AreaDataWord(AreaDataKey key)
{
    switch (key) {
    case AreaDataKey::Name: return "Name";
    case AreaDataKey::Credits: return "Credits";
    case AreaDataKey::Vnums: return "VNUMs";
    case AreaDataKey::End: return "End";
    case AreaDataKey::Other: break;
    }
    return {};
}

// A text value ends with "~" in the file.
constexpr bool IsTextKey(AreaDataKey key) { return key == AreaDataKey::Name || key == AreaDataKey::Credits; }

}  // namespace tirnel
