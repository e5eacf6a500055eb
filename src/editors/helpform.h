#pragma once

#include <QMainWindow>

#include "model/records.h"
#include "platform/record_editor.h"
#include "platform/record_protocol.h"
#include "platform/record_window.h"

class QLabel;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace tirnel {

class VnumActions;

struct WindowContext;

// The help editor: one help of the area at a time, its level, keywords and text, with a scroll
// bar through the helps, Add at the end and Delete after a question.
class THelpForm : public QMainWindow, public RecordEditor {
    Q_OBJECT
public:
    explicit THelpForm(WindowContext& context);

    // Commits the shown help, then shows help i, or none when i is outside 1 to the count.
    void SelectHelp(int i);
    int ShownHelp() const { return protocol_.Shown(); }

    void Select(int i) override { SelectHelp(i); }
    int RecordCount() const override;
    int Shown() const override { return protocol_.ShownOrNone(); }
    bool HoldsEdits() const override { return protocol_.HoldsEdits(); }
    void CommitShown() override { protocol_.Commit(); }
    // The area was replaced under the editor: the help it showed is gone, nothing is committed.
    void AreaReplaced() override;

    void BOkClick();
    void BAddClick();
    void BDeleteClick();
    void FormShow();
    void FormResize();

    QLineEdit* level;
    QLineEdit* keywords;
    QLabel* lbact;
    QLabel* lbmax;
    QPlainTextEdit* text;
    QScrollBar* HScroll;
    QPushButton* BOk;
    QPushButton* BAdd;
    QPushButton* BDelete;
    // Says what a save makes of a help whose keywords begin with "$".
    QLabel* lbNote;

    // Undo, Redo, Go to vnum and Where used.
    QMenu* Edit1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowCounter();
    void ShowNote();

    WindowContext& context_;
    QWidget* client_ = nullptr;
    VnumActions* vnums_ = nullptr;
    RecordProtocol<THelpRec> protocol_;
    RecordWindow<THelpRec> recordWindow_{
        *this, protocol_, [this] { FormShow(); }, [this](int i) { SelectHelp(i); }, true};
};

}  // namespace tirnel
