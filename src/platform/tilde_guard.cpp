#include "platform/tilde_guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

namespace tirnel {

namespace {

void Tell(QWidget& field) { QToolTip::showText(field.mapToGlobal(QPoint(0, field.height())), TildeNotice(), &field); }

// Typing, pasting and dropping into a line edit all pass its validator, and so does the program's
// setText, which clears the field's undo history first: a field with nothing to undo shows the
// program's text.
class TildeValidator : public QValidator {
public:
    TildeValidator(QLineEdit& field, const QValidator* inner) : QValidator(&field), field_(&field), inner_(inner) {}

    State validate(QString& input, int& pos) const override
    {
        if (input.contains(u'~') && field_ && field_->isUndoAvailable()) {
            input.replace(u'~', QChar(TildeStandIn));
            Tell(*field_);
        }
        return inner_ ? inner_->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override
    {
        if (inner_)
            inner_->fixup(input);
    }

private:
    QPointer<QLineEdit> field_;
    QPointer<const QValidator> inner_;
};

// A memo has no validator. A "~" typed becomes the stand-in before it reaches the memo, so that
// the typing stays one step of the undo history. What came in otherwise (pasted, dropped) is
// looked through once that edit is done, before the next input; an undo that brings one back is
// the builder's own doing and is left alone. The program's setPlainText runs with the undo
// history off, and is left as it is.
class TildeMemoGuard : public QObject {
public:
    explicit TildeMemoGuard(QPlainTextEdit& memo) : QObject(&memo), memo_(memo)
    {
        memo.installEventFilter(this);
        connect(memo.document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
            QTextDocument* doc = memo_.document();
            if (busy_ || added <= 0 || !doc->isUndoRedoEnabled())
                return;
            if (from_ < 0)
                QTimer::singleShot(0, this, [this] { Replace(); });
            from_ = from_ < 0 ? position : std::min(from_, position);
            to_ = std::max(to_, position + added);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &memo_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().contains(u'~'))
            return false;
        QString text = key->text();
        text.replace(u'~', QChar(TildeStandIn));
        QKeyEvent typed(key->type(), Qt::Key_Minus, key->modifiers(), text, key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(&memo_, &typed);
        if (event->type() == QEvent::KeyPress)
            Tell(memo_);
        return true;
    }

private:
    void Replace()
    {
        QTextDocument* doc = memo_.document();
        if (doc->availableRedoSteps() > 0) {
            from_ = to_ = -1;
            return;
        }
        const int from = from_;
        const int to = std::min(to_, doc->characterCount());
        from_ = to_ = -1;
        bool replaced = false;
        busy_ = true;
        QTextCursor c(doc);
        for (int i = std::max(from, 0); i < to; ++i) {
            if (doc->characterAt(i) != u'~')
                continue;
            // All of them one step of the undo history.
            if (!replaced)
                c.beginEditBlock();
            c.setPosition(i);
            c.setPosition(i + 1, QTextCursor::KeepAnchor);
            c.insertText(QString(QChar(TildeStandIn)));
            replaced = true;
        }
        if (replaced)
            c.endEditBlock();
        busy_ = false;
        if (replaced)
            Tell(memo_);
    }

    QPlainTextEdit& memo_;
    int from_ = -1;
    int to_ = -1;
    bool busy_ = false;
};

}  // namespace

QString TildeNotice()
{
    return QStringLiteral("An area file ends each text at a ~, so no text can hold one: it became -.");
}

void GuardTildes(QLineEdit& field) { field.setValidator(new TildeValidator(field, field.validator())); }

void GuardTildes(QPlainTextEdit& memo) { new TildeMemoGuard(memo); }

void GuardTildesIn(QWidget& window)
{
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        if (!field->isReadOnly())
            GuardTildes(*field);
    for (QPlainTextEdit* memo : window.findChildren<QPlainTextEdit*>())
        if (!memo->isReadOnly())
            GuardTildes(*memo);
}

}  // namespace tirnel
