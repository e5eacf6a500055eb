/*
 * Turns a wear location's number into its name by using the number as the index into a fixed
 * table.
 */
#include "model/wear_location.h"

#include <array>
#include <cstdint>

#include "model/text_ops.h"

namespace tirnel {

namespace {

constexpr std::array<std::string_view, 19> WearNames = {
    "light source", "left finger", "right finger", "neck",  "neck",       "on torso",    "head",
    "legs",         "feet",        "hands",        "arms",  "shield",     "about body",  "waist",
    "left wrist",   "right wrist", "wielded",      "held",  "floating nearby",
};

}  // namespace

std::string WearLocationName(std::string_view location)
{
    const std::int32_t n = IsNumber(location) ? ParseNumber(location) : -1;
    if (n == -1)
        return "unknown";
    if (n < 0 || n >= static_cast<std::int32_t>(WearNames.size()))
        return "???";
    return std::string(WearNames[static_cast<std::size_t>(n)]);
}

}  // namespace tirnel
