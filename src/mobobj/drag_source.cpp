/*
 * Filters a control's mouse events: a left press with something to drag arms it, and the first
 * movement with that button still held starts the drag and is consumed.
 */
#include "mobobj/drag_source.h"

#include <QMouseEvent>
#include <QWidget>

#include "platform/drag.h"

namespace tirnel {

DragSource::DragSource(QWidget& control, std::function<bool(const QMouseEvent&)> press)
    : QObject(&control), control_(control), press_(std::move(press))
{
    // The control is also the QObject parent, so it deletes this filter with itself.
    control.installEventFilter(this);
}

bool DragSource::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        armed_ = mouse.button() == Qt::LeftButton && press_(mouse);
        break;
    }
    case QEvent::MouseMove:
        if (armed_ && (static_cast<const QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            // Disarmed first, so one press starts at most one drag.
            armed_ = false;
            StartDrag(control_);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        armed_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tirnel
