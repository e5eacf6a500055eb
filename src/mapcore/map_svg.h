#pragma once

#include <cstdint>
#include <string>

#include "mapcore/geometry.h"
#include "model/area_model.h"

namespace tirnel {

// A picture of one level of the map, for an area's documentation or a web page.
struct MapPictureOptions {
    std::int32_t Level = 0;
    int Zoom = 300;  // at 300 every square has room for its vnum and its name
    bool Labels = true;
};

// The level of the first room: where the map opens, so the picture a command makes by default.
std::int32_t FirstLevel(const AreaModel& area);

// The size of the picture and the frame its rooms are drawn in: the level's rooms with a margin
// that takes in their exits and the labels of long connections.
struct PictureFrame {
    MapFrame Frame;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};
PictureFrame FrameOfLevel(const AreaModel& area, const MapPictureOptions& options);

// The level as an SVG document: every room one `<g>` element with a `<title>` of its vnum and
// name (a browser shows it on hover; a script finds the room by its id "room-VNUM"), holding the
// square, its exits and its labels, in the colours of the map view.
std::string MapSvg(const AreaModel& area, const MapPictureOptions& options);

}  // namespace tirnel
