#pragma once

#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "document/document.h"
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the list shows: the hits of a text, or the places that name one record.
    struct Query {
        enum class Kind : std::uint8_t { None, Text, WhereUsed } kind = Kind::None;
        std::string text;
        VnumKind record = VnumKind::Mobile;
    };

    // The list of the query again, from the area as it is now.
    void Refresh();
    // Refresh after a change, the current hit and the scrolling kept.
    void Follow();
    void ShowItems(std::vector<FoundItem> items);
    void ResultsDoubleClick(QTreeWidgetItem* item);

    WindowContext& context_;
    std::vector<FoundItem> items_;
    Query query_;
    // A change of the area while the window was hidden: the list is made again when it shows.
    bool stale_ = false;
    QTimer refresh_;
    Listening listening_;
};

}  // namespace tirnel
