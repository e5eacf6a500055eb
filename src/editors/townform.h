#pragma once

#include <QWidget>
#include <string>

#include "document/document.h"
#include "platform/record_editor.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tirnel {

struct WindowContext;

// The town window: the area's "#TOWN" text in a memo, as the help texts are edited. The memo is
// committed when the window is hidden, before a save, and before an undo; a memo left as shown
// keeps the text exactly as the file had it.
class TTownForm : public QWidget, public RecordEditor {
    Q_OBJECT
public:
    explicit TTownForm(WindowContext& context);

    // The area's town text into the memo.
    void ShowTown();
    // The memo into the area's town text, when it was changed.
    void StoreTown();

    // The town is one record: the area's.
    void Select(int) override
    {
        StoreTown();
        ShowTown();
    }
    int RecordCount() const override { return 1; }
    int Shown() const override { return 1; }
    bool HoldsEdits() const override;
    void CommitShown() override { StoreTown(); }
    // Another area: its town is shown, nothing of the old one is committed.
    void AreaReplaced() override { ShowTown(); }

    void BOkClick();

    QPlainTextEdit* text;
    QLabel* lbNote;
    QPushButton* BOk;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ShowNote();

    WindowContext& context_;
    std::string shown_;  // the memo's text right after ShowTown, as the model holds it
    Listening listening_;
};

}  // namespace tirnel
