#include "shell/iostatus.h"

#include <QFrame>
#include <QLabel>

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

    CentreOnScreen(*this);
}

void Tiostatus::ShowStatus(std::string_view text)
{
    if (!text.empty())
        SetLine(*Aktion, MessageText(text));
    show();
    raise();
    // Reading starts right away; without this the window would not be on the screen to paint.
    CatchUpWithWindowSystem();
    repaint();
}

void Tiostatus::SetStatusStep(std::string_view text)
{
    SetLine(*status, MessageText(text));
    CatchUpWithWindowSystem();
    repaint();
}

void Tiostatus::HideStatus() { hide(); }

}  // namespace tirnel
