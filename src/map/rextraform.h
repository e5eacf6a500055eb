#pragma once

#include <QDialog>

#include "platform/field_binder.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace tirnel {

struct AreaModel;
struct TExtraDesc;
struct WindowContext;

// The extra descriptions of the current room, one entry at a time: keyword and text.
class TRExtraForm : public QDialog {
    Q_OBJECT
public:
    explicit TRExtraForm(WindowContext& context);

    // Commits the shown entry into its room, then shows entry k of the current room (none
    // outside 1..count).
    void SelectExtra(int k);

    void BAddClick();
    void BDeleteClick();
    void BOkClick();
    void HscrollChange(int position);

    int ShownExtra = 0;
    bool ExtraGuard = false;

    QLabel* LBactextra;
    QLabel* maxextra;
    QLineEdit* keyword;
    QPlainTextEdit* extratext;
    QScrollBar* Hscroll;
    QPushButton* BOk;
    QPushButton* BAdd;
    QPushButton* BDelete;

public slots:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int Room() const;
    TExtraDesc* Shown();

    WindowContext& context_;
    AreaModel& area_;
    FieldBinder<TExtraDesc> fields_;
    int shownRoom_ = 0;  // the room the shown entry belongs to
};

}  // namespace tirnel
