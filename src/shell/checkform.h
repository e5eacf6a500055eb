#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "check/check.h"
#include "document/document.h"

class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace tirnel {

struct WindowContext;

// The findings of the check of the open area: what a Rom 2.4 server would refuse, log as a BUG or
// read otherwise if the area were saved in the Rom 2.4 form now, alone or with the other files of
// its world. Once a check has run, it runs again after each change of the area, until New or Open.
class TCheckForm : public QWidget {
    Q_OBJECT
public:
    explicit TCheckForm(WindowContext& context, QWidget* parent = nullptr);
    ~TCheckForm() override;

    // Checks the area as it is now and lists what was found.
    void CheckOpenArea();
    // Checks the area with the other files of an area list, as the server loads them, the area's
    // unsaved state in place of its file. False, after a message, when the list cannot be read.
    bool CheckWorld(const QString& list);
    // The check of the last kind, now.
    void Recheck();
    void ShowFindings(const std::vector<Finding>& findings);
    const std::vector<Finding>& Shown() const { return findings_; }
    // The tally of the last check, "3 errors, 12 warnings, 40 notes"; empty before one.
    QString Status() const;

    QLabel* Summary;
    QTreeWidget* Findings;

signals:
    // A double click on a finding of a mobile, object, room, help, shop or special: its editor is to
    // show it. `vnum` is the finding's (a help's keywords, a shop's or special's mobile).
    void RecordRequested(RecordKind kind, const QString& vnum);
    // After every check, and when the area is replaced: the tally for the main window.
    void Checked(const QString& status);

private:
    void FindingsDoubleClick(QTreeWidgetItem* item);
    // The area changed: the check runs again once the event loop is free, once for all the changes
    // until then. Nothing happens before the first check.
    void AreaChanged();
    // New or Open replaced the area: the findings are of one that is gone.
    void AreaReplaced();

    enum class Mode { None, Area, World };
    WindowContext& context_;
    Mode mode_ = Mode::None;
    bool fresh_ = false;  // a check of a new kind: its list and summary are shown whatever they hold
    std::unique_ptr<AreaInWorld> world_;
    std::string areaFile_;  // the name the open area's findings carry
    std::vector<Finding> findings_;
    QTimer* again_;
    Listening listening_;
};

// How the window names a severity and a record.
QString SeverityText(Severity severity);
QString RecordText(const Finding& finding);

}  // namespace tirnel
