#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>

#include "platform/record_protocol.h"

namespace tirnel {

// What a record editor's window does as the program shows, hides and closes it, the same for
// every record editor: shown, it shows its records from the first (its FormShow); hidden, it
// commits the record on show (its own select of 0); closed, the same, when `commitOnClose`.
// Shows and hides by the window system (an icon restored) do nothing.
//
// Keep it as a member declared after the protocol: it is gone before the window is, so that the
// hide of a window being destroyed reaches none of the window's members.
template <class Rec>
class RecordWindow : public QObject {
public:
    RecordWindow(QWidget& window, RecordProtocol<Rec>& protocol, std::function<void()> formShow,
                 std::function<void(int)> select, bool commitOnClose = false)
        : window_(window), protocol_(protocol), formShow_(std::move(formShow)), select_(std::move(select)),
          commitOnClose_(commitOnClose)
    {
        window.installEventFilter(this);
    }

    // The area was replaced under the window: the record it showed is gone and nothing is
    // committed; a visible window shows the new area's records.
    void AreaReplaced()
    {
        protocol_.Forget();
        if (window_.isVisible())
            formShow_();
        else
            select_(0);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_) {
            if (event->type() == QEvent::Show && !event->spontaneous())
                formShow_();
            else if (event->type() == QEvent::Hide && !event->spontaneous())
                select_(0);
            else if (event->type() == QEvent::Close && commitOnClose_)
                select_(0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window_;
    RecordProtocol<Rec>& protocol_;
    std::function<void()> formShow_;
    std::function<void(int)> select_;
    bool commitOnClose_;
};

}  // namespace tirnel
