#pragma once

#include <QWidget>

#include "areafile/reporting.h"

class QEventLoop;
class QFrame;
class QLabel;
class QWindow;

namespace tirnel {

// The borderless window that the reader and the writer keep up to date while they work: the file
// in the upper line, the current step in the lower one.
class Tiostatus : public QWidget, public StatusDisplay {
    Q_OBJECT
public:
    Tiostatus();

    // Shows the window; a text (when there is one) goes into the upper line.
    void ShowStatus(std::string_view text) override;
    // The lower line, painted before this returns: the caller does not go back to the event loop.
    void SetStatusStep(std::string_view text) override;
    void HideStatus() override;

    QFrame* Panel1;
    QLabel* Aktion;
    QLabel* status;

    // How long ShowStatus waits for the window system to put the window on the screen.
    static constexpr int ExposeWaitMs = 2000;

private:
    // Ends a wait once the window is on the screen and can be painted.
    class ExposeWatch : public QObject {
    public:
        ExposeWatch(QWindow& window, QEventLoop& loop);
        ~ExposeWatch() override;
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        QWindow& window_;
        QEventLoop& loop_;
    };

    void WaitUntilExposed();
};

}  // namespace tirnel
