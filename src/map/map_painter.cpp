/*
 * Paints the area's map with a QPainter, for the screen or into an image. PaintMap places every
 * room's square in one frame and then draws from back to front: shaded levels, the rooms in one or
 * two passes, the connections of the room under the pointer, and the cursor. Lines pass through
 * MapCanvas, which clips them and gathers them by colour until Flush, while labels and marks come
 * from a shared cache of small images that must be told the font and pixel ratio before each
 * paint. MapPicture chooses a zoom that fits and runs PaintMap once for each band of its layout.
 */
#include "map/map_painter.h"

#include <QLine>
#include <QPainter>
#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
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
    // The part of the segment still inside runs from t0 to t1, and each round cuts it at the left,
    // right, top or bottom edge. A line from x = 0 to 10 against edges at 2 and 6 gets t0 = 0.2
    // and then t1 = 0.6, so x = 2 to 6 remains.
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - r.left(), r.right() - x1, y1 - r.top(), r.bottom() - y1};
    for (int k = 0; k < 4; ++k) {
        // The segment runs parallel to this edge, so there is no crossing to divide for: it is
        // wholly on one side, and the sign of q tells which.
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
    // The start is copied because x1 and y1 are overwritten before the far end is worked out from
    // them.
    const double ox = x1, oy = y1;
    x1 = ox + t0 * dx, y1 = oy + t0 * dy;
    x2 = ox + t1 * dx, y2 = oy + t1 * dy;
    return true;
}

// Collects lines for one painter and one width. Nothing is drawn before Flush, and destroying the
// canvas does not flush it. Colours first used later are painted over earlier ones, whatever the
// order of the single lines.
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
        // The longer axis gives the number of pixels, and the end is pulled back by one of them.
        // From (0, 0) to (10, 5) there are 10 steps, so the end is (9, 4.5), which rounds to (9,
        // 5).
        const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
        if (steps == 0)
            return;
        double x1 = double(ax), y1 = double(ay);
        double x2 = double(ax) + double(dx) * double(steps - 1) / double(steps);
        double y2 = double(ay) + double(dy) * double(steps - 1) / double(steps);
        // Clipping is done on doubles before the rounding, since the 64-bit coordinates of a far
        // end need not fit an int.
        if (!Clip(x1, y1, x2, y2, bounds_))
            return;
        const int X1 = int(std::lround(x1)), Y1 = int(std::lround(y1)), X2 = int(std::lround(x2)),
                  Y2 = int(std::lround(y2));
        const std::size_t slot = Slot(colour);
        if (X1 == X2 || Y1 == Y2) {
            // Most lines run along an axis: as filled rectangles they cost the raster engine a
            // fraction of a stroked line. A wide pen's band is centred on the line and reaches
            // half its width beyond the ends, as a square cap does.
            const int w = std::max(1, width_), before = (w - 1) / 2, after = w / 2;
            // QRect counts both corner points as inside. A width of 4 gives 1 before and 2 after,
            // so a line along y = 10 fills rows 9 to 12.
            rects_[slot].append(QRect(QPoint(std::min(X1, X2) - before, std::min(Y1, Y2) - before),
                                      QPoint(std::max(X1, X2) + after, std::max(Y1, Y2) + after)));
        } else {
            lines_[slot].append(QLine(X1, Y1, X2, Y2));
        }
    }

    void Outline(const RoomBox& b, const QColor& colour)
    {
        // Corner 0 is the top left and corner 2 the bottom right. The edges go round in a ring:
        // each leaves out its last point, which is the first of the next, so a one pixel outline
        // has no gap at its corners.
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
            if (!rects_[k].isEmpty()) {
                // With a pen set, drawRects would add an outline and make each rectangle larger
                // than the band that was worked out.
                p_.setPen(Qt::NoPen);
                p_.setBrush(colours_[k]);
                p_.drawRects(rects_[k]);
                p_.setBrush(Qt::NoBrush);
                rects_[k].clear();
            }
            if (!lines_[k].isEmpty()) {
                // A pen of width 0 is Qt's cosmetic pen, one pixel wide under any transformation.
                p_.setPen(QPen(colours_[k], width_ > 1 ? width_ : 0));
                p_.drawLines(lines_[k]);
                lines_[k].clear();
            }
        }
    }

private:
    // Finds the colour's index by a plain search, or adds it. The three vectors grow together, so
    // one index is valid in all of them.
    std::size_t Slot(const QColor& colour)
    {
        for (std::size_t k = 0; k < colours_.size(); ++k)
            if (colours_[k] == colour)
                return k;
        colours_.push_back(colour);
        lines_.emplace_back();
        rects_.emplace_back();
        return colours_.size() - 1;
    }

    QPainter& p_;
    QRectF bounds_;
    int width_;
    std::vector<QColor> colours_;
    std::vector<QList<QLine>> lines_;
    std::vector<QList<QRect>> rects_;
};

// Small pictures kept between paints: a label laid out and rendered once, and the marks of a
// zoom, are copied onto the map at every repaint, scroll and zoom step back. Shaping a text and
// drawing it glyph by glyph, or filling a triangle, costs many times more than the copy.
class Stamps {
    // All that decides how a label looks, apart from the base font and the pixel ratio; those are
    // left out because Begin empties the cache when they change.
    struct LabelKey {
        std::string text;
        int px = 0;
        int width = 0;
        QRgb colour = 0;
        bool operator==(const LabelKey&) const = default;
    };
    // The image pointer leads into labels_, whose elements keep their addresses when the table
    // grows. It dies when labels_ is cleared, so memos_ has to be cleared along with it.
    struct Memo {
        LabelKey key;
        const QImage* image = nullptr;
    };

public:
    // Drops everything when the base font or the device's pixel ratio changed.
    void Begin(const QFont& base, qreal dpr)
    {
        // Has to run before the first Label or Mark of a paint, as the images are made for the
        // pixel ratio kept here.
        const QString key = base.key();
        if (key != fontKey_ || dpr != dpr_) {
            labels_.clear();
            memos_.clear();
            marks_.clear();
            fontKey_ = key;
            dpr_ = dpr;
        }
    }

    // The text (the model's bytes) in the font's pixel size and the colour, cut with an ellipsis
    // to `width` pixels when that is given.
    // `memo` names the place the label is drawn for (a room's vnum, its name): the label it had
    // at the last paint is found there without hashing the text again.
    const QImage& Label(std::string_view bytes, const QFont& font, QRgb colour, int width = 0, int memo = -1)
    {
        // The whole key is compared, so a renamed room or another colour misses here and its slot
        // is overwritten below. A memo of -1 skips the shortcut.
        if (memo >= 0 && std::size_t(memo) < memos_.size()) {
            const Memo& m = memos_[std::size_t(memo)];
            if (m.image && m.key.px == font.pixelSize() && m.key.width == width && m.key.colour == colour &&
                m.key.text == bytes)
                return *m.image;
        }
        LabelKey key{std::string(bytes), font.pixelSize(), width, colour};
        const QImage& image = Find(key, font);
        // The slot is made only after Find, which may have emptied memos_. The key is moved last,
        // as Find still needs it.
        if (memo >= 0) {
            if (memos_.size() <= std::size_t(memo))
                memos_.resize(std::size_t(memo) + 1);
            memos_[std::size_t(memo)] = {std::move(key), &image};
        }
        return image;
    }

private:
    const QImage& Find(const LabelKey& key, const QFont& font)
    {
        const auto found = labels_.find(key);
        if (found != labels_.end())
            return found->second;
        // A full cache is dropped as a whole. A reference returned by an earlier Label call may
        // then be gone, so a label is to be drawn before the next one is asked for.
        if (labels_.size() > 8192) {
            labels_.clear();
            memos_.clear();
        }
        const std::string_view bytes = key.text;
        const int width = key.width;
        const QRgb colour = key.colour;
        const QFontMetrics metrics(font);
        QString text = FromModel(bytes);
        if (width > 0)
            text = metrics.elidedText(text, Qt::ElideRight, width);
        // An empty text still gets an image one pixel wide, because a painter cannot work on a
        // null image.
        QImage image(Pixels(QSize(std::max(1, metrics.horizontalAdvance(text)), std::max(1, metrics.height()))),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr_);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is moved into the table.
            QPainter p(&image);
            p.setFont(font);
            p.setPen(QColor::fromRgb(colour));
            // drawText takes the baseline, so going down by the ascent puts the top of the font at
            // the image's top edge.
            p.drawText(QPointF(0, metrics.ascent()), text);
        }
        return labels_.emplace(key, std::move(image)).first->second;
    }

public:
    // A triangle (level mark or arrow head) drawn in its own square of `extent` pixels, the
    // square's top left at (0, 0). `kind` and `size` say which shape; the triangle is made only
    // when the stamp is first needed.
    template <class MakeTriangle>
    const QImage& Mark(int kind, int size, QRgb colour, bool smooth, int extent, MakeTriangle make)
    {
        // The extent is not part of the key, so callers must derive it from kind and size alone;
        // otherwise a stamp of the wrong extent could be returned.
        const MarkKey key{kind, size, colour, smooth};
        const auto found = marks_.find(key);
        if (found != marks_.end())
            return found->second;
        QImage image(Pixels(QSize(extent, extent)), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr_);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, smooth);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgb(colour));
            QPolygonF polygon;
            for (const MarkPoint& m : make())
                polygon << QPointF(m.x, m.y);
            p.drawPolygon(polygon);
        }
        // Elements of a std::map stay where they are as others are added, and Find never empties
        // marks_. A pass can therefore keep pointers to its marks until it draws them.
        return marks_.emplace(key, std::move(image)).first->second;
    }

private:
    QSize Pixels(QSize logical) const
    {
        // Rounded up so that no part of a pixel is cut off: 33 logical pixels at a ratio of 1.25
        // need 41.25, hence 42.
        return QSize(int(std::ceil(logical.width() * dpr_)), int(std::ceil(logical.height() * dpr_)));
    }

    struct LabelHash {
        std::size_t operator()(const LabelKey& k) const
        {
            // Takes in the same four fields that the comparison uses, so equal keys get equal
            // hashes.
            std::size_t h = std::hash<std::string>()(k.text);
            for (const std::size_t v : {std::size_t(k.px), std::size_t(k.width), std::size_t(k.colour)})
                h = h * 1000003u ^ v;
            return h;
        }
    };
    // The defaulted comparison supplies the ordering that std::map needs.
    struct MarkKey {
        int kind = 0;
        int size = 0;
        QRgb colour = 0;
        bool smooth = false;
        auto operator<=>(const MarkKey&) const = default;
    };
    std::unordered_map<LabelKey, QImage, LabelHash> labels_;
    std::map<MarkKey, QImage> marks_;
    std::vector<Memo> memos_;
    QString fontKey_;
    qreal dpr_ = 1;
};

Stamps& SharedStamps()
{
    // One cache for all paints, made at the first call. It has no lock, so paints must not run at
    // the same time in several threads. A picture with another pixel ratio than the window's
    // empties it.
    static Stamps stamps;
    return stamps;
}

// A label centred on a point (horizontally; vertically too when `middle`), on whole pixels.
void DrawLabel(QPainter& painter, const QImage& label, QPointF at, bool middle)
{
    // The size in logical pixels, since at a ratio of 2 the image holds twice as many each way. A
    // label 31 wide centred on x = 100 would start at 84.5 and is placed at 85, as a copy between
    // pixels would blur.
    const QSizeF size = label.deviceIndependentSize();
    painter.drawImage(QPointF(std::round(at.x() - size.width() / 2),
                              std::round(middle ? at.y() - size.height() / 2 : at.y())),
                      label);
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

// Takes in the outline, where Inside leaves it out: for corners at 0 and 20 this is 21 pixels wide
// and Inside is 19.
QRect BoxRect(const RoomBox& b) { return QRect(QPoint(b[0][0], b[0][1]), QPoint(b[2][0], b[2][1])); }

}  // namespace

// `area` limits the lines and the choice of rooms but sets no clip: a square or label at the edge
// is drawn beyond it. A caller that needs a sharp border sets the clip itself, as MapPicture does.
void PaintMap(QPainter& painter, const QRect& area, const AreaModel& model, const MapState& state,
              const MapPaintExtras& extras)
{
    const MapFrame frame = extras.Frame ? *extras.Frame : FrameOf(model, state);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, MapWhite);

    // A zoom of 0 or less counts as 100. Lines stay one pixel wide up to a zoom of 399 and become
    // two wide at 400.
    const int zoom = frame.Zoom > 0 ? frame.Zoom : 100;
    const int width = std::max(1, zoom / 200);
    const int count = model.Rooms.Count();
    // The squares as they stand in this frame, computed from the rooms' positions at each paint.
    std::vector<RoomBox> boxes(static_cast<std::size_t>(count) + 1);
    // Rooms count from 1, so the first element of boxes stays unused and room numbers serve as
    // indices directly.
    for (int i = 1; i <= count; ++i)
        boxes[static_cast<std::size_t>(i)] = SquareIn(frame, model.Rooms[i]);
    const auto boxOf = [&](int i) -> const RoomBox& { return boxes[static_cast<std::size_t>(i)]; };
    // Rooms whose square lies this far outside still get their labels and marks painted.
    const QRect near = area.adjusted(-80, -40, 80, 40);
    const auto inView = [&](int i) { return BoxRect(boxOf(i)).intersects(near); };
    const LabelPlan plan = PlanLabels(zoom, state.ShowLabels);
    const double side = ScaledLength(2 * RoomHalf, zoom);
    // The current room is marked on the screen only. The range check also makes it usable as an
    // index later on.
    const bool current = !extras.Picture && state.CurrentRoom >= 1 && state.CurrentRoom <= count;
    Stamps& stamps = SharedStamps();
    stamps.Begin(painter.font(), painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
    const bool smooth = zoom >= 200;
    QFont vnumFont = painter.font();
    // Qt does not accept a pixel size of 0, hence the lower limit of 1 here and for the names.
    vnumFont.setPixelSize(std::max(1, plan.VnumPx));
    QFont nameFont = painter.font();
    nameFont.setPixelSize(std::max(1, plan.NamePx));
    QFont stubFont = painter.font();
    // Two pixels smaller than the vnums but never under 7: a plan of 12 gives 10, one of 8 gives
    // 7.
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
        // Each pass has its own canvas, so when there are two, the first one's lines are on the
        // map before the second one's squares cover them.
        MapCanvas lines(painter, area, width);
        // Arrow heads along an axis and the level marks are stamps, placed at their top left.
        struct Stamp {
            QPoint at;
            const QImage* image;
        };
        QList<Stamp> marks;
        QList<QPolygonF> arrows;
        QList<QLineF> doors, closed, locked;
        struct StubLabel {
            QPoint at;
            int d;
            std::string text;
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
                // The room is out of view, yet its exit may still cross the area. The line alone
                // is drawn, in black, without arrow, door or label.
                if (!visible) {
                    lines.Line(e[0], e[1], e[2], e[3], MapBlack);
                    continue;
                }
                const ExitLook look = LookOfExit(model, i, d);
                const QColor colour =
                    ToQColor(look.Leaves ? palette::Leaves : look.Long ? palette::Long : palette::Ink);
                lines.Line(e[0], e[1], e[2], e[3], colour);
                // An exit line of no length has no direction, so neither an arrow head nor a door
                // bar can be set on it.
                const bool drawn = e[0] != e[2] || e[1] != e[3];
                if (look.OneWay && !look.Long && drawn && frame.LongConnects) {
                    const double size = std::max(4.0, side / 3);
                    if (e[0] == e[2] || e[1] == e[3]) {
                        // The signs give the direction as -1, 0 or 1. Kinds 0 and 1 belong to the
                        // level marks, so arrows start at 2: one pointing right is 2 + 6 + 1 = 9,
                        // one pointing up 2 + 3 + 0 = 5.
                        const int ux = (e[2] > e[0]) - (e[2] < e[0]), uy = (e[3] > e[1]) - (e[3] < e[1]);
                        // The line's end is the middle of the stamp. With a side of 24 the size is
                        // 8, o is 9 and the stamp 19 pixels wide; placed o to the left of and
                        // above the end, its middle falls on it.
                        const int o = int(std::ceil(size)) + 1;
                        // The side is a whole number, so above the minimum the size changes by
                        // thirds. Four times that moves in steps of 4/3, and each size rounds to a
                        // number of its own.
                        const QImage& arrow = stamps.Mark(2 + (ux + 1) * 3 + (uy + 1), int(std::lround(size * 4)),
                                                          MapBlack.rgb(), smooth, 2 * o + 1, [&] {
                                                              return ArrowHead(o - ux, o - uy, o, o, size);
                                                          });
                        marks.push_back({QPoint(e[2] - o, e[3] - o), &arrow});
                    } else {
                        arrows << ToPolygon(ArrowHead(e[0], e[1], e[2], e[3], size));
                    }
                }
                // Door bars are drawn for the four flat directions; 4 and 5 get only level marks,
                // further down.
                if (look.Door && d < 4 && drawn) {
                    const auto bar = DoorBar(e[0], e[1], e[2], e[3], std::max(3.0, side / 4));
                    (look.DoorState == 2 ? locked : look.DoorState == 1 ? closed : doors)
                        << QLineF(bar[0].x, bar[0].y, bar[1].x, bar[1].y);
                }
                if (plan.Vnum && d < 4 && (look.Long || look.Leaves))
                    stubs.push_back({QPoint(e[2], e[3]), d, look.ToVnum, look.Leaves});
            }
            if (visible) {
                const RoomBox& b = boxOf(i);
                const int boxSide = b[2][0] - b[0][0];
                for (const int d : {4, 5})
                    if (room.ExitPresent[d]) {
                        const QRgb colour = LookOfExit(model, i, d).Leaves ? ToQColor(palette::Leaves).rgb()
                                                                           : MapBlack.rgb();
                        // The key holds only the width of the square while the triangle also uses
                        // its height, so squares of one width must share one height.
                        const QImage& mark = stamps.Mark(d - 4, boxSide, colour, smooth, boxSide + 1, [&] {
                            return LevelMark(0, 0, boxSide, b[2][1] - b[0][1], d == 4);
                        });
                        marks.push_back({QPoint(b[0][0], b[0][1]), &mark});
                    }
            }
        }

        for (const StubLabel& s : stubs) {
            const QImage& label =
                stamps.Label(s.text, stubFont, ToQColor(s.leaves ? palette::Leaves : palette::Long).rgb());
            const QSizeF size = label.deviceIndependentSize();
            const double w = size.width(), h = size.height();
            QPointF c(s.at);
            // The label is pushed off the line's end in the exit's direction. A label 20 wide to
            // the east moves its centre by 12, which leaves 2 pixels between the end and its left
            // edge.
            switch (s.d) {
            case 0: c += QPointF(0, -h / 2 - 1); break;
            case 1: c += QPointF(w / 2 + 2, 0); break;
            case 2: c += QPointF(0, h / 2 + 1); break;
            default: c += QPointF(-w / 2 - 2, 0); break;
            }
            DrawLabel(painter, label, c, true);
        }

        {
            // The fills, one batch a colour.
            std::vector<std::pair<QRgb, QList<QRect>>> fills;
            for (int i = 1; i <= count; ++i) {
                const TRoomRec& room = model.Rooms[i];
                if (!inPass(room) || !inView(i))
                    continue;
                const QRgb colour = ToQColor(SectorFill(room.Sector.view())).rgb();
                // A plain search will do, as there is one entry for each fill colour and not for
                // each room.
                auto batch = std::find_if(fills.begin(), fills.end(), [&](const auto& f) { return f.first == colour; });
                if (batch == fills.end())
                    batch = fills.insert(fills.end(), {colour, {}});
                batch->second.append(Inside(boxOf(i)));
            }
            painter.setPen(Qt::NoPen);
            for (const auto& [colour, rects] : fills) {
                painter.setBrush(QColor::fromRgb(colour));
                painter.drawRects(rects);
            }
            painter.setBrush(Qt::NoBrush);
        }
        for (int i = 1; i <= count; ++i)
            if (inPass(model.Rooms[i]))
                lines.Outline(boxOf(i), MapBlack);
        // Flushed here so that the marks, arrows and door bars below come to lie over the lines.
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
            // Flat caps end the bar exactly at its end points; Qt's default square cap would
            // lengthen it by half the width on both sides.
            painter.setPen(QPen(colour, w, Qt::SolidLine, Qt::FlatCap));
            painter.drawLines(list);
        };
        for (const Stamp& m : marks)
            painter.drawImage(m.at, *m.image);
        painter.setRenderHint(QPainter::Antialiasing, smooth);
        polygons(arrows, MapBlack);
        bars(doors, ToQColor(palette::Door), width);
        bars(closed, ToQColor(palette::Door), std::max(2, width * 3));
        bars(locked, ToQColor(palette::Locked), std::max(2, width * 3));
        painter.setRenderHint(QPainter::Antialiasing, false);

        const bool red = current && inPass(model.Rooms[state.CurrentRoom]);
        if (red) {
            // Cut to the area, as at a high zoom a square can be far larger than what is painted.
            // The fill comes after the marks and covers those within the square.
            const QRect shownInside = Inside(boxOf(state.CurrentRoom)).intersected(area);
            if (!shownInside.isEmpty())
                painter.fillRect(shownInside, MapRed);
        }

        // Leaves this pass only; the hover lines and the cursor are still drawn when there are no
        // labels.
        if (!plan.Vnum)
            return;
        const QRgb ink = ToQColor(palette::Label).rgb(), nameInk = ToQColor(palette::Name).rgb();
        for (int i = 1; i <= count; ++i) {
            const TRoomRec& room = model.Rooms[i];
            if (!inPass(room) || !inView(i))
                continue;
            const QRgb colour = red && i == state.CurrentRoom ? MapWhite.rgb() : ink;
            // Each room has two memo places, 2 * i for the vnum and 2 * i + 1 for the name: room 3
            // uses 6 and 7, so the two never push each other out.
            DrawLabel(painter, stamps.Label(room.Vnum.view(), vnumFont, colour, 0, 2 * i),
                      QRectF(BoxRect(boxOf(i))).center(), true);
        }
        if (plan.Name) {
            // Names have a loop of their own, after every vnum of the pass, so a name that reaches
            // a neighbouring square lies over its vnum.
            for (int i = 1; i <= count; ++i) {
                const TRoomRec& room = model.Rooms[i];
                if (!inPass(room) || !inView(i) || room.Name.view().empty())
                    continue;
                const QRect box = BoxRect(boxOf(i));
                DrawLabel(painter, stamps.Label(room.Name.view(), nameFont, nameInk, plan.NameWidth, 2 * i + 1),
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
                    // Starts where the exit's own line stops and goes on to the middle of the
                    // target's square, so that the two together show the whole connection.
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
        // An arm of 4 covers cx - 4 to cx + 3, because Line leaves out its end point.
        const std::int64_t cx = c.x, cy = c.y, arm = std::max(4, ScaledLength(4, zoom));
        canvas.Line(cx - arm, cy, cx + arm, cy, MapBlack);
        canvas.Line(cx, cy - arm, cx, cy + arm, MapBlack);
        canvas.Flush();
    }
    // Undoes the pens, brushes and hints set since save. Nothing between the two returns from
    // PaintMap itself.
    painter.restore();
}

QImage MapPicture(const AreaModel& model, const MapState& view, const MapPictureOptions& options, int* drawnZoom)
{
    MapPictureOptions fitted = options;
    fitted.Zoom = PictureZoomWithin(model, options);
    // Reported before the test, so a caller that gets a null image can tell from a 0 that no zoom
    // was found.
    if (drawnZoom)
        *drawnZoom = fitted.Zoom;
    if (fitted.Zoom == 0)
        return {};
    const PictureLayout layout = LayOutPicture(model, fitted);
    if (layout.Width <= 0 || layout.Height <= 0)
        return {};
    QImage image(static_cast<int>(layout.Width), static_cast<int>(layout.Height), QImage::Format_RGB32);
    // QImage is null when its memory could not be had, and a painter must not be opened on it.
    if (image.isNull())
        return {};
    QPainter painter(&image);
    for (const PictureBand& band : layout.Bands) {
        // A copy for each band, so the caller's view stays as it was. Showing one level without
        // shading leaves the band a single pass over its own level.
        MapState picture = view;
        picture.Zoom = band.Frame.Zoom;
        picture.ZSensitive = true;
        picture.ShadeOther = false;
        picture.CurrentZ = band.Level;
        picture.LongConnects = true;
        picture.ShowLabels = fitted.Labels;
        MapPaintExtras extras;
        extras.Picture = true;
        extras.Frame = &band.Frame;
        const QRect rect(0, band.Top, image.width(), band.Height);
        // Replaces the clip of the band before. Labels and marks of rooms near the border would
        // otherwise spill into the neighbouring band.
        painter.setClipRect(rect);
        PaintMap(painter, rect, model, picture, extras);
        if (band.Caption) {
            // The caption has to follow PaintMap, which begins by filling the whole band with
            // white.
            QFont font = painter.font();
            font.setPixelSize(CaptionPx);
            painter.setFont(font);
            painter.setPen(ToQColor(palette::Label));
            painter.drawText(QRect(10, band.Top, image.width() - 20, CaptionHeight), Qt::AlignLeft | Qt::AlignBottom,
                             QString::fromStdString(LevelCaption(band.Level)));
        }
    }
    return image;
}

}  // namespace tirnel
