#pragma once

#include <cstdint>
#include <string_view>

namespace tirnel {

// The colours of the map, shared by the view and the pictures made of it.
struct MapColour {
    std::uint8_t r = 0, g = 0, b = 0;
};

namespace palette {
inline constexpr MapColour Paper{255, 255, 255};
inline constexpr MapColour Ink{0, 0, 0};           // rooms and exits of the current level
inline constexpr MapColour Current{255, 0, 0};     // the fill of the current room
inline constexpr MapColour Faded{190, 190, 190};   // rooms and exits of the other levels
inline constexpr MapColour Grey{128, 128, 128};    // shade mode without fading, as drawn before
inline constexpr MapColour Leaves{16, 96, 192};    // an exit out of the area
inline constexpr MapColour Long{112, 112, 112};    // the stub of a long connection and its label
inline constexpr MapColour LongLine{150, 170, 210};  // a long connection drawn on hover
inline constexpr MapColour Door{139, 69, 19};      // a door
inline constexpr MapColour Locked{176, 0, 0};      // a door its reset locks
inline constexpr MapColour Label{0, 0, 0};
inline constexpr MapColour Name{64, 64, 64};
}  // namespace palette

// The fill of a room's square by its sector: light tints, so that black labels stay readable.
MapColour SectorFill(std::string_view sector);

}  // namespace tirnel
