#pragma once

#include <QMainWindow>
#include <QString>
#include <map>

#include "model/records.h"
#include "platform/record_editor.h"
#include "platform/record_protocol.h"
#include "platform/record_window.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace tirnel {

class VnumActions;

struct FlagTable;
struct WindowContext;

// The trigger editor: one trigger of the area at a time, with its sensor, release and effect
// parts, the flag buttons, and a help text for the control under the mouse pointer.
class TTriggerForm : public QMainWindow, public RecordEditor {
    Q_OBJECT
public:
    explicit TTriggerForm(WindowContext& context);

    // Commits the shown trigger, then shows trigger n, or none when n is outside 1 to the count.
    void SelectTrigger(int n);
    // The trigger shown, 0 for none.
    int TriggerIndex() const { return protocol_.ShowsRecord() ? protocol_.Shown() : 0; }
    int LastHelpTag() const { return lastHelpTag_; }

    void Select(int i) override { SelectTrigger(i); }
    int RecordCount() const override;
    int Shown() const override { return protocol_.ShownOrNone(); }
    bool HoldsEdits() const override { return protocol_.HoldsEdits(); }
    void CommitShown() override { protocol_.Commit(); }
    // The area was replaced under the editor: the trigger it showed is gone, nothing is committed.
    void AreaReplaced() override;

    void BOkClick();
    void New1Click();
    void Delete1Click();
    void BAcusticClick();
    void FormShow();
    void FormResize();
    // The pointer over a control with a help number; 0 for the release values, -1 for the
    // effect values.
    void ControlMouseMove(QWidget* control);
    // The focus came to a control: its help, as the pointer shows it.
    void ControlFocused(QWidget* control);

    QLabel* lbact;
    QLabel* lbmax;
    QLineEdit* vnum;
    QLineEdit* name;
    QLineEdit* description;
    QComboBox* slocation;
    QPushButton* BsFlags;
    QComboBox* srange;
    QComboBox* rSignal;
    QLineEdit* rV0;
    QLineEdit* rV1;
    QLineEdit* slevel;
    QPushButton* BImm1;
    QPushButton* Button3;
    QLineEdit* rtimer;
    QLineEdit* keywords;
    QComboBox* ELocation;
    QComboBox* ERange;
    QLineEdit* EID;
    QComboBox* EType;
    QLineEdit* EV0;
    QLineEdit* EV1;
    QLineEdit* EV2;
    QLineEdit* ELevel;
    QPushButton* Button4;
    QPushButton* Button5;
    QLineEdit* EDelay;
    QLineEdit* ECharge;
    QPushButton* BAcustic;
    QPushButton* BHandling;
    QPushButton* BOk;
    QScrollBar* HScroll;
    QPlainTextEdit* helptxt;
    // Says what a save makes of a trigger whose vnum reads as the end of the triggers.
    QLabel* lbNote;
    QMenu* Edit1;
    QAction* New1;
    QAction* Delete1;
    QAction* N1;
    QAction* Close1;

signals:
    // "Acustic": the acoustics dialog is to edit this trigger's entries.
    void AcousticsRequested(TTriggerRec* trigger);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* Combo(const char* objectName, int x, int y, int w);
    void PickFlags(BoundedText<32> TTriggerRec::*field, const FlagTable& table, const QString& caption);
    void SetEnabled(bool enabled);
    void ShowNote();
    void ShowControlHelp(QWidget* control, bool focused);

    WindowContext& context_;
    RecordProtocol<TTriggerRec> protocol_;
    QWidget* client_;
    VnumActions* vnums_ = nullptr;
    // Help numbers of the controls that have one: 1 to 24; 0 the release values, -1 the effect
    // values.
    std::map<QObject*, int> helpTags_;
    int lastHelpTag_ = 0;
    RecordWindow<TTriggerRec> recordWindow_{
        *this, protocol_, [this] { FormShow(); }, [this](int i) { SelectTrigger(i); }, true};
};

}  // namespace tirnel
