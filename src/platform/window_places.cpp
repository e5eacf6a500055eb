#include "platform/window_places.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace tirnel {

namespace {

bool Resizable(const QWidget& window) { return window.minimumSize() != window.maximumSize(); }

QRect PrimaryScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

WindowPlaces::WindowPlaces(Settings& settings) : settings_(settings) {}

void WindowPlaces::Manage(QWidget& window, PlaceRule rule)
{
    windows_.push_back({&window, std::move(rule)});
    windows_.back().startSize = window.size();
    window.installEventFilter(this);
}

WindowPlaces::Managed* WindowPlaces::Find(QObject* window)
{
    const auto found =
        std::find_if(windows_.begin(), windows_.end(), [window](const Managed& m) { return m.window == window; });
    return found == windows_.end() ? nullptr : &*found;
}

QRect WindowPlaces::KeepOnScreen(const QRect& frame, const QRect& screen)
{
    if (screen.isEmpty())
        return frame;
    QRect r = frame;
    if (r.right() > screen.right())
        r.moveRight(screen.right());
    if (r.bottom() > screen.bottom())
        r.moveBottom(screen.bottom());
    // A frame larger than the screen keeps its title bar and its left edge on it.
    if (r.left() < screen.left())
        r.moveLeft(screen.left());
    if (r.top() < screen.top())
        r.moveTop(screen.top());
    return r;
}

QRect WindowPlaces::Screen(const QWidget& window, const QRect& frame) const
{
    // A place remembered on a screen that is gone comes onto the window's own or the first one.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window.screen();
    return screen ? screen->availableGeometry() : PrimaryScreen();
}

QRect WindowPlaces::FrameOf(const QWidget& window, QPoint topLeft) const
{
    return QRect(topLeft, window.size().grownBy(margins_));
}

QString WindowPlaces::Key(const QWidget& window, const char* name) const
{
    return QStringLiteral("windows/%1/%2").arg(window.objectName(), QLatin1String(name));
}

void WindowPlaces::LearnMargins(const QWidget& w)
{
    const QRect frame = w.frameGeometry();
    const QRect inner = w.geometry();
    margins_ = QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
}

void WindowPlaces::Place(Managed& m)
{
    QWidget& w = *m.window;
    m.placedByRule = false;
    // A window framed before knows its frame; one shown for the first time learns it from the
    // window manager a little later, and is placed again then.
    m.framePending = w.frameGeometry() == w.geometry();
    if (!m.framePending)
        LearnMargins(w);
    QPoint topLeft;
    const QVariant pos = settings_.Value(Key(w, "pos"));
    if (m.hiddenAt) {
        topLeft = *m.hiddenAt;
    } else if (pos.typeId() == QMetaType::QPoint) {
        const QVariant size = settings_.Value(Key(w, "size"));
        if (Resizable(w) && size.typeId() == QMetaType::QSize && !size.toSize().isEmpty())
            w.resize(size.toSize().boundedTo(PrimaryScreen().size().shrunkBy(margins_)).expandedTo(w.minimumSize()));
        topLeft = pos.toPoint();
    } else if (m.rule) {
        topLeft = m.rule(PrimaryScreen(), margins_, w.size());
        m.placedByRule = true;
    } else {
        topLeft = w.frameGeometry().topLeft();
    }
    const QRect frame = FrameOf(w, topLeft);
    m.target = KeepOnScreen(frame, Screen(w, frame)).topLeft();
    // Not framed yet, the window goes where its inside is put and the frame around it: the frame
    // as the last window had it is allowed for, so that it lands where it belongs at once.
    w.move(m.framePending ? m.target + QPoint(margins_.left(), margins_.top()) : m.target);
}

void WindowPlaces::FrameKnown(Managed& m)
{
    QWidget& w = *m.window;
    m.framePending = false;
    LearnMargins(w);
    const QRect frame = w.frameGeometry();
    // A rule's place was worked out with the frame as it was thought to be.
    const QPoint wanted = m.placedByRule && m.rule ? m.rule(PrimaryScreen(), margins_, w.size()) : m.target;
    const QRect placed = KeepOnScreen(QRect(wanted, frame.size()), Screen(w, QRect(wanted, frame.size())));
    if (placed.topLeft() != frame.topLeft())
        w.move(placed.topLeft());
}

void WindowPlaces::Store(const Managed& m)
{
    const QWidget& w = *m.window;
    settings_.SetValue(Key(w, "pos"), m.hiddenAt.value_or(w.frameGeometry().topLeft()));
    if (Resizable(w))
        settings_.SetValue(Key(w, "size"), w.size());
}

void WindowPlaces::SaveAll()
{
    for (Managed& m : windows_) {
        if (!m.window)
            continue;
        if (m.window->isVisible()) {
            m.hiddenAt.reset();
            Store(m);
        } else if (m.hiddenAt) {
            Store(m);
        }
    }
    settings_.Sync();
}

void WindowPlaces::Forget()
{
    settings_.Remove(QStringLiteral("windows"));
    for (Managed& m : windows_) {
        if (!m.window)
            continue;
        m.hiddenAt.reset();
        if (Resizable(*m.window) && m.startSize.isValid())
            m.window->resize(m.startSize);
        if (m.window->isVisible())
            Place(m);
    }
    settings_.Sync();
}

bool WindowPlaces::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The frame comes with no event of its own: a window manager may frame a window without moving
    // its inside, so the first paint or activation after the showing looks as well.
    const bool mayBeFramed = type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint ||
                             type == QEvent::WindowActivate;
    if (type != QEvent::Show && type != QEvent::Hide && !mayBeFramed)
        return false;
    Managed* m = Find(watched);
    if (!m || !m->window)
        return false;
    QWidget& w = *m->window;
    // Shows and hides by the window system (an icon restored) leave the place to it.
    if (type == QEvent::Show && !event->spontaneous()) {
        Place(*m);
    } else if (type == QEvent::Hide && !event->spontaneous()) {
        m->framePending = false;
        m->hiddenAt = w.frameGeometry().topLeft();
        Store(*m);
    } else if (mayBeFramed && m->framePending && w.isVisible() && w.frameGeometry() != w.geometry()) {
        FrameKnown(*m);
    }
    return false;
}

}  // namespace tirnel
