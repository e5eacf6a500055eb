#include "map/map_painter.h"

#include <QLine>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mapcore/geometry.h"
#include "model/area_model.h"

namespace tirnel {

namespace {

// Lines beyond this margin around the painted area are cut off before they reach the painter.
constexpr double Margin = 4;

// Cuts the segment a-b to the rectangle (Liang-Barsky). False when nothing of it is inside.
bool Clip(double& x1, double& y1, double& x2, double& y2, const QRectF& r)
{
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - r.left(), r.right() - x1, y1 - r.top(), r.bottom() - y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx, y1 = oy + t0 * dy;
    x2 = ox + t1 * dx, y2 = oy + t1 * dy;
    return true;
}

class MapCanvas {
public:
    MapCanvas(QPainter& painter, const QRect& area)
        : p_(painter), bounds_(QRectF(area).adjusted(-Margin, -Margin, Margin, Margin))
    {
    }

    // A line from a up to, not including, b: nothing when a = b.
    void Line(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, const QColor& colour)
    {
        const std::int64_t dx = bx - ax, dy = by - ay;
        const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
        if (steps == 0)
            return;
        double x1 = double(ax), y1 = double(ay);
        double x2 = double(ax) + double(dx) * double(steps - 1) / double(steps);
        double y2 = double(ay) + double(dy) * double(steps - 1) / double(steps);
        if (!Clip(x1, y1, x2, y2, bounds_))
            return;
        lines_[Slot(colour)].append(QLine(int(std::lround(x1)), int(std::lround(y1)), int(std::lround(x2)),
                                          int(std::lround(y2))));
    }

    void Room(const TRoomRec& room, const QColor& colour)
    {
        const auto& b = room.Box;
        const std::int32_t l = b[0][0], t = b[0][1], r = b[2][0], bottom = b[2][1];
        if (r >= bounds_.left() && l <= bounds_.right() && bottom >= bounds_.top() && t <= bounds_.bottom()) {
            Line(l, t, r, t, colour);
            Line(r, t, r, bottom, colour);
            Line(r, bottom, l, bottom, colour);
            Line(l, bottom, l, t, colour);
        }
        for (int d = 0; d < DirectionCount; ++d)
            if (room.ExitPresent[d]) {
                const auto& e = room.ExitLines[d];
                Line(e[0], e[1], e[2], e[3], colour);
            }
    }

    // Draws what was collected, one batch per colour, in the order the colours were first used.
    void Flush()
    {
        for (std::size_t k = 0; k < colours_.size(); ++k) {
            p_.setPen(QPen(colours_[k], 0));
            p_.drawLines(lines_[k]);
            lines_[k].clear();
        }
    }

private:
    std::size_t Slot(const QColor& colour)
    {
        for (std::size_t k = 0; k < colours_.size(); ++k)
            if (colours_[k] == colour)
                return k;
        colours_.push_back(colour);
        lines_.emplace_back();
        return colours_.size() - 1;
    }

    QPainter& p_;
    QRectF bounds_;
    std::vector<QColor> colours_;
    std::vector<QList<QLine>> lines_;
};

}  // namespace

void PaintMap(QPainter& painter, const QRect& area, const AreaModel& model, const MapState& state)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, MapWhite);

    // Grey rooms go first so that the current level is drawn over them.
    MapCanvas canvas(painter, area);
    if (state.ZSensitive && state.ShadeOther) {
        for (const auto& room : model.Rooms)
            if (room->Z != state.CurrentZ)
                canvas.Room(*room, MapGrey);
        canvas.Flush();
    }
    for (const auto& room : model.Rooms)
        if (!state.ZSensitive || room->Z == state.CurrentZ)
            canvas.Room(*room, MapBlack);
    canvas.Flush();

    if (state.CurrentRoom >= 1 && state.CurrentRoom <= model.Rooms.Count()) {
        const auto& b = model.Rooms[state.CurrentRoom].Box;
        const std::int64_t l = b[0][0], t = b[0][1], r = b[2][0], bottom = b[2][1];
        const QRectF inside(double(l + 1), double(t + 1), double(r - l - 1), double(bottom - t - 1));
        const QRectF shown = inside.intersected(QRectF(area));
        if (!shown.isEmpty())
            painter.fillRect(shown.toRect(), MapRed);
    }

    const std::int64_t cx = std::int64_t{state.CursorX} + model.Bounds.OriginX;
    const std::int64_t cy = std::int64_t{state.CursorY} + model.Bounds.OriginY;
    canvas.Line(cx - 4, cy, cx + 4, cy, MapBlack);
    canvas.Line(cx, cy - 4, cx, cy + 4, MapBlack);
    canvas.Flush();
    painter.restore();
}

}  // namespace tirnel
