#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QWidget>
#include <functional>

#include "document/document.h"

namespace tirnel {

// "&Go to vnum..." (Ctrl+G) and "&Where used" (Ctrl+R) of one record editor, in its own Edit
// menu: while the window is in front its keys act on it. Each is disabled when it would do
// nothing: no record to go to, no record shown, or nothing in an area can name what the editor
// shows. What they do is connected in src/app, which knows the Find window.
class VnumActions : public QObject {
public:
    VnumActions(QWidget& window, AreaModel& area, std::function<bool()> canGoTo, std::function<bool()> canWhereUsed);

    // Puts both at the end of a menu, after a separator when the menu has items already.
    void AddTo(QMenu& menu);

    QAction* GoToVnum = nullptr;
    QAction* WhereUsed = nullptr;

    // Enabled from the area and the record shown as they are now; the editor calls it after it
    // showed another record.
    void Update();

private:
    std::function<bool()> canGoTo_;
    std::function<bool()> canWhereUsed_;
    Listening listening_;
};

}  // namespace tirnel
