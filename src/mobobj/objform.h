#pragma once

#include <QMainWindow>
#include <array>
#include <map>

#include "model/records.h"
#include "platform/record_editor.h"
#include "platform/record_protocol.h"
#include "platform/record_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace tirnel {

class VnumActions;

struct WindowContext;

// The object editor: one object of the area at a time, stepped through with the scroll bar, with
// the value slots explained per item type, the weapon average, the long-range line and the
// applies, affect lines and extra descriptions in dialogs of their own.
class TObjForm : public QMainWindow, public RecordEditor {
    Q_OBJECT
public:
    explicit TObjForm(WindowContext& context);

    // Commits the object on show (if any), then shows object i, or none outside 1..count.
    void SelectRecord(int i);

    void Select(int i) override { SelectRecord(i); }
    int RecordCount() const override;
    int Shown() const override { return protocol_.ShownOrNone(); }
    bool HoldsEdits() const override { return protocol_.HoldsEdits(); }
    // What follows a vnum changed in the vnum field, within the commit's step.
    void FollowVnums(VnumCommitted hook) { protocol_.OnVnumCommitted = std::move(hook); }
    // The pick lists hear of it: they show the committed texts.
    void CommitShown() override;
    void AreaReplaced() override { recordWindow_.AreaReplaced(); }

    void FormShow();
    void New1Click();
    void Delete1Click();
    void LRClick();
    void BXtraClick();
    void BWearClick();
    void BAppliesClick();
    void BFlagsClick();
    void BExtrasClick();
    void OkClick();

    QLineEdit* Vnum;
    QLineEdit* Name;
    QLineEdit* Short;
    QLineEdit* Long;
    QComboBox* Material;
    QComboBox* Typ;
    std::array<QLineEdit*, 7> V{};  // V0..V6
    QLineEdit* Level;
    QLineEdit* Weight;
    QLineEdit* Cost;
    QLineEdit* Timer;

    QCheckBox* LR;
    QComboBox* LRTyp;
    QLineEdit* LRd1;
    QLineEdit* LRd2;
    QLineEdit* LRrange;
    QLineEdit* lrextra;
    QLineEdit* lrflags;

    QLabel* actnum;
    QLabel* maxnum;
    QLabel* lbAverage;
    QPushButton* BXtra;
    QPushButton* BWear;
    QPushButton* BApplies;
    QPushButton* BFlags;
    QPushButton* BExtras;
    QPushButton* BOk;
    QScrollBar* Hscroll;
    QPlainTextEdit* Helptxt;
    // The record's lines of another server, read-only; hidden when it has none.
    QLabel* lbKept = nullptr;
    QPlainTextEdit* KeptLines = nullptr;

    QMenu* Edit1;
    QAction* New1;
    QAction* Delete1;
    QAction* Quit;

signals:
    // Every selection, so that the object pick list knows it may be out of date.
    void RecordSelected();
    // The dialogs on the object on show, each shown modally by whoever is connected.
    void AppliesRequested(TObjRec* obj);
    void AffectsRequested(TObjRec* obj);
    void ExtrasRequested(TObjRec* obj);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BindFields();
    void ShowRecordExtras();
    // A weapon's average damage from the type and dice in the fields, shown as they change.
    void ShowAverage();
    void EnableRecordButtons(bool enabled);
    void PickFlags(BoundedText<32> TObjRec::*field, bool wear);
    bool VnumPress();

    WindowContext& context_;
    VnumActions* vnums_ = nullptr;
    RecordProtocol<TObjRec> protocol_;
    std::vector<QWidget*> lrControls_;
    bool shownLine_ = false;  // the long-range box as the object was shown or last committed
    std::map<const QObject*, int> help_;  // screen help numbers on pointer movement and focus
    int lastHelp_ = 0;
    RecordWindow<TObjRec> recordWindow_{*this, protocol_, [this] { FormShow(); }, [this](int i) { SelectRecord(i); }};
};

}  // namespace tirnel
