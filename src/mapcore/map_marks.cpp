/*
 * Works out corner points for exit and level marks from coordinates alone, keeping no state. Arrow
 * and bar share a unit vector along the line, turned a quarter for their width.
 */
#include "mapcore/map_marks.h"

#include <algorithm>
#include <cmath>

namespace tirnel {

namespace {

// The unit vector from a to b, or straight down for a point.
void Direction(double x1, double y1, double x2, double y2, double& ux, double& uy)
{
    const double len = std::hypot(x2 - x1, y2 - y1);
    // Coinciding ends would divide by zero below; y grows downward, so (0, 1) points down.
    if (len < 1e-9) {
        ux = 0, uy = 1;
        return;
    }
    ux = (x2 - x1) / len, uy = (y2 - y1) / len;
}

}  // namespace

Triangle ArrowHead(double x1, double y1, double x2, double y2, double size)
{
    double ux = 0, uy = 0;
    Direction(x1, y1, x2, y2, ux, uy);
    const double bx = x2 - ux * size, by = y2 - uy * size;
    // Half the base width: from (0, 0) to (10, 0) with size 4 the corners are (10, 0), (6, 2) and
    // (6, -2).
    const double w = size * 0.5;
    return {{{x2, y2}, {bx - uy * w, by + ux * w}, {bx + uy * w, by - ux * w}}};
}

Triangle LevelMark(double l, double t, double r, double b, bool up)
{
    // The minimums keep the mark visible on small squares.
    const double side = std::max(3.0, (r - l) * 0.3);
    const double right = r - std::max(1.0, (r - l) * 0.08);
    if (up) {
        const double top = t + std::max(1.0, (b - t) * 0.08);
        return {{{right - side / 2, top}, {right, top + side * 0.8}, {right - side, top + side * 0.8}}};
    }
    const double bottom = b - std::max(1.0, (b - t) * 0.08);
    return {{{right - side / 2, bottom}, {right - side, bottom - side * 0.8}, {right, bottom - side * 0.8}}};
}

std::array<MarkPoint, 2> DoorBar(double x1, double y1, double x2, double y2, double half)
{
    double ux = 0, uy = 0;
    Direction(x1, y1, x2, y2, ux, uy);
    const double len = std::hypot(x2 - x1, y2 - y1);
    // Capped at mid-line, so on a short stub the bar never passes the middle: length 5 and half 5
    // give 2.5, not 4.
    const double along = std::min(len / 2, half * 0.8);
    const double cx = x1 + ux * along, cy = y1 + uy * along;
    return {{{cx - uy * half, cy + ux * half}, {cx + uy * half, cy - ux * half}}};
}

}  // namespace tirnel
