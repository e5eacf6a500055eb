#pragma once

#include <QDialog>
#include <array>

#include "edit/applies.h"

class QLineEdit;
class QPushButton;

namespace tirnel {

struct TObjRec;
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
    void StoreFields();

    WindowContext& context_;
    TObjRec* obj_ = nullptr;
    AppliesView shown_;
};

}  // namespace tirnel
