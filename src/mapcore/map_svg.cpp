/*
 * Lays out the rooms of one level, or of every level in stacked bands, in picture pixels and
 * writes them as SVG text. LayOutPicture takes each band's frame from FrameOfLevel; MapSvg writes
 * the document's head and background and hands each band to RoomsSvg, which appends to the same
 * string. SVG paints in document order, so the order of the appends decides what covers what.
 * PictureZoomWithin runs the same layout to find a zoom within the size limit; MapSvg draws at the
 * zoom it is given, so a caller that needs the limit asks first.
 */
#include "mapcore/map_svg.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "mapcore/exit_look.h"
#include "mapcore/map_marks.h"
#include "mapcore/map_palette.h"
#include "mapcore/room_text.h"
#include "mapcore/zoom.h"
#include "model/cp1252.h"

namespace tirnel {

namespace {

std::string Hex(MapColour c)
{
    // Seven characters and the closing null fill the buffer exactly: {16, 96, 192} gives
    // "#1060c0".
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
    return buffer;
}

std::string Num(double v)
{
    // One decimal is kept and a ".0" dropped to keep the document short: 12.0 gives "12", 2.5
    // stays "2.5". A tiny negative such as -0.04 prints as "-0.0", is cut to "-0" and ends as "0".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    std::string s = buffer;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    return s == "-0" ? "0" : s;
}

// A text of the area as XML character data: UTF-8, markup escaped, control bytes (which XML
// does not allow) as blanks.
std::string Xml(std::string_view cp1252)
{
    std::string out;
    for (const char c : Cp1252ToUtf8(cp1252)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Quotes are escaped as well because the result also goes into attribute values, such as a
        // room's id.
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        // The cast matters where char is signed: the bytes of multi-byte characters would be
        // negative there and be taken for control bytes.
        default: out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
    return out;
}

// A name cut to what fits the width at an average glyph of 0.6 of the font size, with an
// ellipsis; whole UTF-8 characters only.
std::string Fitted(std::string_view cp1252, double width, int px)
{
    // The cut counts code page bytes, one a character, and converts afterwards, so no character is
    // split. Width 56 at 9 pixels gives 56 / 5.4 = 10: a name of 12 characters keeps 9 and the
    // ellipsis. The max keeps a negative width from being cast to an unsigned type.
    const std::size_t fits = static_cast<std::size_t>(std::max(0.0, width / (0.6 * px)));
    if (cp1252.size() <= fits)
        return Xml(cp1252);
    if (fits < 2)
        return {};
    return Xml(cp1252.substr(0, fits - 1)) + "\xE2\x80\xA6";
}

// Declared here because MapSvg calls it before its body, which stands in the reopened unnamed
// namespace below.
void RoomsSvg(std::string& out, const AreaModel& area, const PictureBand& band, const LabelPlan& labels, double side,
              double stroke);

std::string Points(const Triangle& t)
{
    std::string s;
    for (const MarkPoint& p : t)
        s += (s.empty() ? "" : " ") + Num(p.x) + ',' + Num(p.y);
    return s;
}

void Line(std::string& out, double x1, double y1, double x2, double y2, MapColour c, double width)
{
    out += "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) +
           "\" stroke=\"" + Hex(c) + "\" stroke-width=\"" + Num(width) + "\"/>";
}

// The text goes in as it stands, so callers escape it with Xml first or pass plain text such as
// LevelCaption's. y is the baseline, not the top of the letters.
void Text(std::string& out, double x, double y, int px, MapColour c, const char* anchor, const std::string& text)
{
    if (text.empty())
        return;
    out += "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-size=\"" + std::to_string(px) + "\" fill=\"" +
           Hex(c) + "\" text-anchor=\"" + anchor + "\">" + text + "</text>";
}

}  // namespace

std::int32_t FirstLevel(const AreaModel& area) { return area.Rooms.Count() > 0 ? area.Rooms[1].Z : 0; }

PictureFrame FrameOfLevel(const AreaModel& area, const MapPictureOptions& options)
{
    PictureFrame p;
    // The lower limit is 1 and not MinZoom, since PictureZoomWithin may go below what the view
    // offers.
    p.Frame.Zoom = std::clamp(options.Zoom, 1, MaxZoom);
    p.Frame.LongConnects = true;
    const MapExtent e = ExtentOfRooms(area, &options.Level);
    // Room for the longest stub and a label of a few digits beyond it.
    const std::int64_t margin = ScaledLength(15, p.Frame.Zoom) + 40;
    // A level without rooms still gets a blank picture, two margins a side, so the size is never
    // zero.
    if (!e.Valid) {
        p.Width = p.Height = static_cast<std::int32_t>(2 * margin);
        return p;
    }
    const std::int64_t l = ScaledLength(static_cast<std::int32_t>(e.Left), p.Frame.Zoom);
    const std::int64_t t = ScaledLength(static_cast<std::int32_t>(e.Top), p.Frame.Zoom);
    const std::int64_t r = ScaledLength(static_cast<std::int32_t>(e.Right), p.Frame.Zoom);
    const std::int64_t b = ScaledLength(static_cast<std::int32_t>(e.Bottom), p.Frame.Zoom);
    // The origin puts the scaled left and top edges one margin in. With l = -30, r = 120 and a
    // margin of 85, OriginX is 115 and the width 150 + 170 = 320.
    p.Frame.OriginX = margin - l;
    p.Frame.OriginY = margin - t;
    // The cap keeps the size within 32 bits. It lies far above MaxPictureSide, so a capped picture
    // still counts as too large.
    p.Width = static_cast<std::int32_t>(std::min<std::int64_t>(r - l + 2 * margin, 1 << 20));
    p.Height = static_cast<std::int32_t>(std::min<std::int64_t>(b - t + 2 * margin, 1 << 20));
    return p;
}

PictureLayout LayOutPicture(const AreaModel& area, const MapPictureOptions& options)
{
    PictureLayout out;
    if (!options.AllLevels) {
        const PictureFrame p = FrameOfLevel(area, options);
        out.Bands.push_back({options.Level, p.Frame, 0, p.Height, false});
        out.Width = p.Width;
        out.Height = p.Height;
        return out;
    }
    std::vector<std::int32_t> levels;
    for (const auto& room : area.Rooms)
        levels.push_back(room->Z);
    std::sort(levels.begin(), levels.end(), std::greater<>());
    // unique drops only neighbouring duplicates and so needs the sort before it: 0, 1, 0, -1
    // becomes 1, 0, -1.
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    // There is at least one band even for an area without rooms; MapSvg relies on it when it reads
    // the front band.
    if (levels.empty())
        levels.push_back(options.Level);
    const MapExtent all = ExtentOfRooms(area);
    std::int64_t top = 0, width = 0;
    for (const std::int32_t z : levels) {
        MapPictureOptions one = options;
        one.Level = z;
        one.AllLevels = false;
        const PictureFrame p = FrameOfLevel(area, one);
        PictureBand band{z, p.Frame, static_cast<std::int32_t>(std::min<std::int64_t>(top, 1 << 30)),
                         p.Height + CaptionHeight, true};
        // This must stay the same margin as in FrameOfLevel, which sets the vertical origin and
        // the height of the band. Only the horizontal origin is replaced, by one taken from the
        // extent of all levels.
        const std::int64_t margin = ScaledLength(15, p.Frame.Zoom) + 40;
        if (all.Valid) {
            const std::int64_t l = ScaledLength(static_cast<std::int32_t>(all.Left), p.Frame.Zoom);
            const std::int64_t r = ScaledLength(static_cast<std::int32_t>(all.Right), p.Frame.Zoom);
            band.Frame.OriginX = margin - l;
            width = r - l + 2 * margin;
        } else {
            width = p.Width;
        }
        // FrameOfLevel counts from the top of its own picture, so the band's place and its caption
        // line are added. After a first band of 300 + 24 pixels the second has Top 324, and its
        // frame moves down by 348.
        band.Frame.OriginY += band.Top + CaptionHeight;
        top += band.Height;
        out.Bands.push_back(band);
    }
    out.Width = width;
    out.Height = top;
    return out;
}

std::string LevelCaption(std::int32_t level) { return "Level " + std::to_string(level); }

int PictureZoomWithin(const AreaModel& area, const MapPictureOptions& options)
{
    MapPictureOptions o = options;
    o.Zoom = std::clamp(options.Zoom, 1, MaxZoom);
    for (;;) {
        const PictureLayout l = LayOutPicture(area, o);
        if (l.Width <= MaxPictureSide && l.Height <= MaxPictureSide)
            return o.Zoom;
        // This test also guards the clamp below, whose upper bound o.Zoom - 1 must not fall under
        // 1.
        if (o.Zoom == 1)
            return 0;
        // The size grows about as the zoom does beyond its margins: one step lands near the end.
        const double scale = std::min(double(MaxPictureSide) / double(l.Width), double(MaxPictureSide) / double(l.Height));
        // The bound of one less than the current zoom makes each turn shrink, so the loop ends. A
        // picture 32768 wide at zoom 300 goes to 150; the fixed parts of margins and captions do
        // not shrink, so another turn may follow.
        o.Zoom = std::clamp(static_cast<int>(o.Zoom * scale), 1, o.Zoom - 1);
    }
}

std::string SmallerPictureNote(const std::string& path, int zoom)
{
    return "The map is drawn at zoom " + std::to_string(zoom) + " % in " + path + ": a picture can be at most " +
           std::to_string(MaxPictureSide) + " pixels a side.";
}

std::string MapSvg(const AreaModel& area, const MapPictureOptions& options)
{
    const PictureLayout p = LayOutPicture(area, options);
    // The bands share one zoom, as each frame clamps the same option, so labels and line widths
    // are worked out once.
    const int zoom = p.Bands.front().Frame.Zoom;
    const LabelPlan labels = PlanLabels(zoom, options.Labels);
    const double side = ScaledLength(2 * RoomHalf, zoom);
    // A twentieth of the square, but at least one pixel: side 30 gives 1.5, side 20 and below
    // gives 1.
    const double stroke = std::max(1.0, side / 20);
    std::string out;
    out.reserve(static_cast<std::size_t>(area.Rooms.Count()) * 700 + 512);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(p.Width) + "\" height=\"" +
           std::to_string(p.Height) + "\" viewBox=\"0 0 " + std::to_string(p.Width) + ' ' +
           std::to_string(p.Height) + "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n";
    out += "<title>" + Xml(area.AreaHeader.Name.view()) +
           (options.AllLevels ? std::string(", all levels") : " level " + std::to_string(options.Level)) + "</title>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"" + Hex(palette::Paper) + "\"/>\n";
    for (const PictureBand& band : p.Bands) {
        if (band.Caption) {
            out += "<g class=\"level\" id=\"level-" + std::to_string(band.Level) + "\">";
            Text(out, 10, band.Top + CaptionHeight - 6, CaptionPx, palette::Label, "start", LevelCaption(band.Level));
            out += "\n";
        }
        RoomsSvg(out, area, band, labels, side, stroke);
        if (band.Caption)
            out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

namespace {

// Each room's group holds its exits first, then the square, the up and down marks and the labels.
// The square's fill thus covers any part of its own exits that reaches under it, while marks and
// labels stay on top.
void RoomsSvg(std::string& out, const AreaModel& area, const PictureBand& band, const LabelPlan& labels, double side,
              double stroke)
{
    const MapFrame& f = band.Frame;
    for (int i = 1; i <= area.Rooms.Count(); ++i) {
        const TRoomRec& room = area.Rooms[i];
        if (room.Z != band.Level)
            continue;
        const auto box = SquareIn(f, room);
        const double l = box[0][0], t = box[0][1], r = box[2][0], b = box[2][1];
        out += "<g class=\"room\" id=\"room-" + Xml(room.Vnum.view()) + "\"><title>" + Xml(room.Vnum.view());
        if (!room.Name.view().empty())
            out += ' ' + Xml(room.Name.view());
        out += "</title>";
        for (int d = 0; d < DirectionCount; ++d) {
            const ExitLook look = LookOfExit(area, i, d);
            if (!look.Present)
                continue;
            const auto e = ExitLineIn(area, f, i, d);
            const MapColour colour = look.Leaves ? palette::Leaves : look.Long ? palette::Long : palette::Ink;
            // An exit line can have no length; it is then not drawn and gives an arrow head no
            // direction to point in.
            if (e[0] != e[2] || e[1] != e[3])
                Line(out, e[0], e[1], e[2], e[3], colour, stroke);
            if (look.OneWay && !look.Long && (e[0] != e[2] || e[1] != e[3]))
                out += "<polygon points=\"" + Points(ArrowHead(e[0], e[1], e[2], e[3], side / 3)) + "\" fill=\"" +
                       Hex(palette::Ink) + "\"/>";
            // Directions 4 and 5, up and down, get no door bar or target label here; their marks
            // follow after the square.
            if (look.Door && d < 4) {
                const auto bar = DoorBar(e[0], e[1], e[2], e[3], side / 4);
                // State 0 is drawn thin, the closed and locked states 2.5 times as thick; only the
                // locked one changes colour.
                Line(out, bar[0].x, bar[0].y, bar[1].x, bar[1].y, look.DoorState == 2 ? palette::Locked : palette::Door,
                     look.DoorState == 0 ? stroke : stroke * 2.5);
            }
            if (labels.Vnum && d < 4 && (look.Long || look.Leaves)) {
                const int px = std::max(7, labels.VnumPx - 2);
                // The target's vnum stands beyond the end of the line: centred above or below it
                // for north and south, two pixels clear of it for east and west. The 0.35 of the
                // font size lowers the baseline so that the digits centre on the line.
                const double x = d == 1 ? e[2] + 2 : d == 3 ? e[2] - 2 : e[2];
                const double y = d == 0 ? e[3] - 2 : d == 2 ? e[3] + px : e[3] + px * 0.35;
                Text(out, x, y, px, colour, d == 1 ? "start" : d == 3 ? "end" : "middle", Xml(look.ToVnum));
            }
        }
        const MapColour fill = SectorFill(room.Sector.view());
        out += "<rect x=\"" + Num(l) + "\" y=\"" + Num(t) + "\" width=\"" + Num(r - l) + "\" height=\"" +
               Num(b - t) + "\" fill=\"" + Hex(fill) + "\" stroke=\"" + Hex(palette::Ink) + "\" stroke-width=\"" +
               Num(stroke) + "\"/>";
        for (const int d : {4, 5})
            if (room.ExitPresent[d])
                out += "<polygon points=\"" + Points(LevelMark(l, t, r, b, d == 4)) + "\" fill=\"" +
                       Hex(LookOfExit(area, i, d).Leaves ? palette::Leaves : palette::Ink) + "\"/>";
        if (labels.Vnum) {
            // A square 30 wide with 10-pixel digits has room for 28 / 6 = 4 characters, so a fifth
            // digit turns the vnum into three digits and an ellipsis.
            const std::string vnum = Fitted(room.Vnum.view(), r - l - 2, labels.VnumPx);
            Text(out, (l + r) / 2, (t + b) / 2 + labels.VnumPx * 0.35, labels.VnumPx, palette::Label, "middle", vnum);
        }
        if (labels.Name) {
            const std::string name = Fitted(room.Name.view(), labels.NameWidth, labels.NamePx);
            Text(out, (l + r) / 2, b + labels.NamePx + 1, labels.NamePx, palette::Name, "middle", name);
        }
        out += "</g>\n";
    }
}

}  // namespace

}  // namespace tirnel
