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

struct AreaModel;
struct WindowContext;

// The extra descriptions of the current room, one entry at a time: keyword and text.
class TRExtraForm : public QDialog {
    Q_OBJECT
public:
    explicit TRExtraForm(WindowContext& context);

    // Commits the shown entry into its room, then shows entry k of the current room (none
    // outside 1..count).
    void SelectExtra(int k);

    void BAddClick();
    void BDeleteClick();
    void BOkClick();
    void HscrollChange(int position);

    // The entry shown, 0 for none; set while the dialog moves its own scroll bar.
    int ShownExtra() const { return protocol_.Shown(); }
    bool ExtraGuard() const { return protocol_.Guarded(); }

    QLabel* LBactextra;
    QLabel* maxextra;
    QLineEdit* keyword;
    QPlainTextEdit* extratext;
    QScrollBar* Hscroll;
    QPushButton* BOk;
    QPushButton* BAdd;
    QPushButton* BDelete;

public slots:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The map's current room, null when there is none.
    TRoomRec* Room() const;

    WindowContext& context_;
    AreaModel& area_;
    // Its owner is the room of the entry shown, which the next commit goes into.
    ListProtocol<TRoomRec, TExtraDesc, MaxListEntries> protocol_;
};

}  // namespace tirnel
