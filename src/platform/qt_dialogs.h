#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/dialogs.h"

namespace tirnel {

// Qt's message boxes and file dialogs.
class QtDialogs : public Dialogs {
public:
    // The window the boxes belong to when no modal window is open and none of the program's is
    // active (the main window).
    void SetOwner(QWidget* owner) { owner_ = owner; }

    void Message(MessageKind kind, const QString& text) override;
    bool Ask(Question question, const QString& text) override;
    QString OpenFileName(const QString& title, const QString& filter, const QString& folder = QString()) override;
    QString SaveFileName(const QString& title, const QString& filter, const QString& proposed = QString()) override;
    QString AskText(const QString& title, const QString& label, const QString& text) override;

private:
    QWidget* Parent() const;

    QPointer<QWidget> owner_;
};

// "Area files (*.are)|*.are|All files (*.*)|*.*" in Qt's form, "Area files (*.are);;All files (*)".
// Qt reads the patterns from the parentheses, so they are rewritten there; "*.*" means every file,
// also one without a dot.
QString QtFileFilter(const QString& filter);

}  // namespace tirnel
