#pragma once

#include <QWidget>
#include <functional>

#include "model/text.h"

class QListWidget;
class QListWidgetItem;

namespace tirnel {

struct WindowContext;

// What the mobile and object pick lists share: the short descriptions of one table, refilled on
// show and on a click when an editor selection made them stale, the source of drags into the
// reset editor, and a double click that opens the editor on the entry.
class TPickListForm : public QWidget {
    Q_OBJECT
public:
    // The list of `count` records whose short description and vnum `text` and `vnum` give;
    // `kind` goes into the drag state (0 mobiles, 1 objects).
    TPickListForm(WindowContext& context, int kind, std::function<int()> count,
                  std::function<std::string_view(int)> text, std::function<std::string_view(int)> vnum);

    // Empties the list and adds the short descriptions of records 1 to count.
    void Refill();
    // The editor's selection may have changed what the list shows; the next click refills it.
    void MarkStale() { Stale = true; }
    // Another area was opened or started: a list on show follows at once, a hidden one on show.
    void AreaReplaced();

    void ListClick();
    // Fills the drag state for entry k (0-based); false when there is nothing to drag.
    bool ListMouseDown(int k);
    void ListDblClick(int k);

    QListWidget* List;
    bool Stale = false;

signals:
    // The editor is to be shown with record k (1-based).
    void OpenRecord(int k);
    // The list is about to show or drag the records: an editor holding typed texts commits them.
    void RecordsWanted();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    WindowContext& context_;
    int kind_;
    std::function<int()> count_;
    std::function<std::string_view(int)> text_;
    std::function<std::string_view(int)> vnum_;
};

}  // namespace tirnel
