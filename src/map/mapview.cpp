/*
 * Paints the map and sorts mouse input into hovering and pressing. A move without a button
 * refreshes the room under the pointer, which paintEvent hands to the painter; from a press to its
 * release, moves go to the window's callbacks instead. The pointer position kept here also gives
 * the window a point to zoom around.
 */
#include "map/mapview.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "map/map_painter.h"
#include "mapcore/geometry.h"
#include "mapcore/room_text.h"
#include "model/area_model.h"

namespace tirnel {

TMapView::TMapView(const AreaModel& area, const MapState& state, QWidget* parent)
    : QWidget(parent), area_(area), state_(state)
{
    setObjectName(QStringLiteral("pic"));
    // Qt no longer clears the background before a paint, so PaintMap has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button are followed for the tooltips and the long connections of a room.
    setMouseTracking(true);
}

QPoint TMapView::PointerOrCentre() const { return inside_ ? pointer_ : rect().center(); }

void TMapView::Hover(QPoint at)
{
    inside_ = rect().contains(at);
    pointer_ = at;
    const int room = inside_ ? HoverHit(area_, state_, at.x(), at.y()) : 0;
    // Repainting on a change of room alone keeps moves within one square from redrawing the map.
    if (room != hover_) {
        hover_ = room;
        update();
    }
}

bool TMapView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QPoint at = help->pos();
        const int room = HoverHit(area_, state_, at.x(), at.y());
        if (room == 0) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const RoomBox b = Box(area_, state_, room);
        // Corners 0 and 2 of the box are opposite ones; Qt hides the tooltip once the pointer
        // leaves this square.
        const QRect square(QPoint(b[0][0], b[0][1]), QPoint(b[2][0], b[2][1]));
        QToolTip::showText(help->globalPos(), QString::fromUtf8(RoomTooltip(area_, room)), this, square);
        return true;
    }
    return QWidget::event(event);
}

void TMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    MapPaintExtras extras;
    extras.HoverRoom = hover_;
    PaintMap(painter, rect(), area_, state_, extras);
}

void TMapView::mousePressEvent(QMouseEvent* event)
{
    if (pressed_)
        return;  // a second button while the first is down
    pressed_ = true;
    const QPoint p = event->position().toPoint();
    if (MouseDown)
        MouseDown(p.x(), p.y());
}

void TMapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (!pressed_) {
        Hover(p);
        return;
    }
    if (MouseMove)
        MouseMove(p.x(), p.y());
}

void TMapView::mouseReleaseEvent(QMouseEvent* event)
{
    // With two buttons down, the first release still reports the other in buttons(), so the press
    // lasts until the last one is up.
    if (!pressed_ || event->buttons() != Qt::NoButton)
        return;
    pressed_ = false;
    const QPoint p = event->position().toPoint();
    if (MouseUp)
        MouseUp(p.x(), p.y());
    if (rect().contains(p) && Click)
        Click();
}

void TMapView::wheelEvent(QWheelEvent* event)
{
    if (!Wheel) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    // Stored before the call, so that a handler asking PointerOrCentre gets the wheel's own point.
    pointer_ = at;
    inside_ = rect().contains(at);
    Wheel(at, event->angleDelta(), event->modifiers());
    event->accept();
}

void TMapView::leaveEvent(QEvent*)
{
    inside_ = false;
    if (hover_ != 0) {
        hover_ = 0;
        update();
    }
}

}  // namespace tirnel
