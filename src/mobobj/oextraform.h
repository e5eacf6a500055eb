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

// The extra descriptions of one object: stepped through with the scroll bar, added and deleted.
class TOExtraForm : public QDialog {
    Q_OBJECT
public:
    explicit TOExtraForm(WindowContext& context);

    // The object whose extra descriptions the dialog works on; ShowExtra(1), then modal.
    void Open(TObjRec& obj);
    void SetObject(TObjRec& obj);
    // Stores the entry on show, then shows entry k (none when k is not an entry).
    void ShowExtra(int k);
    int Current() const { return protocol_.Shown(); }

    void BAddClick();
    void BDeleteClick();

    QLineEdit* keyword;
    QPlainTextEdit* extratext;
    QScrollBar* Hscroll;
    QLabel* LBactextra;
    QLabel* maxextra;
    QPushButton* BAdd;
    QPushButton* BDelete;
    QPushButton* BOk;

    void done(int result) override;

private:
    WindowContext& context_;
    ListProtocol<TObjRec, TExtraDesc, MaxListEntries> protocol_;
};

}  // namespace tirnel
