#pragma once

#include <QWidget>
#include <functional>

namespace tirnel {

struct AreaModel;
struct MapState;

// The map editor's drawing area: paints the map from the model and the map state, and hands the
// mouse to the window. A click is a release inside the area after a press in it, reported at the
// press position as the window's click handler expects. Hovering a room shows what it is and
// draws its long connections whole; the wheel goes to the window, which scrolls or zooms.
class TMapView : public QWidget {
    Q_OBJECT
public:
    TMapView(const AreaModel& area, const MapState& state, QWidget* parent);

    std::function<void(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseMove;
    std::function<void(int x, int y)> MouseUp;
    std::function<void()> Click;
    // The wheel's turn (eighths of a degree, as Qt gives them) at a point of the area.
    std::function<void(QPoint at, QPoint turn, Qt::KeyboardModifiers modifiers)> Wheel;

    // The room under the pointer (0 for none), as the last move left it.
    int HoverRoom() const { return hover_; }
    // Where the pointer was last seen over the area, or the middle of it once it left.
    QPoint PointerOrCentre() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Hover(QPoint at);

    const AreaModel& area_;
    const MapState& state_;
    bool pressed_ = false;
    int hover_ = 0;
    bool inside_ = false;
    QPoint pointer_;
};

}  // namespace tirnel
