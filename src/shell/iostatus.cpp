#include "shell/iostatus.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include "platform/convert.h"
#include "platform/window_ops.h"

namespace tirnel {

namespace {

// A path longer than the line keeps its both ends, the file name included.
void SetLine(QLabel& line, const QString& text)
{
    line.setText(line.fontMetrics().elidedText(text, Qt::ElideMiddle, line.contentsRect().width()));
}

}  // namespace

Tiostatus::ExposeWatch::ExposeWatch(QWindow& window, QEventLoop& loop) : window_(window), loop_(loop)
{
    window_.installEventFilter(this);
}

Tiostatus::ExposeWatch::~ExposeWatch() { window_.removeEventFilter(this); }

bool Tiostatus::ExposeWatch::eventFilter(QObject*, QEvent* event)
{
    // The window paints itself on this event; the loop ends when it has.
    if (event->type() == QEvent::Expose && window_.isExposed())
        loop_.quit();
    return false;
}

// Not kept on top: the reader's message boxes must be able to come over it.
Tiostatus::Tiostatus() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("iostatus"));
    setWindowTitle(QStringLiteral("iostatus"));
    setFixedSize(515, 174);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    Panel1->setGeometry(rect());

    Aktion = new QLabel(Panel1);
    Aktion->setObjectName(QStringLiteral("Aktion"));
    Aktion->setGeometry(53, 44, 409, 25);
    Aktion->setAlignment(Qt::AlignCenter);

    status = new QLabel(Panel1);
    status->setObjectName(QStringLiteral("status"));
    status->setGeometry(19, 96, 477, 33);
    status->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    status->setAlignment(Qt::AlignCenter);
    // Each line paints alone when its text changes, without the panel beneath it.
    for (QLabel* line : {Aktion, status})
        line->setAutoFillBackground(true);

    CentreOnScreen(*this);
}

void Tiostatus::ShowStatus(std::string_view text)
{
    if (!text.empty())
        SetLine(*Aktion, MessageText(text));
    show();
    raise();
    // Reading starts right away and blocks; a window that is not on the screen yet would stay
    // blank until the read ends.
    WaitUntilExposed();
    repaint();
}

void Tiostatus::WaitUntilExposed()
{
    CatchUpWithWindowSystem();
    QWindow* window = windowHandle();
    if (!window || window->isExposed())
        return;
    // A window manager maps the window in its own time: wait for it, a bounded while, in a loop
    // that leaves the user's input for later.
    QEventLoop loop;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    ExposeWatch watch(*window, loop);
    giveUp.start(ExposeWaitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    CatchUpWithWindowSystem();
}

void Tiostatus::SetStatusStep(std::string_view text)
{
    SetLine(*status, MessageText(text));
    // Only the step changed: the text inside the line's frame alone is painted, at once, and the
    // update the new text asked for with it, so that catching up with the window system after
    // it has nothing left to paint.
    status->repaint(status->contentsRect());
    CatchUpWithWindowSystem();
}

void Tiostatus::HideStatus() { hide(); }

}  // namespace tirnel
