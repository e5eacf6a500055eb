#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/settings.h"

namespace tirnel {

// Where a window first stands when nothing is remembered of it: the top-left corner of its frame,
// worked out from the free area of the screen, the window manager's frame margins (title bar and
// borders; none before the first window was framed) and the window's own size.
using PlaceRule = std::function<QPoint(const QRect& screen, const QMargins& frame, const QSize& size)>;

// Where each window of the program stands. At its first showing a window goes where the builder
// left it in an earlier run, or else to its rule's place; each later showing puts it back where it
// was hidden (a window manager left to itself moves some windows down by their title bar each
// time). Never off the screen: a place remembered from a larger screen, or a frame that turns out
// larger than thought, is moved in as far as needed.
//
// Kept in the settings under windows/<objectName>/pos (the frame's top-left) and
// windows/<objectName>/size (the window's own size, for windows that can be resized), whenever a
// window is hidden and by SaveAll.
class WindowPlaces : public QObject {
public:
    explicit WindowPlaces(Settings& settings);

    void Manage(QWidget& window, PlaceRule rule);
    // Every window shown in this run keeps its place for the next one (the program ends at once,
    // without hiding its windows).
    void SaveAll();
    // Nothing is remembered any more: each window takes its start-up size and place, a shown one
    // at once, and keeps them unless the builder moves it again.
    void Forget();

    // The window manager's margins, as the last window framed had them.
    QMargins FrameMargins() const { return margins_; }

    // The frame moved onto `screen` as far as needed, its top-left first when it is larger.
    static QRect KeepOnScreen(const QRect& frame, const QRect& screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Managed {
        QPointer<QWidget> window;
        PlaceRule rule;
        bool placedByRule = false;  // no remembered place: the rule's, to be checked with the real frame
        bool framePending = false;  // shown, and the frame not yet seen
        QPoint target = {};              // where the frame was put at the showing
        std::optional<QPoint> hiddenAt = {};
        QSize startSize = {};  // the window's size when it came under management
    };

    Managed* Find(QObject* window);
    void Place(Managed& m);
    void FrameKnown(Managed& m);
    void LearnMargins(const QWidget& window);
    void Store(const Managed& m);
    QRect Screen(const QWidget& window, const QRect& frame) const;
    QRect FrameOf(const QWidget& window, QPoint topLeft) const;
    QString Key(const QWidget& window, const char* name) const;

    Settings& settings_;
    std::vector<Managed> windows_;
    QMargins margins_;
};

}  // namespace tirnel
