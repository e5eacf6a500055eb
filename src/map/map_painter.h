#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include "mapcore/geometry.h"
#include "mapcore/map_palette.h"

class QPainter;

namespace tirnel {

struct AreaModel;
struct MapState;
struct MapPictureOptions;

inline QColor ToQColor(MapColour c) { return QColor(c.r, c.g, c.b); }

// The map's colours as the first map had them; the rest is the palette's.
inline const QColor MapBlack{0, 0, 0};
inline const QColor MapWhite{255, 255, 255};
inline const QColor MapRed{255, 0, 0};
inline const QColor MapGrey{ToQColor(palette::Faded)};

// What the painter adds to the map state: the room under the pointer, whose long connections are
// drawn whole, and whether this is a picture (no cursor, no current room) rather than the view.
struct MapPaintExtras {
    int HoverRoom = 0;
    bool Picture = false;
    const MapFrame* Frame = nullptr;  // a picture's own origin and zoom; the view's when null
};

// The whole map into `area` of the painter's device, its squares and lines computed from the
// rooms as they stand: the background white; the other levels faded (shade mode) or hidden
// (z-sensitive alone) or drawn like the current one (neither, the current level over them); rooms
// filled by sector with their exits, up and down marks, one-way arrows, doors, and the vnum and
// name where the zoom gives them room; long connections and exits out of the area as stubs naming
// their target, under the squares; the current room red; the cursor. Lines are drawn without
// their last pixel, and clipped here so that far-away rooms cost nothing.
void PaintMap(QPainter& painter, const QRect& area, const AreaModel& model, const MapState& state,
              const MapPaintExtras& extras = {});

// One level of the map, or all of them stacked, as a picture drawn as the view draws it, in the
// size and frames the SVG picture has. `drawnZoom` gets the zoom it was drawn at: below the
// options' zoom when the picture would be more than MaxPictureSide pixels a side. A null image
// when even the smallest zoom gives no picture that can be held.
QImage MapPicture(const AreaModel& model, const MapState& view, const MapPictureOptions& options,
                  int* drawnZoom = nullptr);

}  // namespace tirnel
