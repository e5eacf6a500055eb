#include "map/map_painter.h"

#include <QLine>
#include <QPainter>
#include <QFontMetrics>
#include <QPolygon>
#include <QStaticText>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mapcore/exit_look.h"
#include "mapcore/geometry.h"
#include "mapcore/map_marks.h"
#include "mapcore/map_svg.h"
#include "mapcore/map_state.h"
#include "mapcore/room_text.h"
#include "model/area_model.h"
#include "platform/convert.h"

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
    MapCanvas(QPainter& painter, const QRect& area, int width)
        : p_(painter), bounds_(QRectF(area).adjusted(-Margin, -Margin, Margin, Margin)), width_(width)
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

    void Outline(const RoomBox& b, const QColor& colour)
    {
        const std::int32_t l = b[0][0], t = b[0][1], r = b[2][0], bottom = b[2][1];
        if (r >= bounds_.left() && l <= bounds_.right() && bottom >= bounds_.top() && t <= bounds_.bottom()) {
            Line(l, t, r, t, colour);
            Line(r, t, r, bottom, colour);
            Line(r, bottom, l, bottom, colour);
            Line(l, bottom, l, t, colour);
        }
    }

    // Draws what was collected, one batch per colour, in the order the colours were first used.
    void Flush()
    {
        for (std::size_t k = 0; k < colours_.size(); ++k) {
            p_.setPen(QPen(colours_[k], width_ > 1 ? width_ : 0));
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
    int width_;
    std::vector<QColor> colours_;
    std::vector<QList<QLine>> lines_;
};

// Laid-out labels kept between paints: shaping a text costs far more than drawing it, and the
// same vnums and names are drawn at every repaint, scroll and zoom step.
class LabelCache {
public:
    const QStaticText& Get(const QString& text, const QFont& font, int width = 0)
    {
        const Key key{text, font.pixelSize(), width};
        auto found = cache_.find(key);
        if (found != cache_.end())
            return found.value();
        if (cache_.size() > 8192)
            cache_.clear();
        QString shown = text;
        if (width > 0)
            shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
        QStaticText label(shown);
        label.setTextFormat(Qt::PlainText);
        label.setPerformanceHint(QStaticText::AggressiveCaching);
        label.prepare(QTransform(), font);
        return cache_.insert(key, label).value();
    }

private:
    struct Key {
        QString text;
        int px;
        int width;
        bool operator==(const Key& o) const { return px == o.px && width == o.width && text == o.text; }
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.text, k.px, k.width); }
    QHash<Key, QStaticText> cache_;
};

LabelCache& Labels()
{
    static LabelCache cache;
    return cache;
}

// A label centred on a point (horizontally; vertically too when `middle`).
void DrawLabel(QPainter& painter, const QStaticText& label, QPointF at, bool middle)
{
    const QSizeF size = label.size();
    painter.drawStaticText(QPointF(at.x() - size.width() / 2, middle ? at.y() - size.height() / 2 : at.y()), label);
}

QPolygonF ToPolygon(const Triangle& t)
{
    QPolygonF p;
    for (const MarkPoint& m : t)
        p << QPointF(m.x, m.y);
    return p;
}

// The inside of a square's outline.
QRect Inside(const RoomBox& b) { return QRect(QPoint(b[0][0] + 1, b[0][1] + 1), QPoint(b[2][0] - 1, b[2][1] - 1)); }

QRect BoxRect(const RoomBox& b) { return QRect(QPoint(b[0][0], b[0][1]), QPoint(b[2][0], b[2][1])); }

}  // namespace

void PaintMap(QPainter& painter, const QRect& area, const AreaModel& model, const MapState& state,
              const MapPaintExtras& extras)
{
    const MapFrame frame = extras.Frame ? *extras.Frame : FrameOf(model, state);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, MapWhite);

    const int zoom = frame.Zoom > 0 ? frame.Zoom : 100;
    const int width = std::max(1, zoom / 200);
    const int count = model.Rooms.Count();
    // The squares as they stand in this frame, computed from the rooms' positions at each paint.
    std::vector<RoomBox> boxes(static_cast<std::size_t>(count) + 1);
    for (int i = 1; i <= count; ++i)
        boxes[static_cast<std::size_t>(i)] = SquareIn(frame, model.Rooms[i]);
    const auto boxOf = [&](int i) -> const RoomBox& { return boxes[static_cast<std::size_t>(i)]; };
    // Rooms whose square lies this far outside still get their labels and marks painted.
    const QRect near = area.adjusted(-80, -40, 80, 40);
    const auto inView = [&](int i) { return BoxRect(boxOf(i)).intersects(near); };
    const LabelPlan plan = PlanLabels(zoom, state.ShowLabels);
    const double side = ScaledLength(2 * RoomHalf, zoom);
    const bool current = !extras.Picture && state.CurrentRoom >= 1 && state.CurrentRoom <= count;
    LabelCache& cache = Labels();
    QFont vnumFont = painter.font();
    vnumFont.setPixelSize(std::max(1, plan.VnumPx));
    QFont nameFont = painter.font();
    nameFont.setPixelSize(std::max(1, plan.NamePx));
    QFont stubFont = painter.font();
    stubFont.setPixelSize(std::max(7, plan.VnumPx - 2));

    // Other levels first and faded, so that the current one lies over them and stays readable.
    if (state.ZSensitive && state.ShadeOther) {
        MapCanvas canvas(painter, area, 1);
        for (int i = 1; i <= count; ++i) {
            const TRoomRec& room = model.Rooms[i];
            if (room.Z == state.CurrentZ)
                continue;
            canvas.Outline(boxOf(i), MapGrey);
            for (int d = 0; d < DirectionCount; ++d)
                if (room.ExitPresent[d]) {
                    const ExitLine e = ExitLineIn(model, frame, i, d);
                    canvas.Line(e[0], e[1], e[2], e[3], MapGrey);
                }
        }
        canvas.Flush();
    }

    // One pass draws a set of rooms in full: the labels of stubs under the squares, so that a
    // square they reach hides them; the squares' fills; exits, by what they are, and the outlines
    // over their ends; marks; the current room; the vnums and names last. With every level drawn
    // alike the other levels go first, so that the current level's squares and labels win where
    // they stack.
    const auto pass = [&](const auto& inPass) {
        MapCanvas lines(painter, area, width);
        QList<QPolygonF> arrows, levelMarks, leavingMarks;
        QList<QLineF> doors, closed, locked;
        struct StubLabel {
            QPoint at;
            int d;
            QString text;
            bool leaves;
        };
        QList<StubLabel> stubs;
        for (int i = 1; i <= count; ++i) {
            const TRoomRec& room = model.Rooms[i];
            if (!inPass(room))
                continue;
            const bool visible = inView(i);
            for (int d = 0; d < DirectionCount; ++d) {
                if (!room.ExitPresent[d])
                    continue;
                const ExitLine e = ExitLineIn(model, frame, i, d);
                if (!visible) {
                    lines.Line(e[0], e[1], e[2], e[3], MapBlack);
                    continue;
                }
                const ExitLook look = LookOfExit(model, i, d);
                const QColor colour =
                    ToQColor(look.Leaves ? palette::Leaves : look.Long ? palette::Long : palette::Ink);
                lines.Line(e[0], e[1], e[2], e[3], colour);
                const bool drawn = e[0] != e[2] || e[1] != e[3];
                if (look.OneWay && !look.Long && drawn && frame.LongConnects)
                    arrows << ToPolygon(ArrowHead(e[0], e[1], e[2], e[3], std::max(4.0, side / 3)));
                if (look.Door && d < 4 && drawn) {
                    const auto bar = DoorBar(e[0], e[1], e[2], e[3], std::max(3.0, side / 4));
                    (look.DoorState == 2 ? locked : look.DoorState == 1 ? closed : doors)
                        << QLineF(bar[0].x, bar[0].y, bar[1].x, bar[1].y);
                }
                if (plan.Vnum && d < 4 && (look.Long || look.Leaves))
                    stubs.push_back({QPoint(e[2], e[3]), d, FromModel(look.ToVnum), look.Leaves});
            }
            if (visible) {
                const RoomBox& b = boxOf(i);
                for (const int d : {4, 5})
                    if (room.ExitPresent[d])
                        (LookOfExit(model, i, d).Leaves ? leavingMarks : levelMarks)
                            << ToPolygon(LevelMark(b[0][0], b[0][1], b[2][0], b[2][1], d == 4));
            }
        }

        if (!stubs.isEmpty()) {
            painter.setFont(stubFont);
            for (const bool leaves : {false, true}) {
                painter.setPen(ToQColor(leaves ? palette::Leaves : palette::Long));
                for (const StubLabel& s : stubs) {
                    if (s.leaves != leaves)
                        continue;
                    const QStaticText& label = cache.Get(s.text, stubFont);
                    const double w = label.size().width(), h = label.size().height();
                    QPointF c(s.at);
                    switch (s.d) {
                    case 0: c += QPointF(0, -h / 2 - 1); break;
                    case 1: c += QPointF(w / 2 + 2, 0); break;
                    case 2: c += QPointF(0, h / 2 + 1); break;
                    default: c += QPointF(-w / 2 - 2, 0); break;
                    }
                    DrawLabel(painter, label, c, true);
                }
            }
        }

        for (int i = 1; i <= count; ++i) {
            const TRoomRec& room = model.Rooms[i];
            if (inPass(room) && inView(i))
                painter.fillRect(Inside(boxOf(i)), ToQColor(SectorFill(room.Sector.view())));
        }
        for (int i = 1; i <= count; ++i)
            if (inPass(model.Rooms[i]))
                lines.Outline(boxOf(i), MapBlack);
        lines.Flush();

        const auto polygons = [&](const QList<QPolygonF>& list, const QColor& colour) {
            if (list.isEmpty())
                return;
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            for (const QPolygonF& p : list)
                painter.drawPolygon(p);
            painter.setBrush(Qt::NoBrush);
        };
        const auto bars = [&](const QList<QLineF>& list, const QColor& colour, int w) {
            if (list.isEmpty())
                return;
            painter.setPen(QPen(colour, w, Qt::SolidLine, Qt::FlatCap));
            painter.drawLines(list);
        };
        painter.setRenderHint(QPainter::Antialiasing, zoom >= 200);
        polygons(arrows, MapBlack);
        polygons(levelMarks, MapBlack);
        polygons(leavingMarks, ToQColor(palette::Leaves));
        bars(doors, ToQColor(palette::Door), width);
        bars(closed, ToQColor(palette::Door), std::max(2, width * 3));
        bars(locked, ToQColor(palette::Locked), std::max(2, width * 3));
        painter.setRenderHint(QPainter::Antialiasing, false);

        const bool red = current && inPass(model.Rooms[state.CurrentRoom]);
        if (red) {
            const QRect shownInside = Inside(boxOf(state.CurrentRoom)).intersected(area);
            if (!shownInside.isEmpty())
                painter.fillRect(shownInside, MapRed);
        }

        if (!plan.Vnum)
            return;
        painter.setFont(vnumFont);
        painter.setPen(ToQColor(palette::Label));
        for (int i = 1; i <= count; ++i) {
            const TRoomRec& room = model.Rooms[i];
            if (!inPass(room) || !inView(i) || (red && i == state.CurrentRoom))
                continue;
            DrawLabel(painter, cache.Get(FromModel(room.Vnum.view()), vnumFont), QRectF(BoxRect(boxOf(i))).center(),
                      true);
        }
        if (red) {
            painter.setPen(MapWhite);
            DrawLabel(painter, cache.Get(FromModel(model.Rooms[state.CurrentRoom].Vnum.view()), vnumFont),
                      QRectF(BoxRect(boxOf(state.CurrentRoom))).center(), true);
        }
        if (plan.Name) {
            painter.setFont(nameFont);
            painter.setPen(ToQColor(palette::Name));
            for (int i = 1; i <= count; ++i) {
                const TRoomRec& room = model.Rooms[i];
                if (!inPass(room) || !inView(i) || room.Name.view().empty())
                    continue;
                const QRect box = BoxRect(boxOf(i));
                DrawLabel(painter, cache.Get(FromModel(room.Name.view()), nameFont, plan.NameWidth),
                          QPointF(QRectF(box).center().x(), box.bottom() + 1), false);
            }
        }
    };
    if (state.ZSensitive) {
        pass([&](const TRoomRec& room) { return room.Z == state.CurrentZ; });
    } else {
        pass([&](const TRoomRec& room) { return room.Z != state.CurrentZ; });
        pass([&](const TRoomRec& room) { return room.Z == state.CurrentZ; });
    }

    // The long connections of the room under the pointer, and those that lead to it, whole.
    const int hover = extras.HoverRoom;
    if (hover >= 1 && hover <= count) {
        QList<QLineF> whole;
        for (int i = 1; i <= count; ++i) {
            const TRoomRec& room = model.Rooms[i];
            for (int d = 0; d < DirectionCount; ++d)
                if (room.ExitPresent[d] && IsLongConnection(model, i, d) &&
                    (i == hover || room.ExitTarget[d] == hover)) {
                    const ExitLine e = ExitLineIn(model, frame, i, d);
                    whole << QLineF(QPointF(e[2], e[3]), QRectF(BoxRect(boxOf(room.ExitTarget[d]))).center());
                }
        }
        painter.setRenderHint(QPainter::Antialiasing, zoom >= 200);
        painter.setPen(QPen(ToQColor(palette::LongLine), std::max(1, width), Qt::DashLine));
        painter.drawLines(whole);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }

    if (!extras.Picture) {
        MapCanvas canvas(painter, area, 1);
        const ScreenPoint c = CursorOnScreen(model, state);
        const std::int64_t cx = c.x, cy = c.y, arm = std::max(4, ScaledLength(4, zoom));
        canvas.Line(cx - arm, cy, cx + arm, cy, MapBlack);
        canvas.Line(cx, cy - arm, cx, cy + arm, MapBlack);
        canvas.Flush();
    }
    painter.restore();
}

QImage MapPicture(const AreaModel& model, const MapState& view, const MapPictureOptions& options)
{
    const PictureFrame frame = FrameOfLevel(model, options);
    // 16384 pixels a side is the most a QImage paints reliably; a map that large is not a picture.
    if (frame.Width <= 0 || frame.Height <= 0 || frame.Width > 16384 || frame.Height > 16384)
        return {};
    QImage image(frame.Width, frame.Height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    MapState picture = view;
    picture.Zoom = frame.Frame.Zoom;
    picture.ZSensitive = true;
    picture.ShadeOther = false;
    picture.CurrentZ = options.Level;
    picture.LongConnects = true;
    picture.ShowLabels = options.Labels;
    QPainter painter(&image);
    MapPaintExtras extras;
    extras.Picture = true;
    extras.Frame = &frame.Frame;
    PaintMap(painter, image.rect(), model, picture, extras);
    return image;
}

}  // namespace tirnel
