#pragma once

#include <QWidget>

#include "platform/field_binder.h"

class QPlainTextEdit;

namespace tirnel {

struct WindowContext;

// The current room's description, beside the map: one fixed-pitch memo whose lines are broken at
// 80 characters while the builder types.
class TRDescriptionForm : public QWidget {
    Q_OBJECT
public:
    explicit TRDescriptionForm(WindowContext& context);

    // The memo as the room fields bind it: filling it from a room breaks no line.
    FieldControl DescriptionField();

    // One pass of line breaking after a change of the memo's text; the caret stays after the
    // same character.
    void DescriptionChange();

    QPlainTextEdit* Description;
    bool WrapActive = false;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace tirnel
