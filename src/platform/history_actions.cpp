/*
 * Gives a window its Undo and Redo actions and keeps their captions and enabled state in step with
 * the area's history. A trigger commits pending edits, steps the history and refreshes both
 * actions; a change reported by the area refreshes them too.
 */
#include "platform/history_actions.h"

#include <QMenuBar>

#include "platform/convert.h"

namespace tirnel {

HistoryActions::HistoryActions(QWidget& window, WindowContext& context)
    : HistoryActions(window, context.area, [&context] {
          // Looked up at each trigger, so a hook set or replaced after construction is the one
          // used. The context must outlive these actions.
          if (context.commitEdits)
              context.commitEdits();
      })
{
}

HistoryActions::HistoryActions(QWidget& window, AreaModel& area, std::function<void()> commitEdits)
    : QObject(&window), area_(area), commitEdits_(std::move(commitEdits))
{
    Undo = new QAction(QStringLiteral("&Undo"), &window);
    Undo->setObjectName(QStringLiteral("Undo1"));
    Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo = new QAction(QStringLiteral("R&edo"), &window);
    Redo->setObjectName(QStringLiteral("Redo1"));
    Redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // A window without a menu bar still takes the keys.
    window.addAction(Undo);
    window.addAction(Redo);
    const auto run = [this](bool (*step)(AreaModel&)) {
        if (commitEdits_)
            commitEdits_();
        step(area_);
        Update();
    };
    // The qualified names are the functions that step the area; plain Undo and Redo here are the
    // member actions.
    connect(Undo, &QAction::triggered, this, [run] { run(&tirnel::Undo); });
    connect(Redo, &QAction::triggered, this, [run] { run(&tirnel::Redo); });
    listening_ = Listen(area, [this](const AreaChange&) { Update(); });
    Update();
}

void HistoryActions::AddTo(QMenu& menu)
{
    if (!menu.actions().isEmpty())
        menu.addSeparator();
    menu.addAction(Undo);
    menu.addAction(Redo);
}

void HistoryActions::Update()
{
    const std::string undo = UndoLabel(area_);
    const std::string redo = RedoLabel(area_);
    // An ampersand of a label is shown as itself, not as the key of the item.
    const auto caption = [](const char* head, const std::string& label) {
        QString text = QLatin1String(head);
        // An empty label leaves the bare "&Undo". The label "rename A & B" gives "&Undo rename A
        // && B", so U stays the item's key.
        if (!label.empty())
            text += QLatin1Char(' ') + FromModel(label).replace(QLatin1Char('&'), QStringLiteral("&&"));
        return text;
    };
    Undo->setText(caption("&Undo", undo));
    Undo->setEnabled(CanUndo(area_));
    Redo->setText(caption("R&edo", redo));
    Redo->setEnabled(CanRedo(area_));
}

// The caller gets the new Edit menu through `edit`. The HistoryActions made here needs no delete:
// the window is its QObject parent and destroys it.
QWidget* EditorClient(QMainWindow& window, WindowContext& context, QMenu*& edit)
{
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    edit = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    (new HistoryActions(window, context))->AddTo(*edit);
    return client;
}

}  // namespace tirnel
