#include "shell/toolbar.h"

#include <QGuiApplication>
#include <QEvent>
#include <QIcon>
#include <QScreen>
#include <QToolButton>

#include "platform/window_ops.h"
#include "shell/mainform.h"

namespace tirnel {

TToolBar::TToolBar(const WindowSet& windows, std::vector<const WindowEntry*> buttons)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      windows_(windows), buttons_(std::move(buttons))
{
    setObjectName(QStringLiteral("ToolBar"));
    setWindowTitle(QStringLiteral("ToolBar"));
    // The tooltips are for the user working in another window; the keyboard stays there too.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setAttribute(Qt::WA_ShowWithoutActivating);

    constexpr int Side = 36;
    int left = 0;
    for (const WindowEntry* e : buttons_) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(e->Button));
        button->setToolTip(QLatin1String(e->ButtonTip));
        button->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(e->ButtonIcon))));
        button->setIconSize(QSize(28, 28));
        // Each button overlaps the one before by a pixel, as the toolbar always looked.
        button->setGeometry(left, 0, Side, Side);
        button->setEnabled(false);
        const WindowId id = e->Id;
        connect(button, &QToolButton::clicked, this, [this, id] { ButtonClick(id); });
        left += Side - 1;
    }
    const std::pair<QToolButton**, const char*> named[] = {
        {&BUnit1, "BUnit1"},       {&BHelps, "BHelps"},       {&BMobs, "BMobs"},         {&BObjects, "BObjects"},
        {&BRooms, "BRooms"},       {&BSpecials, "BSpecials"}, {&BTriggers, "BTriggers"}, {&BShops, "BShops"},
    };
    for (const auto& [member, name] : named)
        *member = findChild<QToolButton*>(QLatin1String(name));

    // From the left edge of the first button to the right edge of the last.
    setFixedSize(buttons_.empty() ? Side : left + 1, Side);
    PlaceInCorner();
    if (windows_.MainForm && windows_.MainForm->HasArea())
        EnableButtons();
}

void TToolBar::PlaceInCorner()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before the window manager has framed it; the program's window places put the frame there
    // once it is known.
    const QRect frame = frameGeometry();
    const QRect corner(QPoint(screen->geometry().right() + 1 - frame.width(), screen->geometry().top()), frame.size());
    if (frame != corner)
        move(corner.topLeft());
}

void TToolBar::EnableButtons()
{
    for (const WindowEntry* e : buttons_)
        if (auto* button = findChild<QToolButton*>(QLatin1String(e->Button)))
            button->setEnabled(windows_.Has(e->Id));
}

void TToolBar::ButtonClick(WindowId id)
{
    if (QWidget* window = windows_.Of(id))
        ShowAndRaise(*window);
}

}  // namespace tirnel
