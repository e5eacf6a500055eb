#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QObject>
#include <QWidget>
#include <functional>

#include "document/document.h"
#include "platform/window_context.h"

namespace tirnel {

// "&Undo" and "R&edo" of a window: Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y; their captions say what
// they would undo ("&Undo move room 3001"), and they are disabled when there is nothing. Before
// either runs, what the windows hold typed and not yet committed is committed (`commitEdits`),
// so that an undo takes back what the builder typed last. A text field keeps its own Ctrl+Z.
class HistoryActions : public QObject {
public:
    HistoryActions(QWidget& window, AreaModel& area, std::function<void()> commitEdits);
    // A record window's: the context's area, committing what the windows hold through the
    // context's `commitEdits` as it stands when an undo or redo runs.
    HistoryActions(QWidget& window, WindowContext& context);

    // Puts both at the end of a menu, after a separator when the menu has items already.
    void AddTo(QMenu& menu);

    QAction* Undo = nullptr;
    QAction* Redo = nullptr;

    // Captions and enabled from the history as it is now.
    void Update();

private:
    AreaModel& area_;
    std::function<void()> commitEdits_;
    Listening listening_;
};

// The client area of a section editor's window, set as its central widget, with the Edit menu
// ("Edit1") on the menu bar holding Undo and Redo; the window adds its own items after them.
QWidget* EditorClient(QMainWindow& window, WindowContext& context, QMenu*& edit);

}  // namespace tirnel
