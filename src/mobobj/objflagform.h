#pragma once

#include <QDialog>

#include "model/records.h"
#include "platform/list_protocol.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace tirnel {

struct WindowContext;

// The affect lines of one object ("F where location modifier bits"): stepped through with the
// scroll bar; the where as four radio buttons, location and modifier as fields, the bits through
// the flag picker with the table of the where; lines added and deleted.
class TObjFlagForm : public QDialog {
    Q_OBJECT
public:
    explicit TObjFlagForm(WindowContext& context);

    // The object whose affect lines the dialog shows; then modal.
    void Open(TObjRec& obj);
    void FormShow(TObjRec& obj);
    // Stores the line on show, then shows line k (none when k is not a line).
    void SelectEntry(int k);
    // The line shown, 0 for none, -1 while the dialog is closed.
    int Current() const { return protocol_.IsOpen() ? protocol_.Shown() : -1; }

    void affectsClick();
    void addClick();
    void deleteClick();

    QRadioButton* affect;
    QRadioButton* immune;
    QRadioButton* resistant;
    QRadioButton* vulnerable;
    QPushButton* BAffects;
    QLineEdit* location;
    QLineEdit* modifier;
    QLabel* bits;
    QLabel* LBactflag;
    QLabel* maxflag;
    QPushButton* BOk;
    QPushButton* BAdd;
    QPushButton* BDelete;
    QScrollBar* Hscroll;

    void done(int result) override;

private:
    // The where letter of the checked radio button; 0 when none is.
    char CheckedWhere() const;
    void ShowWhere(char letter);

    WindowContext& context_;
    ListProtocol<TObjRec, TAffectRec, MaxListEntries> protocol_;
    char shownWhere_ = 0;  // the radio button checked when the line was shown
};

}  // namespace tirnel
