#pragma once

#include <QObject>
#include <functional>

class QMouseEvent;
class QWidget;

namespace tirnel {

// Makes a control the start of a drag towards the reset editor. When the left button goes down
// on it, `press` fills the drag state and says whether there is anything to drag; the drag then
// starts with the first movement of the pointer, so that a click (or a double click) on the
// control stays a click.
class DragSource : public QObject {
public:
    DragSource(QWidget& control, std::function<bool(const QMouseEvent&)> press);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& control_;
    std::function<bool(const QMouseEvent&)> press_;
    bool armed_ = false;
};

}  // namespace tirnel
