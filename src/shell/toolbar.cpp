#include "shell/toolbar.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QToolButton>

#include "platform/window_ops.h"
#include "shell/mainform.h"

namespace tirnel {

TToolBar::TToolBar(const WindowSet& windows)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      windows_(windows)
{
    setObjectName(QStringLiteral("ToolBar"));
    setWindowTitle(QStringLiteral("ToolBar"));

    struct Button {
        QToolButton** member;
        const char* name;
        const char* tip;
        const char* icon;
    };
    const Button buttons[] = {
        {&BUnit1, "BUnit1", "Main form", "mainform"},  {&BHelps, "BHelps", "Helps", "helps"},
        {&BMobs, "BMobs", "Mobiles", "mobiles"},       {&BObjects, "BObjects", "Objects", "objects"},
        {&BRooms, "BRooms", "Map Editor", "map"},      {&BSpecials, "BSpecials", "Specials", "specials"},
        {&BTriggers, "BTriggers", "Triggers", "triggers"}, {&BShops, "BShops", "Shops", "shops"},
    };
    int left = 0;
    for (const Button& b : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(b.name));
        button->setToolTip(QLatin1String(b.tip));
        button->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(b.icon))));
        button->setIconSize(QSize(28, 28));
        // Each button overlaps the one before by a pixel, as the toolbar always looked.
        button->setGeometry(left, 0, 36, 36);
        button->setEnabled(false);
        connect(button, &QToolButton::clicked, this, [this, button] { ButtonClick(button); });
        *b.member = button;
        left += 35;
    }

    setFixedSize(BShops->x() + BTriggers->width(), BTriggers->y() + BTriggers->height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().width() - width(), 0);
}

QWidget* TToolBar::WindowOf(const QToolButton* button) const
{
    if (button == BUnit1)
        return windows_.MainForm;
    const std::pair<const QToolButton*, EditorWindow> editors[] = {
        {BHelps, EditorWindow::Helps},       {BMobs, EditorWindow::Mobiles},     {BObjects, EditorWindow::Objects},
        {BRooms, EditorWindow::Rooms},       {BSpecials, EditorWindow::Specials}, {BTriggers, EditorWindow::Triggers},
        {BShops, EditorWindow::Shops},
    };
    for (const auto& [b, editor] : editors)
        if (b == button)
            return EditorOf(windows_, editor);
    return nullptr;
}

void TToolBar::EnableButtons()
{
    for (QToolButton* b : {BUnit1, BHelps, BMobs, BObjects, BRooms, BSpecials, BTriggers, BShops})
        b->setEnabled(WindowOf(b) != nullptr);
}

void TToolBar::ButtonClick(QToolButton* button)
{
    if (QWidget* window = WindowOf(button))
        ShowAndRaise(*window);
}

}  // namespace tirnel
