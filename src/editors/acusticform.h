#pragma once

#include <QDialog>

#include "model/records.h"
#include "platform/field_binder.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace tirnel {

struct WindowContext;

// The acoustic entries of one trigger, one at a time, shown modally from the trigger editor.
class TAcusticForm : public QDialog {
    Q_OBJECT
public:
    explicit TAcusticForm(WindowContext& context);

    // Shows the dialog modally on the entries of `trigger`.
    void ShowAcoustics(TTriggerRec& trigger);

    // Commits the shown entry, then shows entry k, or none when k is outside 1 to the count.
    void SelectAcoustic(int k);
    int AcousticIndex() const { return index_; }

    void BOkClick();
    void BAddClick();
    void FormShow();

    QLabel* lbAct;
    QLabel* lbMax;
    QLineEdit* Flag;
    QLineEdit* keyword;
    QPlainTextEdit* effect;
    QScrollBar* hscroll;
    QPushButton* BOk;
    QPushButton* BAdd;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int Count() const;
    bool Shows() const { return trigger_ && index_ >= 1 && index_ <= Count(); }

    WindowContext& context_;
    TTriggerRec* trigger_ = nullptr;
    FieldBinder<TAcousticRec> fields_;
    int index_ = 0;
    bool updating_ = false;
};

}  // namespace tirnel
