#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapcore/geometry.h"
#include "model/area_model.h"

namespace tirnel {

// A picture of one level of the map, or of all of them, for an area's documentation or a web page.
struct MapPictureOptions {
    std::int32_t Level = 0;
    int Zoom = 300;  // at 300 every square has room for its vnum and its name
    bool Labels = true;
    // Every level, one under the other from the highest down, each under a caption; the levels
    // share their left edge, so that a room stands above the room under it.
    bool AllLevels = false;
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

// Where each level of a picture goes: one band for a picture of one level (the frame above, no
// caption), one band a level for all levels, stacked.
struct PictureBand {
    std::int32_t Level = 0;
    MapFrame Frame;       // the band's own origin, in picture pixels
    std::int32_t Top = 0;  // the band's top edge in the picture
    std::int32_t Height = 0;
    bool Caption = false;  // "Level Z" at the band's top left
};
struct PictureLayout {
    std::vector<PictureBand> Bands;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
};
// The caption's line above a level's rooms in a picture of all levels, and its font size.
constexpr int CaptionHeight = 24;
constexpr int CaptionPx = 14;
PictureLayout LayOutPicture(const AreaModel& area, const MapPictureOptions& options);
std::string LevelCaption(std::int32_t level);

// A picture paints reliably up to this many pixels a side.
constexpr std::int64_t MaxPictureSide = 16384;
// The zoom, at most the options' own, at which the picture fits MaxPictureSide a side (down to
// 1 percent, below the view's smallest); 0 when even that is too large.
int PictureZoomWithin(const AreaModel& area, const MapPictureOptions& options);
// What the builder is told when the picture at `path` was drawn at a lower zoom to fit.
std::string SmallerPictureNote(const std::string& path, int zoom);

// The level (or every level) as an SVG document: every room one `<g>` element with a `<title>` of its vnum and
// name (a browser shows it on hover; a script finds the room by its id "room-VNUM"), holding the
// square, its exits and its labels, in the colours of the map view.
std::string MapSvg(const AreaModel& area, const MapPictureOptions& options);

}  // namespace tirnel
