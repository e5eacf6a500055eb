#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/text.h"
#include "platform/flag_picker.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace tirnel {

struct AreaModel;
struct FlagTable;
struct TFlagEntry;

// The one dialog that edits every flag text: a check box for each entry of a flag table, the
// entry's help below. Callers run SetupFlagForm, show it modally and then copy FlagResult into
// their field, cut to the field's width, whichever button closed it.
class TFlagForm : public QDialog, public FlagPicker {
    Q_OBJECT
public:
    explicit TFlagForm(AreaModel& area);

    // Caption, entries 1..count of the table (at most 32), and the boxes checked with the flags a
    // server reads from the current flag text; the help memo emptied. Does not show the dialog.
    void SetupFlagForm(const FlagTable& table, int count, std::string_view current, const QString& caption);

    // SetupFlagForm, the picker shown modally, FlagResult.
    std::string PickFlags(const FlagTable& table, int count, std::string_view current, const QString& caption) override;

    // The new flag text after Ok, built from the boxes when any was changed; otherwise, and after
    // Cancel, the text SetupFlagForm was given.
    BoundedText<255> FlagResult;

    std::array<QCheckBox*, 32> CheckBoxes{};  // CheckBox1..CheckBox32, box n stands for entry n
    QPlainTextEdit* Helptxt;
    QPushButton* BOk;
    QPushButton* BCancel;

    void BOkClick();
    // The help of entry `tag` under the pointer or on the focused box.
    void CheckBoxMouseMove(int tag);
    void CheckBox1Enter(int tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void ShowHelp(int tag);
    // The memo and the dialog as high as the longest help of the entries in use needs.
    void FitHelpMemo();

    AreaModel& area_;
    const FlagTable* table_ = nullptr;
    std::vector<const TFlagEntry*> entries_;
    std::int16_t count_ = 0;
    std::vector<bool> shownSet_;  // the boxes as SetupFlagForm checked them
};

}  // namespace tirnel
