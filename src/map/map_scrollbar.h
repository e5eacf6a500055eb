#pragma once

#include <QScrollBar>
#include <memory>

class QStyle;

namespace tirnel {

// A scroll bar that looks exactly as the application's style draws it, painted in short pieces.
// Qt's raster engine hands every fill of about a hundred rows or more to its thread pool; on a bar
// as long as a large map window the wake-ups of that pool cost many times the fill itself, and the
// map's bars change at every zoom step.
class TMapScrollBar : public QScrollBar {
    Q_OBJECT
public:
    TMapScrollBar(Qt::Orientation orientation, QWidget* parent);
    ~TMapScrollBar() override;

private:
    std::unique_ptr<QStyle> pieces_;
};

}  // namespace tirnel
