#pragma once

#include <QDialog>

#include "model/records.h"
#include "platform/list_protocol.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace tirnel {

struct WindowContext;

// The acoustic entries of one trigger, one at a time, shown modally from the trigger editor: added,
// and deleted after a question.
class TAcusticForm : public QDialog {
    Q_OBJECT
public:
    explicit TAcusticForm(WindowContext& context);

    // Shows the dialog modally on the entries of `trigger`.
    void ShowAcoustics(TTriggerRec& trigger);
    // The trigger whose entries the dialog works on (ShowAcoustics begins with it).
    void SetTrigger(TTriggerRec& trigger);

    // Commits the shown entry, then shows entry k, or none when k is outside 1 to the count.
    void SelectAcoustic(int k);
    int AcousticIndex() const { return protocol_.Shown(); }

    void BOkClick();
    void BAddClick();
    void BDeleteClick();
    void FormShow();

    QLabel* lbAct;
    QLabel* lbMax;
    QLineEdit* Flag;
    QLineEdit* keyword;
    QPlainTextEdit* effect;
    QScrollBar* hscroll;
    QPushButton* BOk;
    QPushButton* BAdd;
    QPushButton* BDelete;

    void done(int result) override;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    WindowContext& context_;
    ListProtocol<TTriggerRec, TAcousticRec, MaxListEntries> protocol_;
};

}  // namespace tirnel
