#pragma once

#include <QString>

#include "areafile/reporting.h"

namespace tirnel {

// The two questions the windows ask: OK/Cancel before unsaved work is lost, Yes/No before a
// record is deleted.
enum class Question { OkCancel, YesNo };

// Message boxes and file dialogs. The program shows Qt's; the tests answer from a script. As the
// reader's and writer's MessageDisplay it shows their messages as boxes of the same kind.
class Dialogs : public MessageDisplay {
public:
    // A box with one OK button.
    virtual void Message(MessageKind kind, const QString& text) = 0;
    // True when the user chose OK (or Yes).
    virtual bool Ask(Question question, const QString& text) = 0;
    // The chosen file, or an empty text when the dialog was cancelled. The filter pairs a
    // description and its patterns: "Area files (*.are)|*.are|All files (*.*)|*.*". `folder`: where
    // the dialog starts, empty for the dialog's own choice.
    virtual QString OpenFileName(const QString& title, const QString& filter, const QString& folder = QString()) = 0;
    // `proposed`: the folder and name the dialog starts with (the current file), empty for none.
    virtual QString SaveFileName(const QString& title, const QString& filter, const QString& proposed = QString()) = 0;
    // A line typed by the user ("Go to vnum", the first vnum of a renumbering), or a null text
    // when the box was cancelled.
    virtual QString AskText(const QString& title, const QString& label, const QString& text) = 0;

    void ShowMessage(MessageKind kind, std::string_view text) final;
};

}  // namespace tirnel
