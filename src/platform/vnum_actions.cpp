/*
 * Builds two menu actions for an editor window and keeps their enabled state in step with two
 * callbacks the editor supplies. Update asks the callbacks afresh; it runs at construction, on an
 * area change and as a menu opens.
 */
#include "platform/vnum_actions.h"

namespace tirnel {

VnumActions::VnumActions(QWidget& window, AreaModel& area, std::function<bool()> canGoTo,
                         std::function<bool()> canWhereUsed)
    : QObject(&window), canGoTo_(std::move(canGoTo)), canWhereUsed_(std::move(canWhereUsed))
{
    GoToVnum = new QAction(QStringLiteral("&Go to vnum..."), &window);
    GoToVnum->setObjectName(QStringLiteral("Gotovnum1"));
    GoToVnum->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    WhereUsed = new QAction(QStringLiteral("&Where used"), &window);
    WhereUsed->setObjectName(QStringLiteral("Whereused1"));
    WhereUsed->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // The keys work while the window is in front, with or without its menu open.
    window.addAction(GoToVnum);
    window.addAction(WhereUsed);
    listening_ = Listen(area, [this](const AreaChange&) { Update(); });
    // A new QAction starts enabled, so the callbacks are asked once here.
    Update();
}

void VnumActions::AddTo(QMenu& menu)
{
    if (!menu.actions().isEmpty())
        menu.addSeparator();
    menu.addAction(GoToVnum);
    menu.addAction(WhereUsed);
    connect(&menu, &QMenu::aboutToShow, this, &VnumActions::Update);
}

void VnumActions::Update()
{
    // Without a callback this action stays enabled, while the one below stays disabled.
    GoToVnum->setEnabled(!canGoTo_ || canGoTo_());
    WhereUsed->setEnabled(canWhereUsed_ && canWhereUsed_());
}

}  // namespace tirnel
