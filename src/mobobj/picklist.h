#pragma once

#include <QWidget>
#include <functional>

#include "document/document.h"
#include "model/text.h"

class QListWidget;
class QListWidgetItem;

namespace tirnel {

struct WindowContext;

// What the mobile and object pick lists share: the short descriptions of one table, filled on
// show and kept up from the area's notices while shown, the source of drags into the reset
// editor, and a double click that opens the editor on the entry.
class TPickListForm : public QWidget {
    Q_OBJECT
public:
    // The list of the records of `part` (`count` of them, whose short description and vnum
    // `text` and `vnum` give); `kind` goes into the drag state (0 mobiles, 1 objects).
    TPickListForm(WindowContext& context, int kind, AreaPart part, std::function<int()> count,
                  std::function<std::string_view(int)> text, std::function<std::string_view(int)> vnum);

    // Fills the list with the records 1 to count, where the builder stood in it kept.
    void Refill();

    void ListClick();
    // Fills the drag state for entry k (0-based); false when there is nothing to drag.
    bool ListMouseDown(int k);
    void ListDblClick(int k);

    QListWidget* List;

signals:
    // The editor is to be shown with record k (1-based).
    void OpenRecord(int k);
    // The list is about to show or drag the records: an editor holding typed texts commits them.
    void RecordsWanted();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Follow(const AreaChange& change);
    QString EntryText(int i) const;

    WindowContext& context_;
    int kind_;
    AreaPart part_;
    std::function<int()> count_;
    std::function<std::string_view(int)> text_;
    std::function<std::string_view(int)> vnum_;
    Listening listening_;
};

}  // namespace tirnel
