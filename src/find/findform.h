#pragma once

#include <QWidget>
#include <vector>

#include "vnums/find.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tirnel {

struct WindowContext;

// Find over the whole area, and the list of the places that name one record: a list of hits
// (kind, vnum, field, the line with the hit); a double click opens the record in its editor.
class TFindForm : public QWidget {
    Q_OBJECT
public:
    explicit TFindForm(WindowContext& context);

    // Finds what the find field holds.
    void FindClick();
    // Finds a text, as typed into the find field.
    void FindText(const QString& text);
    // Every place that names the record of `kind` with this vnum.
    void ShowWhereUsed(VnumKind kind, const QString& vnum);
    // The area was replaced: nothing listed may name its records any more.
    void AreaReplaced();

    const std::vector<FoundItem>& Shown() const { return items_; }

    QLineEdit* FindEdit;
    QPushButton* BFind;
    QLabel* Summary;
    QTreeWidget* Results;

signals:
    // A double click on a hit: its editor is to show record `record` (a room for a reset).
    void RecordRequested(FoundKind kind, int record);

private:
    void ShowItems(std::vector<FoundItem> items);
    void ResultsDoubleClick(QTreeWidgetItem* item);

    WindowContext& context_;
    std::vector<FoundItem> items_;
};

}  // namespace tirnel
