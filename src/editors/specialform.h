#pragma once

#include <QMainWindow>

#include "edit/special_ops.h"
#include "platform/record_editor.h"
#include "platform/record_protocol.h"
#include "platform/record_window.h"

class QComboBox;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tirnel {

class VnumActions;

struct WindowContext;

// The special editor: one line of the area's specials at a time, its mobile's vnum and the
// function name; the line is cut into its words when shown and joined again when committed.
class TSpecialForm : public QMainWindow, public RecordEditor {
    Q_OBJECT
public:
    explicit TSpecialForm(WindowContext& context);

    // Commits the shown line, then shows line i, or none when i is outside 1 to the count.
    void SelectSpecial(int i);
    // The line shown, 0 for none.
    int ShownSpecial() const { return protocol_.ShowsRecord() ? protocol_.Shown() : 0; }

    void Select(int i) override { SelectSpecial(i); }
    int RecordCount() const override;
    int Shown() const override { return protocol_.ShownOrNone(); }
    bool HoldsEdits() const override { return protocol_.HoldsEdits(); }
    // Shown again: the line is stored as the server reads it, and the fields then show that.
    void CommitShown() override { SelectSpecial(protocol_.ShowsRecord() ? protocol_.Shown() : 0); }
    // The area was replaced under the editor: the line it showed is gone, nothing is committed.
    void AreaReplaced() override;

    void BOkClick();
    void BAddClick();
    void BDeleteClick();
    void FormShow();

    QLabel* lbact;
    QLabel* lbmax;
    QLineEdit* vnum;
    QComboBox* sfun;
    QScrollBar* HScroll;
    QPushButton* BOk;
    QPushButton* BAdd;
    QPushButton* BDelete;

    // Undo, Redo, Go to vnum and Where used.
    QMenu* Edit1;

private:
    std::string TypedVnum() const;
    std::string TypedFunction() const;

    WindowContext& context_;
    QWidget* client_ = nullptr;
    VnumActions* vnums_ = nullptr;
    RecordProtocol<TSpecialRec> protocol_;
    // The shown line's words: the first one and the rest are kept here, the other two are shown.
    SpecialParts shown_;
    RecordWindow<TSpecialRec> recordWindow_{
        *this, protocol_, [this] { FormShow(); }, [this](int i) { SelectSpecial(i); }, true};
};

}  // namespace tirnel
