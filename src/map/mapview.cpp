#include "map/mapview.h"

#include <QMouseEvent>
#include <QPainter>

#include "map/map_painter.h"

namespace tirnel {

TMapView::TMapView(const AreaModel& area, const MapState& state, QWidget* parent)
    : QWidget(parent), area_(area), state_(state)
{
    setObjectName(QStringLiteral("pic"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

void TMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintMap(painter, rect(), area_, state_);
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
    if (MouseMove)
        MouseMove(p.x(), p.y());
}

void TMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_ || event->buttons() != Qt::NoButton)
        return;
    pressed_ = false;
    const QPoint p = event->position().toPoint();
    if (MouseUp)
        MouseUp(p.x(), p.y());
    if (rect().contains(p) && Click)
        Click();
}

}  // namespace tirnel
