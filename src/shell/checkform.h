#pragma once

#include <QWidget>
#include <vector>

#include "check/check.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace tirnel {

struct WindowContext;

// The findings of the check of the open area: what a Rom 2.4 server would refuse, log as a BUG or
// read otherwise if the area were saved in the Rom 2.4 form now.
class TCheckForm : public QWidget {
    Q_OBJECT
public:
    explicit TCheckForm(WindowContext& context, QWidget* parent = nullptr);

    // Checks the area as it is now and lists what was found.
    void CheckOpenArea();
    void ShowFindings(const std::vector<Finding>& findings);
    const std::vector<Finding>& Shown() const { return findings_; }

    QLabel* Summary;
    QTreeWidget* Findings;

signals:
    // A double click on a finding of a mobile, object, help, shop or special: its editor is to
    // show it. `vnum` is the finding's (a help's keywords, a shop's or special's mobile).
    void RecordRequested(RecordKind kind, const QString& vnum);

private:
    void FindingsDoubleClick(QTreeWidgetItem* item);

    WindowContext& context_;
    std::vector<Finding> findings_;
};

// How the window names a severity and a record.
QString SeverityText(Severity severity);
QString RecordText(const Finding& finding);

}  // namespace tirnel
