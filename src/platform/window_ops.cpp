/*
 * Small helpers for showing, placing and enabling Qt windows and their fields; they keep no state
 * between calls.
 */
#include "platform/window_ops.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWidget>

namespace tirnel {

ModalResult ShowModal(QDialog& dialog) { return dialog.exec() == QDialog::Accepted ? ModalResult::Ok : ModalResult::Cancel; }

void ShowAndRaise(QWidget& window)
{
    // A plain show() leaves a minimized window minimized, so that case needs showNormal().
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}

void CatchUpWithWindowSystem()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}

void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A free area of 1920 by 1080 at (0, 0) has its centre at (959, 539), so an 800 by 600 window
    // goes to (559, 239).
    const QRect area = screen->availableGeometry();
    window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

void EnableFields(QWidget& parent, bool enabled, const QWidget* keep)
{
    // The search goes through nested children too, so fields inside group boxes are reached.
    for (QWidget* w : parent.findChildren<QWidget*>()) {
        if (w == keep)
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QCheckBox*>(w))
            w->setEnabled(enabled);
    }
}

}  // namespace tirnel
