#pragma once

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include <string>

#include "model/drag_state.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/record_protocol.h"
#include "vnums/change.h"

namespace tirnel::table_editor {

// What the mobile and the object editor have in common beyond the record protocol: both step
// through their whole table with the scroll bar, show "n of count" beside the vnum, start a drag
// from the vnum and explain the field under the pointer in a box below.

// A label on the left of its field, its text against the field.
inline QLabel* FieldLabel(QWidget* parent, const char* text)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

inline QLineEdit* NamedEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// A list of names to choose from; an editable one also takes a text the list lacks, without
// adding it to the list.
inline QComboBox* NamedCombo(QWidget* parent, const char* name, const QStringList& items, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(16);
    combo->addItems(items);
    return combo;
}

// The vnum field with the counter "n of count" to its right.
inline QHBoxLayout* VnumRow(QWidget* parent, QLineEdit* vnum, QLabel*& shown, const char* shownName, QLabel*& count,
                            const char* countName)
{
    shown = new QLabel(QStringLiteral("0"), parent);
    shown->setObjectName(QLatin1String(shownName));
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setMinimumWidth(30);
    count = new QLabel(QStringLiteral("0"), parent);
    count->setObjectName(QLatin1String(countName));
    count->setMinimumWidth(30);
    auto* row = new QHBoxLayout;
    vnum->setMaximumWidth(140);
    row->addWidget(vnum);
    row->addStretch(1);
    row->addWidget(shown);
    row->addWidget(new QLabel(QStringLiteral("of"), parent));
    row->addWidget(count);
    return row;
}

// The lines of the record that another server wrote and this program keeps where they stood,
// read-only, with its caption: shown only for a record that has some, so that the builder knows
// a save writes them back (and the Rom 2.4 form leaves them out).
struct KeptLinesBox {
    QLabel* caption = nullptr;
    QPlainTextEdit* lines = nullptr;

    KeptLinesBox(QWidget* parent, QLayout& into)
    {
        caption = new QLabel(QStringLiteral("Lines of another server, kept as they are:"), parent);
        caption->setObjectName(QStringLiteral("lbKept"));
        lines = new QPlainTextEdit(parent);
        lines->setObjectName(QStringLiteral("KeptLines"));
        lines->setReadOnly(true);
        lines->setLineWrapMode(QPlainTextEdit::NoWrap);
        lines->setFixedHeight(lines->fontMetrics().lineSpacing() * 3 + 12);
        lines->setToolTip(QStringLiteral("A save writes them back as they are; the Rom 2.4 form leaves them out"));
        into.addWidget(caption);
        into.addWidget(lines);
        Show(*caption, *lines, {});
    }
    // The lines as the file has them, CR LF between them; none hides the box.
    static void Show(QLabel& caption, QPlainTextEdit& lines, const std::string& text)
    {
        const QString shown = MemoFromModel(text);
        if (lines.toPlainText() != shown)
            lines.setPlainText(shown);
        caption.setVisible(!text.empty());
        lines.setVisible(!text.empty());
    }
};

// The read-only box of screen help, on the window's own background.
inline QPlainTextEdit* HelpBox(QWidget* parent, int minimumHeight)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("Helptxt"));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMinimumHeight(minimumHeight);
    QPalette grey = box->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    box->setPalette(grey);
    return box;
}

// The scroll bar over the whole table, a tenth of it a page, and its first record shown with the
// window's own select; an empty table leaves the bar and the controls as they are.
template <class Rec>
void ShowFirstRecord(RecordProtocol<Rec>& protocol, const std::function<void(int)>& select)
{
    const int count = protocol.Count();
    if (count <= 0)
        return;
    protocol.SetScrollRange(1, count);
    if (count / 10 >= 1)
        protocol.ScrollBar()->setPageStep(count / 10);
    select(1);
}

// New: the record on show is committed first, so that a vnum just typed counts for the new one's;
// then `make` (a core operation) appends a record, which is shown.
template <class Rec>
void ShowNewRecord(RecordProtocol<Rec>& protocol, const std::function<void(int)>& select,
                   const std::function<int()>& make)
{
    select(protocol.Shown());
    const int i = make();
    protocol.SetScrollRange(1, protocol.Count());
    select(i);
}

// New from the Edit menu, when the table has room: `make` (a core operation, which may name a
// problem with the new record) appends the record, which is shown with the focus in `first`.
template <class Rec>
void NewRecord(RecordProtocol<Rec>& protocol, bool full, Dialogs& dialogs, const std::function<void(int)>& select,
               const std::function<int(std::string*)>& make, QWidget& first)
{
    if (full)
        return;
    std::string problem;
    ShowNewRecord(protocol, select, [&] { return make(&problem); });
    // The vnum is given: the name is what the builder types first.
    if (protocol.ShowsRecord())
        first.setFocus();
    if (!problem.empty())
        dialogs.ShowMessage(MessageKind::Warning, problem);
}

// Delete with its question; on Yes the first record is shown and the counter follows. True when
// the record was deleted.
template <class Rec>
bool DeleteShownRecord(RecordProtocol<Rec>& protocol, Dialogs& dialogs, const QString& question,
                       const std::function<void(int)>& erase, const std::function<void(int)>& select, QLabel& shown,
                       QLabel& count)
{
    if (!protocol.DeleteShown(dialogs, question, erase))
        return false;
    select(1);
    if (protocol.Count() > 0)
        protocol.SetScrollRange(1, protocol.Count());
    else
        shown.setText(QStringLiteral("0"));
    count.setNum(protocol.Count());
    return true;
}

// Delete of the shown record of `kind`: when the area names it, the question names what does and
// Yes takes those references with the record, one step of the history; otherwise `plain` is asked.
template <class Rec>
bool DeleteShownWithReferences(RecordProtocol<Rec>& protocol, Dialogs& dialogs, AreaModel& area, VnumKind kind,
                               const std::string& label, const QString& plain, const std::function<void(int)>& erase,
                               const std::function<void(int)>& select, QLabel& shown, QLabel& count)
{
    const std::string named = protocol.ShowsRecord() ? DeleteQuestion(area, kind, protocol.Shown()) : std::string();
    const QString question = named.empty() ? plain : QString::fromStdString(named);
    return DeleteShownRecord(
        protocol, dialogs, question,
        [&](int n) {
            Change edit(area, label);
            if (!named.empty())
                RemoveReferences(area, kind, n);
            erase(n);
        },
        select, shown, count);
}

// A press on the vnum field: the shown record's vnum becomes the drag of `kind` (0 a mobile, 1 an
// object) from an editor. False when no record is shown, so that nothing is dragged.
template <class Rec>
bool PressVnum(DragState& drag, int kind, const Rec* record)
{
    if (!record)
        return false;
    drag.DragKind = kind;
    drag.DragSource = 1;
    drag.DragVnum = record->Vnum.view();
    return true;
}

}  // namespace tirnel::table_editor
