/*
 * Replies come from the front of three queues: answers, file paths and texts. The open and save
 * dialogs draw on the same path queue, so paths must be queued in the order the dialogs appear,
 * whichever kind each is. A question or dialog is logged before its queue is looked at, so one
 * left unanswered still shows in Log.
 */
#include "platform/scripted_dialogs.h"

namespace tirnel {

void ScriptedDialogs::Message(MessageKind kind, const QString& text)
{
    const char* prefix = kind == MessageKind::Error ? "error:" : kind == MessageKind::Warning ? "warning:" : "information:";
    Log << QLatin1String(prefix) + text;
}

bool ScriptedDialogs::Ask(Question question, const QString& text)
{
    Log << QLatin1String(question == Question::OkCancel ? "okcancel:" : "yesno:") + text;
    if (answers_.empty()) {
        ++Unanswered;
        return false;
    }
    const bool ok = answers_.front();
    answers_.pop_front();
    return ok;
}

QString ScriptedDialogs::NextFile()
{
    // A queued empty path cancels too, but only an empty queue raises Unanswered.
    if (files_.empty()) {
        ++Unanswered;
        return QString();
    }
    QString path = files_.front();
    files_.pop_front();
    return path;
}

QString ScriptedDialogs::OpenFileName(const QString& title, const QString& filter, const QString& folder)
{
    Log << QStringLiteral("open:") + title + u'|' + filter;
    OpenedIn = folder;
    return NextFile();
}

QString ScriptedDialogs::SaveFileName(const QString& title, const QString& filter, const QString& proposed)
{
    Log << QStringLiteral("save:") + title + u'|' + filter;
    Proposed = proposed;
    return NextFile();
}

// The text the box would start with is neither logged nor kept.
QString ScriptedDialogs::AskText(const QString& title, const QString& label, const QString&)
{
    Log << QStringLiteral("text:") + title + u'|' + label;
    if (texts_.empty()) {
        ++Unanswered;
        return QString();
    }
    QString text = texts_.front();
    texts_.pop_front();
    return text;
}

}  // namespace tirnel
