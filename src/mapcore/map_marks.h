#pragma once

#include <array>

namespace tirnel {

// The small shapes the map draws on squares and exits, in drawing-area pixels, so that the view
// and the pictures of it look alike.
struct MarkPoint {
    double x = 0;
    double y = 0;
};
using Triangle = std::array<MarkPoint, 3>;

// An arrow head with its tip at (x2, y2), pointing along the line from (x1, y1); `size` long.
// A line of length zero points down.
Triangle ArrowHead(double x1, double y1, double x2, double y2, double size);

// The mark of an exit up (in the square's top-right corner, pointing up) or down (bottom-right,
// pointing down), for a square from (l, t) to (r, b).
Triangle LevelMark(double l, double t, double r, double b, bool up);

// A bar across the exit line near its start (x1, y1): a door. `half` is half its length.
std::array<MarkPoint, 2> DoorBar(double x1, double y1, double x2, double y2, double half);

}  // namespace tirnel
