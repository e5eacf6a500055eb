#pragma once

#include <QStringList>
#include <deque>

#include "platform/dialogs.h"

namespace tirnel {

// Answers the questions and file dialogs as told, in order, and writes every box and dialog into
// Log: "error:TEXT", "warning:TEXT", "information:TEXT", "okcancel:TEXT", "yesno:TEXT",
// "open:TITLE|FILTER", "save:TITLE|FILTER", "text:TITLE|LABEL". A question or dialog with no answer left is counted
// in Unanswered and cancelled.
class ScriptedDialogs : public Dialogs {
public:
    void Answer(bool ok) { answers_.push_back(ok); }
    // The file the next file dialog returns; an empty path cancels it.
    void ChooseFile(const QString& path) { files_.push_back(path); }
    // The line the next text box returns; a null text cancels it.
    void Type(const QString& text) { texts_.push_back(text); }

    void Message(MessageKind kind, const QString& text) override;
    bool Ask(Question question, const QString& text) override;
    QString OpenFileName(const QString& title, const QString& filter, const QString& folder = QString()) override;
    QString SaveFileName(const QString& title, const QString& filter, const QString& proposed = QString()) override;
    QString AskText(const QString& title, const QString& label, const QString& text) override;

    QStringList Log;
    // What the last save dialog proposed, and where the last open dialog started.
    QString Proposed;
    QString OpenedIn;
    int Unanswered = 0;

private:
    QString NextFile();

    std::deque<bool> answers_;
    std::deque<QString> files_;
    std::deque<QString> texts_;
};

}  // namespace tirnel
