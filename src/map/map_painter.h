#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace tirnel {

struct AreaModel;
struct MapState;

// The map's colours.
inline const QColor MapBlack{0, 0, 0};
inline const QColor MapWhite{255, 255, 255};
inline const QColor MapRed{255, 0, 0};
inline const QColor MapGrey{128, 128, 128};

// The whole map into `area` of the painter's device, from the rooms' derived geometry: the
// background white, every room shown on its level (other levels grey in shade mode), the current
// room filled red, the cursor cross. Lines are drawn as the map always drew them, without their
// last pixel, and clipped here so that far-away rooms cost nothing and are never wrapped.
void PaintMap(QPainter& painter, const QRect& area, const AreaModel& model, const MapState& state);

}  // namespace tirnel
