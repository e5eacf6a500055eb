#pragma once

#include <QWidget>
#include <functional>

namespace tirnel {

struct AreaModel;
struct MapState;

// The map editor's drawing area: paints the map from the model and the map state, and hands the
// mouse to the window. A click is a release inside the area after a press in it, reported at the
// press position as the window's click handler expects.
class TMapView : public QWidget {
    Q_OBJECT
public:
    TMapView(const AreaModel& area, const MapState& state, QWidget* parent);

    std::function<void(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseMove;
    std::function<void(int x, int y)> MouseUp;
    std::function<void()> Click;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const AreaModel& area_;
    const MapState& state_;
    bool pressed_ = false;
};

}  // namespace tirnel
