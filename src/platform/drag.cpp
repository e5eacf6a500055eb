/*
 * Starts a drag that a target can recognise by its MIME type, and returns when exec does.
 */
#include "platform/drag.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

namespace tirnel {

void StartDrag(QWidget& source)
{
    auto* drag = new QDrag(&source);
    auto* data = new QMimeData;
    data->setData(QLatin1String(DragMimeType), QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}

}  // namespace tirnel
