#pragma once

#include <QMainWindow>
#include <array>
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

// The mobile editor: one mobile of the area at a time, stepped through with the scroll bar; the
// flag fields through the flag picker; New, Delete and "Fit to level" in the Edit menu.
class TMobform : public QMainWindow, public RecordEditor {
    Q_OBJECT
public:
    explicit TMobform(WindowContext& context);

    // Commits the mobile on show (if any), then shows mobile i, or none outside 1..count.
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
    void Fittolevel1Click();
    void Button1Click();
    // Flag button n (0..9, in the order of FlagButtons) runs the flag picker on its field.
    void FlagButtonClick(int n);

    QLineEdit* vnum;
    QLineEdit* mname;
    QLineEdit* Sdesc;
    QPlainTextEdit* Ldesc;
    QPlainTextEdit* Look;
    QComboBox* race;
    QLineEdit* Align;
    QLineEdit* Group;
    QLineEdit* Level;
    QLineEdit* ToHit;
    QLineEdit* HitDice;
    QLineEdit* Mana;
    QLineEdit* Damage;
    QComboBox* DamType;
    QLabel* DtypeLabel;
    QLineEdit* AcPierce;
    QLineEdit* AcBash;
    QLineEdit* AcSlash;
    QLineEdit* AcMagic;
    QLineEdit* StartPos;
    QLineEdit* DefaultPos;
    QLineEdit* sex;
    QLineEdit* treasure;
    QComboBox* MobSize;
    QLineEdit* Material;
    QComboBox* hometown;
    QLineEdit* Ethos;
    QLabel* actnum;
    QLabel* MaxNum;

    QPushButton* Action;
    QPushButton* actmore;
    QPushButton* affekt;
    QPushButton* Offensive;
    QPushButton* aggimm;
    QPushButton* Immune;
    QPushButton* resistance;
    QPushButton* Vulnerable;
    QPushButton* Form;
    QPushButton* Part;
    std::array<QPushButton*, 10> FlagButtons{};

    QPushButton* Button1;
    QScrollBar* Hscroll;
    QPlainTextEdit* Helptxt;
    // The record's lines of another server, read-only; hidden when it has none.
    QLabel* lbKept = nullptr;
    QPlainTextEdit* KeptLines = nullptr;

    QMenu* Edit1;
    QAction* New1;
    QAction* Delete1;
    QAction* Fittolevel1;
    QAction* Quit1;

signals:
    // Every selection, so that the mobile pick list knows it may be out of date.
    void RecordSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The fields and flag buttons take input only while a mobile is shown.
    void EnableRecordFields(bool enabled);
    void BindFields();
    void ShowHelp(int index);
    bool VnumPress();

    WindowContext& context_;
    VnumActions* vnums_ = nullptr;
    RecordProtocol<TMobRec> protocol_;
    // The screen help number of each control: on pointer movement, on focus, or both.
    struct HelpTag {
        int Index = 0;
        bool OnMove = false;
        bool OnFocus = false;
    };
    std::map<const QObject*, HelpTag> help_;
    int lastHelp_ = 0;
    RecordWindow<TMobRec> recordWindow_{*this, protocol_, [this] { FormShow(); }, [this](int i) { SelectRecord(i); }};
};

}  // namespace tirnel
