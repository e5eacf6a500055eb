#pragma once

#include <QDialog>
#include <string>

#include "platform/field_binder.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tirnel {

struct AreaModel;
struct TExitRec;
struct WindowContext;

// The exits of the current room, one direction at a time: the door's keywords, kind, key, target,
// description and door reset. Writes straight into the room, with no cancel; what one showing
// changes is one step of the history.
class TDoorForm : public QDialog {
    Q_OBJECT
public:
    explicit TDoorForm(WindowContext& context);

    // Commits the shown exit, then shows the room's exit of direction d (the last one when it has
    // two), or nothing but "Add".
    void ShowExit(int d);
    // The dialog into the shown exit, and the link of its direction recomputed.
    void StoreExit();

    void BAddClick();
    void BDeleteClick();
    void BOkClick();

    int ShownExit = 0;
    bool ExitGuard = false;

    QComboBox* direction;
    QPushButton* BOk;
    QPushButton* BAdd;
    QPushButton* BDelete;
    QGroupBox* GroupProperties;
    QLineEdit* keyphrase;
    QComboBox* doorstate;
    QLineEdit* keyVnum;
    QLineEdit* roomToVnum;
    QPlainTextEdit* description;
    QGroupBox* GroupReset;
    QRadioButton* rNone;
    QRadioButton* rClosed;
    QRadioButton* rLocked;

public slots:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int Room() const;
    std::string StepLabel(int room) const;
    // A door reset needs a door: the reset group is open only while the kind is one.
    void FollowDoorKind();

    WindowContext& context_;
    AreaModel& area_;
    FieldBinder<TExitRec> fields_;
};

}  // namespace tirnel
