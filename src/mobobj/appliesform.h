#pragma once

#include <QDialog>
#include <array>

#include "edit/applies.h"
#include "model/records.h"
#include "platform/list_protocol.h"

class QLineEdit;
class QPushButton;

namespace tirnel {

struct WindowContext;

// The applies of one object, one field per apply location. Only what the builder changes is
// written back: applies the fields cannot show stay with the object.
class TAppliesForm : public QDialog {
    Q_OBJECT
public:
    explicit TAppliesForm(WindowContext& context);

    // Shows the object's applies in the fields, says which ones no field can show, and runs the
    // dialog modally; closing it in any way stores the fields into the object.
    void Open(TObjRec& obj);
    // The object's applies into the fields (and the "Invalid location:" messages).
    void FormShow(TObjRec& obj);

    std::array<QLineEdit*, ApplyFieldCount> Edits{};  // Edit1..Edit22
    QPushButton* BOk;

    void done(int result) override;

private:
    // The fields into the object's applies (the dialog's commit).
    void StoreFields(TObjRec& obj);

    WindowContext& context_;
    // No entry is stepped through: the dialog shows the whole list and commits it at every way out.
    ListProtocol<TObjRec, TApplyRec, MaxListEntries> protocol_;
    AppliesView shown_;
    int refused_ = 0;
};

}  // namespace tirnel
